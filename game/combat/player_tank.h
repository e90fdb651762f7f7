#pragma once
// The way every combat piece reaches the player's tank: whatever in the scene says which tank
// the player drives (the chase camera: its tank list at the stored "UserCar" index, an index
// outside the list meaning the first tank). The fight sits below the vehicles, so it asks through
// this interface and names no vehicle type.
#include "runtime/core/world.h"

namespace tw::game {

class weapons;

class PlayerTankSource {
 public:
  virtual ~PlayerTankSource() = default;
  // The selected tank, or nullptr when there is none.
  virtual Object* selectedTank() const = 0;
  // The selected tank's weapons, or nullptr.
  virtual weapons* selectedTankWeapons() const = 0;
};

// The selected tank of the first active source in the scene, or nullptr when the scene has none
// or it has no tanks.
Object* playerTank(World& world);
// The selected tank's weapons, or nullptr.
weapons* playerWeapons(World& world);

}  // namespace tw::game
