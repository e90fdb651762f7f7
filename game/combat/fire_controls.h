#pragma once
// The HUD's gun and missile controls and their keys. Holding the fire button (or a key bound to
// "fire") turns the gun on, letting go turns it off; the missile button (or a key bound to
// "missiles") fires a salvo. Both go through the scene's mode controller, the component on
// `Controller` with the handlers fire_On, fire_Off and Missile_Fire, so the in-level rules of
// the mode apply; a scene whose controller has no such handlers reaches the selected tank's
// weapons directly.
#include "runtime/core/world.h"
#include "runtime/ui/button.h"

namespace tw::game {

class FireControls : public Component {
 public:
  Ref<Button> FireButton;  // held: the gun fires
  Ref<Object> Controller;  // the object carrying the mode controller (the camera)

  void onFrame() override;

  // Bound to the missile button.
  void Missile_Fire();

  static constexpr const char* kFireAction = "fire";
  static constexpr const char* kMissileAction = "missiles";

 private:
  void forward(const char* controllerHandler, const char* weaponsHandler);
  bool gunHeld_ = false;
  bool missileKeyHeld_ = false;
};

// Registers FireControls with its fields and its Missile_Fire handler.
void registerFireControlsType(TypeRegistry& types);

}  // namespace tw::game
