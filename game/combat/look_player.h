#pragma once
// An AI vehicle's turret: once its vehicle has fired, it keeps facing the player's tank.
#include "runtime/core/world.h"

namespace tw::game {

class LookPlayer : public Component {
 public:
  Ref<Object> Target_Player;  // the player's tank, found at start-up
  bool look = false;          // set by the vehicle when it first fires; never cleared

  void onStart() override;
  void onFrame() override;
};

// Registers LookPlayer with its fields.
void registerLookPlayerType(TypeRegistry& types);

}  // namespace tw::game
