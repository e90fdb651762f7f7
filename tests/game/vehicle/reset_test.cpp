// Putting the tank back on the nearest point of its reset path.
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

// The path, in its walking order: the root, then depth-first: Far, Near (a child of Far), Back.
// Near and Back are both 3 m from a tank at the origin.
Json resetScene() {
  Json objects = tankObjects({.position = {0, 10, 0}, .plane = {{"ResetPoint", "/Reset"}}});
  objects.push_back(
      {{"name", "Reset"},
       {"position", {50, 10, 0}},
       {"children",
        {{{"name", "Far"},
          {"position", {-50, 0, 8}},
          {"children", {{{"name", "Near"}, {"position", {0, 0, -5}}, {"euler", {0, 90, 0}}}}}},
         {{"name", "Back"}, {"position", {-50, 0, -3}}, {"euler", {0, 180, 0}}}}}});
  return objects;
}

using Reset = TankScene;

TEST_F(Reset, TheNearestPointWinsAndOfEquallyNearOnesTheFirst) {
  struct Case {
    Vec3 tank;
    const char* point;
  } cases[] = {
      {{0, 10, 0}, "/Reset/Far/Near"},  // Near and Back tie; Near comes first
      {{0, 10, -2}, "/Reset/Back"},
      {{0, 10, 7}, "/Reset/Far"},
      {{45, 10, 0}, "/Reset"},
  };
  load(resetScene());
  startFloating();
  ASSERT_EQ(plane().path.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    Transform& t = at("/Tank").transform();
    t.setPosition(c.tank);
    t.setRotation(math::identity());
    plane().ResetCar();
    const Transform& p = at(c.point).transform();
    EXPECT_EQ(plane().lastResetPoint().get(), &at(c.point));
    EXPECT_EQ(t.position(), p.position());
    EXPECT_EQ(t.rotation(), p.rotation());
  }
}

TEST_F(Reset, StopsTheTankAndKeepsItsFlightMode) {
  load(resetScene());
  startFloating();
  takeOff();
  body().setVelocity({3, 0, 4});
  frames(5);

  plane().ResetCar();
  frames(1);
  EXPECT_NEAR(glm::length(body().velocity()), 0.0f, 1e-4f);
  EXPECT_TRUE(CarPlane::IsFlyCar(world));
  EXPECT_TRUE(plane().IsFan);
  // It flies on from the point: one frame along Near's heading (+x).
  const Vec3 moved = at("/Tank").transform().position() - at("/Reset/Far/Near").transform().position();
  EXPECT_NEAR(moved.x, plane().MoveSkySpeed * kFrame, 1e-3f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(Reset, DoesNothingWithoutAPointOrOnAnInactiveTank) {
  for (const bool inactive : {false, true}) {
    SCOPED_TRACE(inactive ? "inactive tank" : "no reset path");
    load(inactive ? resetScene() : tankObjects());
    startFloating();
    at("/Tank").setActive(!inactive);
    const Vec3 before = at("/Tank").transform().position();
    plane().ResetCar();
    EXPECT_EQ(at("/Tank").transform().position(), before);
    EXPECT_EQ(plane().lastResetPoint().get(), nullptr);
  }
}

}  // namespace
}  // namespace tw::game::test
