#pragma once
// The chase camera of both mode scenes. At its creation it activates the tank the player chose
// (and in career mode holds its car controller until the level starts); it follows the tank
// from behind with separately damped heading and height, swings aside when the tank reverses,
// and cycles through three fixed views on the camera button. It is also what tells the fight
// which tank the player drives.
#include <vector>

#include "game/combat/player_tank.h"
#include "runtime/core/world.h"
#include "runtime/physics/raycast.h"

namespace tw::game {

class DravikSmoothCamera : public Component, public PlayerTankSource {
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

  // Where the camera looks: above the tank and ahead of it along the view's heading, so the tank
  // sits low in the picture and the road ahead stays in sight. Zero looks at the tank itself.
  float lookHeight = 1.4f;
  float lookAhead = 3.0f;
  // The camera keeps this far above the ground under it and in front of any surface between it
  // and the look point, so no frame shows the inside of the ground, a building or the hull.
  float surfaceMargin = 0.35f;
  // A target that moves farther than this in one frame was put somewhere (a reset): the damped
  // heading and height start again from there instead of sweeping through the city.
  float snapDistance = 15.0f;

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;

  void CameraClick();
  void ClickSound(int ran);

  // The selected tank; a stored index outside the list falls back to the first tank.
  Object* selectedTank() const override;
  // Its CarPlane's Fire, or nullptr.
  weapons* selectedTankWeapons() const override;

 private:
  Vec3 lookPoint(const Vec3& targetPos, float heading) const;
  // Lifts `pos` above the ground and pulls it in front of whatever hides the look point; lifts a
  // look point that lies under the ground onto it.
  Vec3 keepOutOfSurfaces(Vec3 pos, Vec3& look, const Object& tank) const;

  Vec3 lastTargetPos_{0.0f};
  bool hasLastTarget_ = false;
  mutable std::vector<RaycastHit> rayHits_;  // reused by every ray of a frame
};

// The index into a tank list of the stored choice, or 0 when the stored value is out of range
// (an old or damaged preference must not take the game down).
int selectedTankIndex(int stored, std::size_t tankCount);

// Registers DravikSmoothCamera with its fields and handlers.
void registerDravikSmoothCameraType(TypeRegistry& types);

}  // namespace tw::game
