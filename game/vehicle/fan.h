#pragma once
// A breakable propeller. Its collider sits on an object tagged "FAN"; touching a city object or
// a building from 3 s after deployment breaks it: it vanishes and a loose piece falls.
#include "runtime/core/world.h"

namespace tw::game {

class CarPlane;

class Fan : public Component {
 public:
  Ref<CarPlane> DM;    // the tank's flight controller
  int Imain = 0;       // 1 for the main propeller
  int Check = 0;       // 0 intact, 1 broken (a repair sets it back to 0)
  Ref<Object> Wings;   // template of the loose piece that drops

  static constexpr double kPieceLifetime = 5.0;  // seconds before the dropped piece is removed
  static constexpr float kPieceMass = 5.0f;

  void ItsMe();
};

// Registers Fan with its fields and its ItsMe handler.
void registerFanType(TypeRegistry& types);

}  // namespace tw::game
