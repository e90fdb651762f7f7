/*
 * Shows the settings as rows of text and turns button presses into changed settings. A press
 * copies the service's settings, changes one field and passes the copy to store, which saves it
 * and redraws the panel from the service. Language goes its own way, through the game's stored
 * preferences. Rows and key buttons are found by name under the "Panel" object, so the scene's
 * names must match the ones built here.
 */
#include "game/frontend/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/frontend/settings_apply.h"
#include "game/localization/language_handler.h"
#include "game/localization/screen_texts.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "runtime/core/reflection.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {
namespace {

// Indexed by Row, so the order must stay that of the enum; each name also begins the names of the
// row's scene objects.
constexpr const char* kRowNames[] = {"DisplayMode", "Resolution", "FrameCap", "VSync", "Music",
                                     "Effects", "Language", "InvertPitch", "Symbols"};
// The four pieces of each row, named after it: "MusicName", "MusicPrev", ...
constexpr const char* kRowParts[] = {"Name", "Prev", "Value", "Next"};

// Each language named in its own script, for the language row.
constexpr std::string_view kOwnNames[] = {"繁體中文", "简体中文", "English", "日本語", "한국어", "Español", "العربية"};

// Steps through the list and wraps. A value not in the list counts as index 0. Since % keeps the
// sign, n is added before the second one: with n = 3, one back from 0 gives -1, then 2. The list
// must not be empty, as n is the divisor.
template <class T>
std::size_t stepIndex(const std::vector<T>& list, const T& current, int by) {
  auto it = std::find(list.begin(), list.end(), current);
  const int n = static_cast<int>(list.size());
  const int at = it == list.end() ? 0 : static_cast<int>(it - list.begin());
  return static_cast<std::size_t>(((at + by) % n + n) % n);
}

// The text of a panel element by its name under the panel's "Panel" object.
UiText* panelText(const Object& layer, const std::string& name, const char* child = nullptr) {
  Object* panel = layer.findChild("Panel");
  Object* o = panel ? panel->findChild(name) : nullptr;
  // The key buttons carry their text on a child; the rows carry it on the named object itself.
  if (o && child) o = o->findChild(child);
  return o ? o->getComponent<UiText>() : nullptr;
}

}  // namespace

// Rounded rather than cut off, so a volume a hair below a whole percent does not show one less.
std::string volumeText(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

prefs::SettingsService* SettingsPanel::service() const { return world().service<prefs::SettingsService>(); }

void SettingsPanel::onStart() {
  showOnlyRowsThatApply();
  refresh();
}

// Acts only when a service exists and no window follows it. It runs once: a second pass would take
// its middle from a bottom row that has already been moved.
void SettingsPanel::showOnlyRowsThatApply() {
  prefs::SettingsService* svc = service();
  if (rowsLaidOut_ || !svc || svc->windowFollows()) return;
  rowsLaidOut_ = true;
  Object* panel = object().findChild("Panel");
  if (!panel) return;
  auto piece = [&](int row, const char* part) -> Object* {
    return panel->findChild(std::string(kRowNames[row]) + part);
  };
  auto heightOf = [&](int row) -> std::optional<float> {
    Object* o = piece(row, "Name");
    UiRect* r = o ? o->getComponent<UiRect>() : nullptr;
    if (!r) return std::nullopt;
    return r->anchoredPosition().y;
  };
  // Measured before anything moves. The first two rows give the spacing and the outer two the
  // middle, so the scene's rows are taken to be evenly spaced.
  const std::optional<float> top = heightOf(0), next = heightOf(1), bottom = heightOf(kRows - 1);
  if (!top || !next || !bottom) return;
  const float pitch = *top - *next, middle = (*top + *bottom) / 2.0f;
  std::vector<int> kept;
  for (int r = 0; r < kRows; ++r) {
    const bool applies = r != DisplayMode && r != Resolution && r != VSync;
    if (applies) kept.push_back(r);
    for (const char* part : kRowParts)
      if (Object* o = piece(r, part); o && !applies) o->setActive(false);
  }
  // With nine rows from 400 down to -400, the pitch is 100 and the middle 0. Six rows are kept, so
  // the first goes to 0 + 100 * 5 / 2 = 250 and the last to -250.
  const float firstY = middle + pitch * static_cast<float>(kept.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (const char* part : kRowParts)
      if (Object* o = piece(kept[i], part))
        if (auto* r = o->getComponent<UiRect>())
          r->setAnchoredPosition({r->anchoredPosition().x, firstY - pitch * static_cast<float>(i)});
}

void SettingsPanel::Open() {
  playClickSound(world(), 0);
  object().setActive(true);
  showOnlyRowsThatApply();
  refresh();
}

void SettingsPanel::Close() {
  playClickSound(world(), 0);
  // Drops a capture still waiting, so a key pressed after the panel is closed is not taken as a
  // remap.
  if (auto* input = world().system<InputSystem>()) input->captureNextKey(nullptr);
  object().setActive(false);
}

void SettingsPanel::store(const prefs::UserSettings& s) {
  prefs::SettingsService* svc = service();
  if (!svc) return;
  // A failed save is only logged; the refresh then shows whatever the service holds.
  if (const Result<void> saved = svc->set(s); !saved) world().log().warning(saved.failure().detail);
  refresh();
}

// Rows are counted from 1 here because 0 has no sign: -5 is row 4, Music, one step down, and 3 is
// row 2, FrameCap, one step on. Numbers outside the rows are ignored before the click sound.
void SettingsPanel::Change(int signedRow) {
  prefs::SettingsService* svc = service();
  const int row = std::abs(signedRow) - 1;
  if (!svc || row < 0 || row >= kRows) return;
  playClickSound(world(), 0);
  const int by = signedRow < 0 ? -1 : 1;
  prefs::UserSettings s = svc->get();
  switch (row) {
    // A switch has two states, so both directions flip it.
    case DisplayMode: s.fullscreen = !s.fullscreen; break;
    case Resolution: {
      const auto& list = prefs::standardResolutions();
      // Width and height are matched as a pair; a size not in the list steps from the first entry.
      const auto next = list[stepIndex(list, std::make_pair(s.width, s.height), by)];
      s.width = next.first;
      s.height = next.second;
      break;
    }
    case FrameCap: s.frameCap = prefs::standardFrameCaps()[stepIndex(prefs::standardFrameCaps(), s.frameCap, by)]; break;
    case VSync: s.vsync = !s.vsync; break;
    // Steps in tenths, rounding to a whole tenth so that repeated steps do not drift: 0.72 goes up
    // to 0.8 or down to 0.6. The clamp holds the ends, so a step up from 1.0 stays at 1.0.
    case Music: s.musicVolume = std::clamp(std::round(s.musicVolume * 10.0f + static_cast<float>(by)) / 10.0f, 0.0f, 1.0f); break;
    case Effects: s.effectsVolume = std::clamp(std::round(s.effectsVolume * 10.0f + static_cast<float>(by)) / 10.0f, 0.0f, 1.0f); break;
    // Returns past store: the language is not part of UserSettings, and stepLanguage writes and
    // refreshes by itself.
    case Language: stepLanguage(by); return;
    case InvertPitch: s.invertStickPitch = !s.invertStickPitch; break;
    case Symbols: s.checkpointSymbols = !s.checkpointSymbols; break;
    default: return;
  }
  store(s);
}

void SettingsPanel::stepLanguage(int by) {
  World& w = world();
  const int stored = readPref(w, keys::kLanguage);
  const std::vector<int> order(kLanguagePanelOrder.begin(), kLanguagePanelOrder.end());
  // Steps in the panel's order, not by language number. A stored number outside 1 to 7 counts as
  // 3, as in refresh, so the step starts from the language on show. It is written first, because
  // the calls below are not handed the new language.
  writePref(w, keys::kLanguage, order[stepIndex(order, stored >= 1 && stored <= 7 ? stored : 3, by)]);
  // The menu's own texts follow at once, as a language button does.
  if (auto* menu = w.findComponent<LanguageHandler>()) menu->ChangeLanguage();
  else switchToStoredLanguage(w);
  refresh();
}

void SettingsPanel::Rebind(int action) {
  auto* input = world().system<InputSystem>();
  if (!input || action < 0 || action >= static_cast<int>(actions.size())) return;
  playClickSound(world(), 0);
  // Copied, because the callback needs the name after this call has returned.
  const std::string name = actions[static_cast<std::size_t>(action)];
  if (UiText* t = hint.get()) t->setText(textFor(world(), "SettingPressKey") + " " + textFor(world(), "Key_" + name));
  // The key may come after the panel is gone; the callback holds a reference it can test instead
  // of a bare pointer.
  Ref<SettingsPanel> self(this);
  input->captureNextKey([self, name](const std::string& key) {
    SettingsPanel* panel = self.get();
    if (!panel) return;
    if (UiText* t = panel->hint.get()) t->setText("");
    // Escape gives the remapping up: it is the menu's way back.
    if (key == "escape" || key.starts_with("pad:")) return;
    prefs::SettingsService* svc = panel->service();
    if (!svc) return;
    // Read when the key arrives, not when the button was pressed, so settings changed in between
    // are kept.
    prefs::UserSettings s = svc->get();
    s.keys[name] = key;
    panel->store(s);
  });
}

void SettingsPanel::refresh() {
  World& w = world();
  prefs::SettingsService* svc = service();
  // Without a service the rows show the default settings.
  const prefs::UserSettings s = svc ? svc->get() : prefs::UserSettings{};
  auto value = [&](int row) { return panelText(object(), std::string(kRowNames[row]) + "Value"); };
  auto onOff = [&](bool on) { return textFor(w, on ? "On" : "Off"); };
  const int stored = readPref(w, keys::kLanguage);
  const int language = stored >= 1 && stored <= 7 ? stored : 3;
  // In the order of Row, like kRowNames; a new row needs its entry in both.
  const std::string values[kRows] = {
      textFor(w, s.fullscreen ? "SettingFullscreen" : "SettingWindowed"),
      std::to_string(s.width) + " x " + std::to_string(s.height),
      std::to_string(s.frameCap),
      onOff(s.vsync),
      volumeText(s.musicVolume),
      volumeText(s.effectsVolume),
      std::string(kOwnNames[language - 1]),
      onOff(s.invertStickPitch),
      onOff(s.checkpointSymbols),
  };
  for (int r = 0; r < kRows; ++r)
    if (UiText* t = value(r)) {
      t->setText(values[r]);
      // The language's name is written in its own script, so its text is marked with that
      // language's culture whatever the rest of the panel uses.
      t->language = r == Language ? std::string(keys::cultureForLanguage(language)) : std::string();
    }
  const InputSystem* input = w.system<InputSystem>();
  // The keys come from the live bindings rather than the player's stored ones, so keys never
  // remapped show too. An action without a keyboard key, or a world without input, shows "-".
  for (std::size_t i = 0; i < actions.size(); ++i) {
    UiText* t = panelText(object(), "Key_" + actions[i], "Label");
    if (!t) continue;
    std::string key;
    for (const RemappableAction& a : remappableActions())
      if (a.name == actions[i] && input) key = keyFor(input->bindings(), a.target);
    t->setText(textFor(w, "Key_" + actions[i]) + ": " + (key.empty() ? "-" : key));
  }
}

void registerSettingsPanelType(TypeRegistry& types) {
  types.add<SettingsPanel>("SettingsPanel")
      .field("actions", &SettingsPanel::actions)
      .field("hint", &SettingsPanel::hint)
      .handler("Open", &SettingsPanel::Open)
      .handler("Close", &SettingsPanel::Close)
      .handler("Change", &SettingsPanel::Change)
      .handler("Rebind", &SettingsPanel::Rebind);
}

}  // namespace tw::game
