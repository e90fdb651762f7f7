#pragma once
// Moves its object over the navigation mesh toward a destination, turning and accelerating
// within its limits. Works while enabled; a disabled agent keeps its path but stands still.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/math.h"

namespace tw {

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // m/s
  float angularSpeed = 120.0f; // degrees per second
  float acceleration = 8.0f;   // m/s^2, also used to slow down before the destination
  float stoppingDistance = 0.0f;

  // Plans a path to `target` (clamped to the nearest mesh polygon); false if none exists.
  bool setDestination(Vec3 target);
  void resetPath();
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  float remainingDistance() const;
  float currentSpeed() const { return currentSpeed_; }

  void onFrame() override;

 private:
  Vec3 destination_{0.0f};
  std::vector<Vec3> corners_;  // still ahead, the destination last
  std::vector<Vec3> plan_;     // the last planned path, kept: AI drivers replan every frame
  float currentSpeed_ = 0.0f;
};

// Registers NavAgent with its fields.
void registerNavAgentType(TypeRegistry& types);

}  // namespace tw
