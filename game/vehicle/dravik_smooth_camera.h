#pragma once
// The chase camera of both mode scenes. At its creation it activates the tank the player chose
// (and in career mode holds its car controller until the level starts); it follows the tank
// from behind with separately damped heading and height, swings aside when the tank reverses,
// and cycles through three fixed views on the camera button.
#include <vector>

#include "runtime/core/world.h"

namespace tw::game {

class DravikSmoothCamera : public Component {
 public:
  Ref<Object> target;              // the followed tank; set at start-up
  float distance = 6.0f;           // metres behind the target, horizontally
  float height = 2.0f;             // metres above the target
  float heightDamping = 5.0f;      // per second
  float rotationDamping = 2.0f;    // per second
  Vec3 rotationVector{0.0f};       // only y is used: the wanted heading, degrees
  int camint = 0;                  // the next row of the view cycle
  int k = 0;                       // index of the selected tank
  std::vector<Ref<Object>> UserCar;  // the selectable tanks, in the order of the tank choice

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;

  void CameraClick();
  void ClickSound(int ran);

  // The selected tank; a stored index outside the list falls back to the first tank.
  Object* selectedTank() const;
};

// The index into a tank list of the stored choice, or 0 when the stored value is out of range
// (an old or damaged preference must not take the game down).
int selectedTankIndex(int stored, std::size_t tankCount);

}  // namespace tw::game
