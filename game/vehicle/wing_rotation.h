#pragma once
// Spins a propeller model about its own up axis while the game-wide propeller flag is set.
#include "runtime/core/world.h"

namespace tw::game {

class wingrotation : public Component {
 public:
  static constexpr float kDegreesPerSecond = 1500.0f;  // 25 turns a second

  // One value for the whole game, kept in its world: every propeller spins while it is set.
  struct ClassWide {
    bool wingstart = false;
  };
  static bool& wingstart(World& w) { return w.classWide<ClassWide>().wingstart; }

  void onFrame() override;
};

// Registers wingrotation; its one field is the world's wingstart flag.
void registerWingRotationType(TypeRegistry& types);

}  // namespace tw::game
