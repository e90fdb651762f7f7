#pragma once
// The whole game (every type and system, preferences in memory) with tiny scenes built in the
// test: a tank tagged "PlayerCar" with only what a test needs, its flight stick and indicator,
// and ground or walls where the test needs contact. Frames of 0.02 s: one physics step each.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game_app.h"
#include "game/vehicle/car_plane.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game::test {

struct TankOptions {
  Vec3 position{0.0f, 10.0f, 0.0f};
  int takeOffSpeed = 0;
  bool wheels = false;             // four wheel colliders without springs, reaching 0.65 m down
  Json plane = Json::object();     // further CarPlane fields
  Json components = Json::array();  // further components of the tank
  Json children = Json::array();    // further children of the tank
};

// "/Tank" (Rigidbody, BoxCollider 2 x 1 x 4, CarPlane, the wing clip "Take 001" on itself, one
// after-burner "/Tank/Burner"); its stick is "/Stick" with the knob "/Stick/Knob", its
// indicator "/Icon".
Json tankObjects(const TankOptions& o = {});
// A static box whose top is at `top`, 400 m square.
Json groundObject(std::string_view tag, float top = 0.0f);

class TankScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  TankScene();

  // Builds a scene of `objects` (an array of roots) and makes it the active one.
  void load(const Json& objects);
  void frames(int n, double dt = kFrame);
  void seconds(double s, double dt = kFrame);

  // Throws (a test failure) when there is no such object or component.
  Object& at(std::string_view path);
  CarPlane& plane();
  Rigidbody& body();
  void setPref(std::string_view key, int value);

  // Runs the start-up frame and turns the floating tank's gravity off, so it stays where it is.
  void startFloating();
  // Deploys the wings; with take-off speed 0 the next frame lifts off. The take-off run's
  // momentum is dropped so the tank holds its height over the ground.
  void takeOff();

  app::GameApp app;
  World& world;
};

}  // namespace tw::game::test
