#pragma once
// An AI vehicle's body mesh, tagged "AI_R": whenever it comes into the camera's view it offers
// itself to the player's weapons as the target candidate.
#include "runtime/core/world.h"
#include "runtime/render/mesh_renderer.h"

namespace tw::game {

class weapons;

class Body : public Component, public VisibilityListener {
 public:
  Ref<MeshRenderer> BodyA;  // its own mesh, found at start-up

  void onStart() override;
  void onBecameVisible() override;

 private:
  // The selected tank's weapons, found once: the choice does not change within a scene, and
  // bodies come into view many times a second in a fight.
  Ref<weapons> weapons_;
};

// Registers Body with its field.
void registerBodyType(TypeRegistry& types);

}  // namespace tw::game
