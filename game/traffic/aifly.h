#pragma once
// A flying craft of the city's sky: flies straight along its own forward axis at a constant
// speed with its animation playing, and jumps back to where it started when it reaches a
// volume tagged "END". It never steers; its object needs a collider that can enter triggers
// (a kinematic body).
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw::game {

class AIFLY : public Component, public ContactListener {
 public:
  static constexpr float kSpeed = 7.0f;  // metres per second
  static constexpr const char* kClip = "Take 001";

  Vec3 abc{0.0f};  // start position, recorded at start-up

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;
};

// Registers AIFLY with its field.
void registerAiFlyType(TypeRegistry& types);

}  // namespace tw::game
