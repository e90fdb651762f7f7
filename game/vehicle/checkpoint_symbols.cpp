/*
 * Gathers the symbol objects below its own object once, at start, and switches them together
 * whenever the setting differs from the state last applied. Checkpoints added later are therefore
 * not picked up. The free functions answer separately whether symbols are wanted and which colours
 * count in a level.
 */
#include "game/vehicle/checkpoint_symbols.h"

#include "game/vehicle/checkpoint_colours.h"
#include "runtime/core/reflection.h"
#include "runtime/prefs/user_settings.h"

namespace tw::game {
namespace {

// A symbol is a child of a checkpoint, named after its symbol.
void collectSymbols(Object& o, std::vector<Ref<Object>>& out) {
  // Only direct children of a tagged checkpoint can match the prefix; any other child is searched
  // further, so nested checkpoints are found too.
  const bool checkpoint = checkpointTagIndex(o.tag()) >= 0;
  for (const auto& child : o.children()) {
    if (checkpoint && child->name().starts_with(kSymbolObjectPrefix)) out.emplace_back(child.get());
    else collectSymbols(*child, out);
  }
}

}  // namespace

bool checkpointSymbolsShown(const World& world) {
  const auto* settings = world.service<prefs::SettingsService>();
  return !settings || settings->get().checkpointSymbols;
}

std::vector<int> countedColours(int level) {
  std::vector<int> out;
  // Level 23 gives {2, 5}, since only the green and pink rows accept it.
  for (std::size_t i = 0; i < kCheckpointTags.size(); ++i)
    if (checkpointCounts(kCheckpointTags[i], level)) out.push_back(static_cast<int>(i));
  return out;
}

void CheckpointSymbols::onStart() {
  collectSymbols(object(), symbols_);
  // Applied without a comparison: shown_ starts as false, so with the setting off onFrame would
  // see no change and leave visible symbols showing.
  apply(checkpointSymbolsShown(world()));
}

void CheckpointSymbols::onFrame() {
  if (const bool shown = checkpointSymbolsShown(world()); shown != shown_) apply(shown);
}

void CheckpointSymbols::apply(bool shown) {
  for (const Ref<Object>& s : symbols_)
    if (Object* o = s.get()) o->setActive(shown);
  shown_ = shown;
}

void registerCheckpointSymbolsType(TypeRegistry& types) { types.add<CheckpointSymbols>("CheckpointSymbols"); }

}  // namespace tw::game
