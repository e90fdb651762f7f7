#pragma once
// The whole game (every type and system, preferences in memory) with tiny combat scenes built in
// the test: a camera at the origin looking along +z, a chase camera with the tank list ["/Tank"], a tank with weapons, and small templates for the bullet, missile and effects.
// Frames of 0.02 s: one physics step each.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game_app.h"
#include "game/combat/ai_car.h"
#include "game/combat/weapons.h"

namespace tw::game::test {

// Templates registered by every fixture: "t_bullet" (gravity off, tag "Bullet", effects "t_rock"
// and "t_metal"), "t_missile" (tag "Missile_Tag", explosion "t_boom", wreck "t_wreck"),
// "t_flash", and the effects themselves (empty objects).
void registerCombatTemplates(World& world);

// The camera ("/MainCamera"), the chase camera "/Chase" with the tank list; the tank ("/Tank", tagged "PlayerCar") at
// `tank` with CarPlane (Fire = its weapons) and weapons firing from "/Tank/Gun" along +z.
Json cameraAndTank(Vec3 tank);
// An AI vehicle "/AI" at `at` without wheels or body, so it stays put: chase and fire decisions
// depend only on distances. Its mesh child "/AI/Body" is tagged "AI_R".
Json standingAiCar(Vec3 at);

class CombatScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  CombatScene();
  void load(const Json& objects);
  void frames(int n, double dt = kFrame);
  void seconds(double s, double dt = kFrame);
  Object& at(std::string_view path);
  template <class T>
  T& get(std::string_view path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(path));
    return *c;
  }
  // Bullets handed out by the pool so far (new copies and reused ones).
  std::size_t bulletsTaken();

  app::GameApp app;
  World& world;
};

}  // namespace tw::game::test
