#pragma once
// Spins a propeller model about its own up axis while the process-wide propeller flag is set.
#include "runtime/core/world.h"

namespace tw::game {

class wingrotation : public Component {
 public:
  static constexpr float kDegreesPerSecond = 1500.0f;  // 25 turns a second

  // One value for the whole process: every propeller spins while it is set.
  static inline bool wingstart = false;
  static void resetClassState() { wingstart = false; }

  void onFrame() override;
};

}  // namespace tw::game
