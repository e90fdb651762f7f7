#pragma once
// Tiny combat scenes on the tank tests' fixture (the whole game, frames of 0.02 s): a camera at
// the origin looking along +z, a chase camera with the tank list ["/Tank"], a tank with weapons,
// and small templates for the bullet, missile and effects.
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/combat/ai_car.h"
#include "game/combat/weapons.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {

// Templates registered by every fixture: "t_bullet" (gravity off, tag "Bullet", effects "t_rock"
// and "t_metal"), "t_missile" (tag "Missile_Tag", explosion "t_boom", wreck "t_wreck"),
// "t_flash", and the effects themselves (empty objects).
void registerCombatTemplates(World& world);

// The camera "/MainCamera", the chase camera "/Chase" with the tank list, and the tank "/Tank"
// (tagged "PlayerCar") at `tank` with CarPlane (Fire = its weapons) firing from "/Tank/Gun"
// along +z, missiles from "/Tank/LaunchL" and "/Tank/LaunchR".
Json cameraAndTank(Vec3 tank);
// An AI vehicle "/AI" at `at` without wheels or body, so it stays put: chase and fire decisions
// depend only on distances. Its mesh child "/AI/Body" is tagged "AI_R".
Json standingAiCar(Vec3 at);

class CombatScene : public TankScene {
 protected:
  CombatScene();
  template <class T>
  T& get(std::string_view path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(path));
    return *c;
  }
  // Bullets handed out by the pool so far (new copies and reused ones).
  std::size_t bulletsTaken();
};

}  // namespace tw::game::test
