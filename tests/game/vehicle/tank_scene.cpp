/*
 * Builds a small tank scene from JSON and steps it through a headless app, so vehicle tests
 * control each frame. The usual order is tankObjects, plus groundObject if contact matters, then
 * load, startFloating and, for flight, takeOff. The accessors look objects up by path on each
 * call, so they follow whichever scene was loaded last.
 */
#include "tests/game/vehicle/tank_scene.h"

#include <cmath>
#include <stdexcept>

#include "runtime/prefs/int_store.h"

namespace tw::game::test {
namespace {

app::RunOptions headless() {
  app::RunOptions o;
  o.headless = true;
  o.memoryPrefs = true;
  return o;
}

Json wheel(const char* name, float x, float z) {
  return {{"name", name},
          {"position", {x, -0.3f, z}},
          {"components",
           {{{"type", "WheelCollider"}, {"radius", 0.35f}, {"suspensionDistance", 0.3f}, {"spring", 0}, {"damper", 0}}}}};
}

}  // namespace

Json tankObjects(const TankOptions& o) {
  Json plane = {{"type", "CarPlane"},        {"Flying", "/Tank"},         {"JoyObject", "/Stick/Knob"},
                {"mainJoyStics", "/Stick"},  {"planeimg", "/Icon"},       {"planegreen", "planegreen"},
                {"planered", "planered"},    {"AfterBurnerArray", {"/Tank/Burner"}},
                {"TakeOffSpeed", o.takeOffSpeed}};
  Json children = {{{"name", "Wing"}}, {{"name", "Burner"}}};
  if (o.wheels) {
    plane["FrontLeftWheel"] = "/Tank/FL";
    plane["FrontRightWheel"] = "/Tank/FR";
    plane["RearLeftWheel"] = "/Tank/RL";
    plane["RearRightWheel"] = "/Tank/RR";
    for (Json w : {wheel("FL", -0.9f, 1.4f), wheel("FR", 0.9f, 1.4f), wheel("RL", -0.9f, -1.4f), wheel("RR", 0.9f, -1.4f)})
      children.push_back(w);
  }
  // Merged after the defaults so that a test's own keys win; a nested value is replaced whole.
  plane.update(o.plane);
  const Json clip = {{"name", "Take 001"},
                     {"length", 1.2},
                     {"speed", 1},
                     {"loop", false},
                     {"tracks", {{{"path", "Wing"}, {"euler", {{0, {0, 0, -90}}, {1.2, {0, 0, 0}}}}}}}};
  Json components = {{{"type", "Rigidbody"}, {"mass", 1000}},
                     {{"type", "BoxCollider"}, {"size", {2, 1, 4}}},
                     plane,
                     {{"type", "Animation"}, {"clip", "Take 001"}, {"playAutomatically", false}, {"clips", {clip}}}};
  for (const Json& c : o.components) components.push_back(c);
  for (const Json& c : o.children) children.push_back(c);
  const Json tank = {{"name", "Tank"},
                     {"tag", "PlayerCar"},
                     {"position", {o.position.x, o.position.y, o.position.z}},
                     {"components", components},
                     {"children", children}};
  const Json stick = {{"name", "Stick"}, {"children", {{{"name", "Knob"}}}}};
  const Json icon = {{"name", "Icon"}, {"components", {{{"type", "UiRawImage"}}}}};
  return {tank, stick, icon};
}

// The box is 1 m thick, so its centre sits half a metre below the requested top face.
Json groundObject(std::string_view tag, float top) {
  return {{"name", "Ground"},
          {"tag", std::string(tag)},
          {"position", {0, top - 0.5f, 0}},
          {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}};
}

TankScene::TankScene() : app(headless()), world(app.world()) {}

void TankScene::load(const Json& objects) {
  const Result<void> loaded = world.loadSceneFromJson("Test", Json{{"objects", objects}});
  if (!loaded) throw std::runtime_error(loaded.failure().message());
}

void TankScene::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world.runFrame(dt);
}

// Rounds because a quotient just under a whole number would lose a frame if truncated; 0.5 s at
// 1/60 gives 30 frames.
void TankScene::seconds(double s, double dt) { frames(static_cast<int>(std::lround(s / dt)), dt); }

Object& TankScene::at(std::string_view path) {
  Object* o = world.findPath(path);
  if (!o) throw std::runtime_error("no object at " + std::string(path));
  return *o;
}

CarPlane& TankScene::plane() {
  auto* p = at("/Tank").getComponent<CarPlane>();
  if (!p) throw std::runtime_error("no CarPlane on /Tank");
  return *p;
}

Rigidbody& TankScene::body() {
  auto* b = at("/Tank").getComponent<Rigidbody>();
  if (!b) throw std::runtime_error("no Rigidbody on /Tank");
  return *b;
}

void TankScene::setPref(std::string_view key, int value) { world.service<prefs::IntStore>()->setInt(key, value); }

// Needs a loaded scene. Velocity is cleared after the first frame, which may already have added
// some fall.
void TankScene::startFloating() {
  frames(1);
  body().useGravity = false;
  body().setVelocity(Vec3(0.0f));
}

// Flight must begin within one frame, so takeOffSpeed has to be reachable from a hover. A failed
// assertion returns only from this helper, and the calling test carries on.
void TankScene::takeOff() {
  plane().PlaneTakeClick();
  frames(1);
  ASSERT_TRUE(CarPlane::IsFlyCar(world));
  body().setVelocity(Vec3(0.0f));
}

}  // namespace tw::game::test
