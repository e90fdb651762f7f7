// The main menu: its first start, the music switch, the controller panel, the rate prompt and
// the exit confirmation.
#include "front_end_fixture.h"

namespace tw::game {
namespace {

using MainMenu = FrontEnd;

TEST_F(MainMenu, FirstStartStoresTheMusicOnWithOneClickAndPlaysTheMusic) {
  load("Splash");
  EXPECT_EQ(pref("FCheck"), 50);
  EXPECT_EQ(pref("sound1"), 0);
  EXPECT_EQ(pref("soundImage"), 0);
  EXPECT_EQ(pref("allSound"), 1);
  // The first-run toggle clicks once; the music ends up on, with the "on" icon.
  auto events = world().system<AudioSystem>()->drainEvents();
  int clicks = 0;
  for (const AudioEvent& e : events) clicks += (e.clip == "click1" || e.clip == "click2") && e.event == "play";
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(component<UiRawImage>("/MainMenu/Music/Icon").texture.name, "music_on");
  // On a fresh install the rate prompt stays hidden and the controller panel is closed.
  EXPECT_FALSE(shown("/RateAlert"));
  EXPECT_FALSE(shown("/Control"));
}

TEST_F(MainMenu, ALaterStartWithTheMusicOffKeepsItOff) {
  setPref("FCheck", 50);
  setPref("allSound", 1);
  setPref("sound1", 1);
  setPref("soundImage", 1);
  load("Splash");
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(component<UiRawImage>("/MainMenu/Music/Icon").texture.name, "music_off");
  EXPECT_EQ(plays("click1"), 0);  // no first-run toggle
  EXPECT_EQ(pref("soundImage"), 1);
}

TEST_F(MainMenu, TheMusicToggledTwiceReturnsToWhereItStarted) {
  load("Splash");
  const struct {
    bool playing;
    int stored;
    const char* icon;
  } steps[] = {{false, 1, "music_off"}, {true, 0, "music_on"}};
  for (const auto& s : steps) {
    setPref("allSound", 0);
    click("/MainMenu/Music");
    EXPECT_EQ(musicPlaying(), s.playing);
    EXPECT_EQ(pref("sound1"), s.stored);
    EXPECT_EQ(pref("soundImage"), s.stored);
    EXPECT_EQ(pref("allSound"), 1);
    EXPECT_EQ(component<UiRawImage>("/MainMenu/Music/Icon").texture.name, s.icon);
  }
}

TEST_F(MainMenu, EachSteeringChoiceIsStoredTwiceAndClosesThePanel) {
  load("Splash");
  const struct {
    const char* button;
    int value;
  } choices[] = {{"Buttons", 1}, {"Tilt", 2}, {"Wheel", 0}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.button);
    click("/MainMenu/Controls");
    ASSERT_TRUE(shown("/Control"));
    click(std::string("/Control/Panel/") + c.button);
    EXPECT_EQ(pref("Controller"), c.value);
    EXPECT_EQ(pref("Input_Controllers"), c.value);
    EXPECT_FALSE(shown("/Control"));
  }
}

TEST_F(MainMenu, TheRatePromptShowsOnlyForANegativeCountAndRateNowLeavesItOpen) {
  setPref("Rate", -1);
  load("Splash");
  ASSERT_TRUE(shown("/RateAlert"));
  click("/RateAlert/Panel/Now");
  EXPECT_EQ(pref("Rate"), 0);
  EXPECT_TRUE(shown("/RateAlert"));  // only Later closes it
  click("/RateAlert/Panel/Later");
  EXPECT_FALSE(shown("/RateAlert"));
}

TEST_F(MainMenu, TheExitConfirmationComesThreeSecondsAfterEachPress) {
  load("Splash");
  plays("click1");  // the first start's click
  click("/MainMenu/ExitButton");
  wait(1.0);
  click("/MainMenu/ExitButton");  // a second press schedules a second opening
  wait(1.9);
  EXPECT_FALSE(shown("/ExitC"));
  wait(0.2);  // 3 s after the first press
  ASSERT_TRUE(shown("/ExitC"));
  click("/ExitC/Panel/No");
  EXPECT_FALSE(shown("/ExitC"));
  EXPECT_EQ(plays("click1"), 0);  // "No" makes no sound
  wait(1.0);  // 3 s after the second press
  ASSERT_TRUE(shown("/ExitC"));
  EXPECT_FALSE(world().quitRequested());
  click("/ExitC/Panel/Yes");
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(MainMenu, ThePrivacyPageOpensOnlyTheConfiguredAddress) {
  load("Splash");
  click("/MainMenu/Privacy");
  auto r = app.console().execute("urls");
  ASSERT_TRUE(r && r->ok);
  ASSERT_EQ(r->value->size(), 1u);
  EXPECT_EQ((*r->value)[0].get<std::string>().rfind("https://", 0), 0u);
}

TEST_F(MainMenu, KeysAloneMoveTheFocusPressAndGoBack) {
  load("Splash");
  key("down");  // the first arrow shows the focus on the first button
  EXPECT_EQ(component<UiMenu>("/MainMenu").focused.get(), at("/MainMenu/Play").getComponent<Button>());
  key("down");
  key("return");
  ASSERT_TRUE(shown("/Languages"));
  // The open panel has the keys now: the menu's focus stays where it was.
  key("down");
  key("right");
  EXPECT_EQ(component<UiMenu>("/Languages").focused.get(), at("/Languages/Panel/Spanish").getComponent<Button>());
  key("escape");
  EXPECT_FALSE(shown("/Languages"));
  // Escape on the menu asks to leave, 3 s later.
  key("escape");
  wait(3.1);
  EXPECT_TRUE(shown("/ExitC"));
  key("escape");
  EXPECT_FALSE(shown("/ExitC"));
}

}  // namespace
}  // namespace tw::game
