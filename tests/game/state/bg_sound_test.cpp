// The sound manager: one for the whole run, the two click variants, and the effects switch.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "game/state/bg_sound.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "runtime/audio/audio_system.h"
#include "runtime/prefs/int_store.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

class SoundManager : public ::testing::Test {
 protected:
  // The reference can bind here because app is declared before world, and members are initialised
  // in declaration order.
  SoundManager() : app(options()), world(app.world()) {}
  static app::RunOptions options() {
    app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    return o;
  }

  // A scene with only a sound manager; `marker` names an extra child to tell copies apart.
  static Json soundScene(const char* marker) {
    // Each source loops and does not play on awake, so a "play" event in these scenes comes from
    // an explicit call, and music once started does not run out during a test.
    auto source = [](const char* name, const char* clip) {
      return Json{{"name", name},
                  {"components", {{{"type", "AudioSource"}, {"clip", clip}, {"loop", true}, {"playOnAwake", false}}}}};
    };
    return {{"objects",
             {{{"name", "forSound"},
               {"components",
                {{{"type", "BGSound"},
                  {"BackGroundSound", "/forSound/BackGround"},
                  {"BTSound1", "/forSound/Click1"},
                  {"BTSound2", "/forSound/Click2"}}}},
               {"children",
                {source("BackGround", "music_menu"), source("Click1", "click1"), source("Click2", "click2"),
                 Json{{"name", marker}}}}}}}};
  }

  // Draining empties the event queue, so each call returns only what happened since the previous
  // one, in order, as "play /forSound/Click1". A bare call throws away earlier events.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const AudioEvent& e : world.system<AudioSystem>()->drainEvents())
      out.push_back(e.event + " " + e.object);
    return out;
  }

  app::GameApp app;
  World& world;
};

TEST_F(SoundManager, ALaterCopyRemovesItselfAndTheFirstKeepsPlaying) {
  // Stage 1: the first scene's manager starts the music.
  ASSERT_THAT(world.loadSceneFromJson("First", soundScene("FirstMarker")), Succeeded());
  world.runFrame(0.02);
  BGSound* first = BGSound::Instance(world);
  ASSERT_NE(first, nullptr);
  first->bgPlay();
  world.runFrame(0.02);
  // Drops the event of the music's own start, so the last check sees only what the second scene
  // causes.
  played();

  // Stage 2: the next scene brings its own copy; it is gone after the frame, the music never stopped.
  ASSERT_THAT(world.loadSceneFromJson("Second", soundScene("SecondMarker")), Succeeded());
  for (int i = 0; i < 5; ++i) world.runFrame(0.02);
  EXPECT_EQ(BGSound::Instance(world), first);
  int managers = 0;
  world.forEachObject([&](Object& o) {
    managers += o.name() == "forSound";
    return true;
  });
  EXPECT_EQ(managers, 1);
  // A count of one would also hold if the copy had replaced the original; the marker child shows
  // which of the two survived.
  EXPECT_NE(world.find("forSound")->findChild("FirstMarker"), nullptr);
  EXPECT_TRUE(first->BackGroundSound->isPlaying());
  // isPlaying would also be true after a stop and restart; an empty event list rules that out.
  EXPECT_EQ(played(), std::vector<std::string>{});
}

TEST_F(SoundManager, OnlyVariant0PlaysTheFirstClick) {
  // Only 0 selects the first click. Values outside the pair, such as 2 and -1, fall to the second
  // instead of being silent.
  struct Case {
    int ran;
    const char* source;
  } cases[] = {{0, "/forSound/Click1"}, {1, "/forSound/Click2"}, {2, "/forSound/Click2"}, {-1, "/forSound/Click2"}};
  ASSERT_THAT(world.loadSceneFromJson("First", soundScene("Marker")), Succeeded());
  world.runFrame(0.02);
  played();
  for (const Case& c : cases) {
    BGSound::Instance(world)->BTEffect(c.ran);
    EXPECT_EQ(played(), std::vector<std::string>{std::string("play ") + c.source}) << c.ran;
  }
}

TEST_F(SoundManager, EffectsOffSilencesClicksAndCheckpointsButNotTheMusic) {
  // The stored value is inverted: 0 leaves the effects on, 1 turns them off.
  for (const int effectsOff : {0, 1}) {
    SCOPED_TRACE(effectsOff);
    world.service<prefs::IntStore>()->setInt("sound2", effectsOff);
    ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
    world.runFrame(0.02);
    played();
    world.findPath("/MainCamera")->getComponent<DravikSmoothCamera>()->CameraClick();
    BGSound::Instance(world)->BTEffect(1);
    world.findWithTag("PlayerCar")->getComponent<CarPlane>()->CheckPointSound();
    BGSound::Instance(world)->bgPlay();
    const std::vector<std::string> effects = {"play /forSound/Click1", "play /forSound/Click2", "play /forSound/Point"};
    // The list is compared in order, so it follows the calls above: four entries with effects on,
    // the music alone with them off.
    std::vector<std::string> expected = effectsOff ? std::vector<std::string>{} : effects;
    expected.push_back("play /forSound/BackGround");
    EXPECT_EQ(played(), expected);
    // The manager outlives the scene load, so music left on would still be playing in the second
    // pass. Any event from this stop is discarded by the drain after the next load.
    BGSound::Instance(world)->bgStop();
  }
}

}  // namespace
}  // namespace tw::game::test
