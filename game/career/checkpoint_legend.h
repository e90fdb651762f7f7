#pragma once
// Which checkpoints count in the level, shown without relying on colour: the target panel names
// each counted colour under its symbol, and the HUD shows the symbols beside the counter. The
// symbols follow the player's setting; the names stay. Everything follows the level, the
// language and the setting as they change (looked at every frame, frozen or not).
#include <string>
#include <vector>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {
class UiText;
}  // namespace tw

namespace tw::game {

class CareerMode;

class CheckpointLegend : public Component {
 public:
  Ref<CareerMode> Career;                 // whose LevelNo is shown
  Ref<UiText> Heading;                    // above the target panel's entries
  std::vector<Ref<Object>> TargetEntries;  // on the target panel: each with a "Symbol" image and a "Name" text
  Ref<Object> CounterSymbols;              // beside the HUD's counter: "Symbol0", "Symbol1", ... images

  static constexpr float kEntrySpacing = 190.0f;  // reference units between target entries' centres
  static constexpr float kIconSpacing = 44.0f;    // between the counter's symbols
  static constexpr float kStripPadding = 6.0f;    // each end of the counter's strip

  void onFrame() override;

 private:
  void refresh(int level, bool symbols);
  void fillEntries(const std::vector<int>& colours, bool symbols, bool rightToLeft);
  void fillCounter(const std::vector<int>& colours, bool symbols);

  bool applied_ = false;
  int level_ = 0;
  bool symbols_ = false;
  std::string language_;
};

void registerCheckpointLegend(TypeRegistry& types);

}  // namespace tw::game
