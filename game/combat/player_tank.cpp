#include "game/combat/player_tank.h"

#include "game/combat/weapons.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/dravik_smooth_camera.h"

namespace tw::game {

Object* playerTank(World& world) {
  auto* camera = world.findComponent<DravikSmoothCamera>();
  return camera ? camera->selectedTank() : nullptr;
}

weapons* playerWeapons(World& world) {
  Object* tank = playerTank(world);
  CarPlane* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  return plane ? plane->Fire.get() : nullptr;
}

}  // namespace tw::game
