// The free drive's rings in "Main": six colours over the city, each collected once with its
// sound, and nothing counted.
#include <set>

#include "runtime/audio/audio_system.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

using FreeCheckpoints = TankScene;

TEST_F(FreeCheckpoints, EveryColourIsOutAndTheTankCollectsARingOnceWithItsSound) {
  setPref("CareerMode", 0);
  ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
  frames(2);
  std::set<std::string> colours;
  for (const Object* o : at("/CheckPoints").descendants())
    if (o->tag().find("CheckPoint") != std::string::npos) colours.insert(o->tag());
  EXPECT_EQ(colours.size(), 6u);

  auto& audio = *world.system<AudioSystem>();
  auto checkpointSounds = [&] {
    int n = 0;
    for (const AudioEvent& e : audio.drainEvents()) n += e.clip == "checkpoint" && e.event == "play";
    return n;
  };
  // One ring of each kind of place; the tank is put a metre short of it and a little low, where
  // the hull and a propeller reach it in the same step.
  for (const char* group : {"OnRoads", "OverRoads", "OverRoofs"}) {
    SCOPED_TRACE(group);
    Object& ring = *at(std::string("/CheckPoints/") + group).children().front();
    const Ref<Object> ringRef(&ring);
    const Vec3 p = ring.transform().position() + Vec3(0.0f, -0.3f, 1.0f);
    checkpointSounds();
    const auto r = app.console().execute("teleport tag:PlayerCar " + std::to_string(p.x) + " " + std::to_string(p.y) +
                                         " " + std::to_string(p.z));
    ASSERT_TRUE(r && r->ok);
    seconds(0.2);
    EXPECT_EQ(ringRef.get(), nullptr);
    EXPECT_EQ(checkpointSounds(), 1);
  }
}

}  // namespace
}  // namespace tw::game::test
