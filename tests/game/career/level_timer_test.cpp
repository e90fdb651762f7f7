// The level timers: the count-down of a timed level and its times-up end.
#include "career_scene.h"

namespace tw::game {
namespace {

using LevelTimer = CareerScene;

constexpr const char* kTimer = "/PlayAreaCanvas/TimerPanel/Timer";

TEST_F(LevelTimer, CountDownShowsTheLimitTicksAfterOkAndEndsAtZero) {
  startLevel(10);

  // The target panel shows the full limit and nothing counts while it waits.
  EXPECT_EQ(text(kTimer), "01:20");
  wait(2);
  EXPECT_EQ(career().TimeS, 80);

  // One second after OK the display shows 01:19; it follows the count by one frame.
  career().TargetOKClick();
  wait(0.95);
  EXPECT_EQ(text(kTimer), "01:20");
  wait(0.1);
  EXPECT_EQ(text(kTimer), "01:19");

  // Skip ahead: two seconds left. 00:01 is not yet the end.
  career().TimeS = 2;
  audio().drainEvents();
  wait(1.05);
  EXPECT_EQ(text(kTimer), "00:01");
  EXPECT_FALSE(shown("/TimesUpCanvas"));
  EXPECT_FALSE(controller().isFlying);

  // 00:00: the times-up panel, the tank frozen, the music stopped, all sound muted.
  wait(1.05);
  EXPECT_EQ(text(kTimer), "00:00");
  EXPECT_TRUE(shown("/TimesUpCanvas"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_TRUE(controller().isFlying);
  EXPECT_TRUE(played("music_level", "stop"));
  EXPECT_EQ(audio().listenerVolume(), 0.0f);

  // Frozen for good: no further count and no second end.
  wait(3);
  EXPECT_EQ(career().TimeS, 0);
  EXPECT_FALSE(shown("/LevelCompleted"));
}

}  // namespace
}  // namespace tw::game
