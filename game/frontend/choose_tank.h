#pragma once
// The tank choice: one tank at a time on a turning stand, stepped through with left and right.
// Every visit starts again at tank 0 and stores it before any press.
#include <vector>

#include "runtime/core/world.h"

namespace tw::game {

class ChooseTank : public Component {
 public:
  Ref<Object> RotateTank;           // the turning stand that carries the models
  std::vector<Ref<Object>> Tanks;   // one display model per tank, in the mode scenes' order
  int CurrentTank = 0;              // index of the tank on show

  static constexpr float kStandDegreesPerSecond = 20.0f;

  void onStart() override;
  void onFrame() override;

  void LeftClick();
  void RightClick();
  void BackClick();
  void NextClick();

 private:
  void showOnly(int index);
  void step(int by);
};

// Registers ChooseTank with its fields and handlers.
void registerChooseTankType(TypeRegistry& types);

}  // namespace tw::game
