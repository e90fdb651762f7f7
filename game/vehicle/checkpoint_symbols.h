#pragma once
// Every checkpoint colour also has a symbol of its own, so a player who cannot tell red from
// green still knows which rings count: drawn inside the ring in the world, beside the counter on
// the career HUD and on the target panel. The player's settings turn them off.
#include <array>
#include <string_view>
#include <vector>

#include "runtime/core/world.h"

namespace tw::game {

struct CheckpointLook {
  std::string_view symbol;      // "Triangle": the world symbol's object is "Symbol" + symbol
  std::string_view texture;     // its picture on the HUD and the target panel
  std::string_view colourKey;   // text key of the colour's name
  std::array<float, 3> colour;  // the ring's colour, 0..1, which tints the pictures
};

// In the order of kCheckpointTags. The shapes are chosen so that the colours a red-green
// deficiency merges (red, green, yellow; and white, blue, pink) have shapes far apart.
inline constexpr std::array<CheckpointLook, 6> kCheckpointLooks = {{
    {"Circle", "symbol_circle", "ColourWhite", {0.75f, 1.0f, 1.0f}},
    {"Triangle", "symbol_triangle", "ColourRed", {1.0f, 0.15f, 0.1f}},
    {"Square", "symbol_square", "ColourGreen", {0.15f, 0.9f, 0.2f}},
    {"Star", "symbol_star", "ColourYellow", {1.0f, 0.88f, 0.1f}},
    {"Diamond", "symbol_diamond", "ColourBlue", {0.15f, 0.35f, 1.0f}},
    {"Cross", "symbol_cross", "ColourPink", {1.0f, 0.45f, 0.8f}},
}};

inline constexpr std::string_view kSymbolObjectPrefix = "Symbol";

// The player's setting; on when the run has no settings (tools, bare worlds).
bool checkpointSymbolsShown(const World& world);

// The colours (indices into kCheckpointTags) that count in a career level, in tag order.
std::vector<int> countedColours(int level);

// On the root of a scene's checkpoints: shows or hides every checkpoint's symbol, in inactive
// level groups too, whenever the setting changes (it is looked at every frame, so a change shows
// in the next one, wherever it came from).
class CheckpointSymbols : public Component {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  void apply(bool shown);

  std::vector<Ref<Object>> symbols_;  // collected rings remove theirs, which then reads as empty
  bool shown_ = false;
};

// Registers CheckpointSymbols (it has no fields).
void registerCheckpointSymbolsType(TypeRegistry& types);

}  // namespace tw::game
