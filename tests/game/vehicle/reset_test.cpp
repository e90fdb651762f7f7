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

// Something standing at a reset point, in world coordinates: a vehicle (a body of its own), a
// wreck (a static box tagged as metal), a wall or a checkpoint volume.
Json standing(const char* kind, Vec3 at) {
  Json box = {{"type", "BoxCollider"}, {"size", {2, 1, 4}}};
  Json o = {{"name", std::string(kind) + "At" + std::to_string(static_cast<int>(at.z))}, {"position", {at.x, at.y, at.z}}};
  if (std::string_view(kind) == "car") {
    o["components"] = {{{"type", "Rigidbody"}, {"mass", 900}, {"isKinematic", true}}, box};
  } else if (std::string_view(kind) == "wreck") {
    o["tag"] = "Meatal";
    o["components"] = {box};
  } else if (std::string_view(kind) == "checkpoint") {
    o["tag"] = "GreenCheckPoint";
    box["isTrigger"] = true;
    o["components"] = {box};
  } else {
    o["components"] = {box};  // a wall
  }
  return o;
}

// The nearest point no vehicle or wreck blocks; walls and checkpoints block nothing, nor does
// the tank itself; when every point is blocked, the nearest as before.
TEST_F(Reset, TheNearestPointThatNoVehicleOrWreckBlocks) {
  const Vec3 nearP{0, 10, 3}, backP{0, 10, -3}, farP{0, 10, 8}, rootP{50, 10, 0};
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Vec3>> standing;
    const char* point;
  } cases[] = {
      {"nothing there", {}, "/Reset/Far/Near"},
      {"a car on the nearest", {{"car", nearP}}, "/Reset/Back"},
      {"a car beside the nearest", {{"car", nearP + Vec3(2.5f, 0, 0)}}, "/Reset/Back"},
      {"a wreck on the nearest", {{"wreck", nearP}}, "/Reset/Back"},
      {"cars on both near ones", {{"car", nearP}, {"car", backP}}, "/Reset"},  // Far is 5 m from one
      {"a car on the back one", {{"car", backP}}, "/Reset/Far/Near"},
      {"a wall and a checkpoint", {{"wall", nearP + Vec3(3, 0, 0)}, {"checkpoint", nearP}}, "/Reset/Far/Near"},
      {"every point blocked", {{"car", nearP}, {"car", backP}, {"wreck", farP}, {"car", rootP}}, "/Reset/Far/Near"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json objects = resetScene();
    for (const auto& [kind, where] : c.standing) objects.push_back(standing(kind, where));
    load(objects);
    startFloating();
    plane().ResetCar();
    EXPECT_EQ(plane().lastResetPoint().get(), &at(c.point));
    EXPECT_EQ(at("/Tank").transform().position(), at(c.point).transform().position());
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
