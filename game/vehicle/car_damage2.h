#pragma once
// Repairs the tank: shows its wings again, restores a broken main propeller into the deployed
// state, and re-arms every propeller so it can break again.
#include <vector>

#include "runtime/core/world.h"

namespace tw::game {

class CarDamage2 : public Component {
 public:
  std::vector<Ref<Object>> Wings;  // the tank's wing objects

  void RepairCAR();
};

// Registers CarDamage2 with its field and its RepairCAR handler.
void registerCarDamage2Type(TypeRegistry& types);

}  // namespace tw::game
