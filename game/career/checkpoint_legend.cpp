/*
 * Shows which checkpoint colours count in the current level, as named entries on the target panel
 * and as small icons beside the counter. onFrame compares the level, the symbol setting and the
 * language with those last drawn, and refreshes on a change. A refresh gets the level's colours
 * once and passes them to both fill methods, which place one item per colour and switch off the
 * rest.
 */
#include "game/career/checkpoint_legend.h"

#include <algorithm>

#include "game/career/career_mode.h"
#include "game/localization/screen_texts.h"
#include "game/vehicle/checkpoint_symbols.h"
#include "kits/localization/localization.h"
#include "runtime/text/script.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {
namespace {

// An object without a raw image is left alone. Alpha is fixed at 1, so a tinted symbol is opaque.
void tint(Object* o, const CheckpointLook& look) {
  if (!o) return;
  if (auto* image = o->getComponent<UiRawImage>()) {
    image->texture = TextureName{std::string(look.texture)};
    image->color = Vec4(look.colour[0], look.colour[1], look.colour[2], 1.0f);
  }
}

// Moves an item sideways only; its height stays as the scene laid it out.
void moveX(Object* o, float x) {
  if (!o) return;
  if (auto* r = o->getComponent<UiRect>()) r->setAnchoredPosition({x, r->anchoredPosition().y});
}

}  // namespace

void CheckpointLegend::onFrame() {
  const CareerMode* career = Career.get();
  // Without a career reference the legend asks for the colours of level 0.
  const int level = career ? career->LevelNo : 0;
  const bool symbols = checkpointSymbolsShown(world());
  const auto* loc = world().system<loc::Localization>();
  static const std::string kNoLanguage;
  const std::string& language = loc ? loc->language() : kNoLanguage;
  // applied_ forces the first pass, when the remembered values could match by chance and nothing
  // has been drawn yet.
  if (applied_ && level == level_ && symbols == symbols_ && language == language_) return;
  // Stored before the refresh, because refresh reads language_ to choose the reading direction.
  language_ = language;
  refresh(level, symbols);
}

void CheckpointLegend::refresh(int level, bool symbols) {
  const std::vector<int> colours = countedColours(level);
  if (UiText* heading = Heading.get()) heading->setText(textFor(world(), "TargetColours"));
  // A right-to-left reader meets the first colour on the right, as in the sentence above.
  fillEntries(colours, symbols, text::scriptForCulture(language_) == text::Script::Arabic);
  fillCounter(colours, symbols);
  applied_ = true;
  level_ = level;
  symbols_ = symbols;
}

void CheckpointLegend::fillEntries(const std::vector<int>& colours, bool symbols, bool rightToLeft) {
  // Colours beyond the entries the scene provides are not shown.
  const std::size_t n = std::min(colours.size(), TargetEntries.size());
  for (std::size_t i = 0; i < TargetEntries.size(); ++i) {
    Object* entry = TargetEntries[i].get();
    if (!entry) continue;
    entry->setActive(i < n);
    if (i >= n) continue;
    // The colour numbers are used directly as positions in kCheckpointLooks, so each must be a
    // valid index.
    const CheckpointLook& look = kCheckpointLooks[static_cast<std::size_t>(colours[i])];
    // The entries in use stand side by side, centred on the panel.
    const std::size_t slot = rightToLeft ? n - 1 - i : i;
    // Three entries land at -1, 0 and 1 spacings, two at -0.5 and 0.5. Read right to left, the
    // first of three takes slot 2 and lands at +1. With no colours, n - 1 would wrap, but the
    // check above skips every entry first.
    moveX(entry, (static_cast<float>(slot) - static_cast<float>(n - 1) / 2.0f) * kEntrySpacing);
    if (Object* symbol = entry->findChild("Symbol")) {
      symbol->setActive(symbols);
      tint(symbol, look);
    }
    if (Object* name = entry->findChild("Name"))
      if (auto* text = name->getComponent<UiText>()) text->setText(textFor(world(), look.colourKey));
  }
}

void CheckpointLegend::fillCounter(const std::vector<int>& colours, bool symbols) {
  Object* strip = CounterSymbols.get();
  if (!strip) return;
  // The strip disappears when symbols are off or the level counts no colours.
  strip->setActive(symbols && !colours.empty());
  const auto& icons = strip->children();
  const std::size_t n = std::min(colours.size(), icons.size());
  for (std::size_t i = 0; i < icons.size(); ++i) {
    Object* icon = icons[i].get();
    icon->setActive(i < n);
    if (i >= n) continue;
    tint(icon, kCheckpointLooks[static_cast<std::size_t>(colours[i])]);
    // Each icon sits in the middle of its own cell after the left padding: the first at half a
    // spacing, the third at two and a half. Three icons therefore need three spacings plus padding
    // on both sides, which is the width set below.
    moveX(icon, kStripPadding + kIconSpacing * (static_cast<float>(i) + 0.5f));
  }
  // The strip grows to the left from the counter's edge, which its right side stays against.
  if (auto* r = strip->getComponent<UiRect>()) r->size.x = kIconSpacing * static_cast<float>(n) + 2.0f * kStripPadding;
}

void registerCheckpointLegend(TypeRegistry& types) {
  // Scene references only; the remembered level, language and symbol state start fresh with each
  // component.
  types.add<CheckpointLegend>("CheckpointLegend")
      .field("Career", &CheckpointLegend::Career)
      .field("Heading", &CheckpointLegend::Heading)
      .field("TargetEntries", &CheckpointLegend::TargetEntries)
      .field("CounterSymbols", &CheckpointLegend::CounterSymbols);
}

}  // namespace tw::game
