/*
 * Turns the player's settings into live key bindings and source volumes. Both parts start from an
 * unchanged base, the bindings file or the remembered scene volumes, so applying settings again
 * does not pile up on the last result. When the input system or the sound manager is absent, the
 * matching call does nothing.
 */
#include "game/frontend/settings_apply.h"

#include "game/state/bg_sound.h"
#include "runtime/core/reflection.h"
#include "runtime/input/input_system.h"

namespace tw::game {

// The first text is looked up in the player's stored keys, the second is parsed by bindingFor. The
// order counts when two actions are stored on the same key: the later one gets it.
const std::vector<RemappableAction>& remappableActions() {
  static const std::vector<RemappableAction> actions = {
      {"gas", "gas"},           {"brake", "brake"},           {"left", "left"},
      {"right", "right"},       {"handbrake", "handbrake"},   {"stick_up", "stick_up"},
      {"stick_down", "stick_down"}, {"stick_left", "stick_left"}, {"stick_right", "stick_right"},
      {"plane", "press:PlaneButton"}, {"reset", "press:ResetButton"}, {"camera", "press:CameraButton"},
      {"fire", "fire"},         {"missiles", "missiles"},
  };
  return actions;
}

namespace {

// "press:PlaneButton" becomes a PressButton binding with target "PlaneButton"; "gas" keeps the
// default kind with target "gas".
Binding bindingFor(std::string_view target) {
  Binding b;
  constexpr std::string_view press = "press:";
  if (target.starts_with(press)) {
    b.kind = Binding::Kind::PressButton;
    b.target = std::string(target.substr(press.size()));
  } else {
    b.target = std::string(target);
  }
  return b;
}

bool sameTarget(const Binding& b, const Binding& want) { return b.kind == want.kind && b.target == want.target; }

}  // namespace

// Works on its own copy of the bindings. Actions without a stored key keep the keys they had,
// unless another action takes them.
InputBindings withPlayerKeys(InputBindings base, const prefs::UserSettings& s) {
  for (const RemappableAction& a : remappableActions()) {
    auto it = s.keys.find(std::string(a.name));
    if (it == s.keys.end()) continue;
    const Binding want = bindingFor(a.target);
    // erase returns the next entry, so the iterator moves on by itself only when nothing was
    // removed. Pad inputs stay, as only keyboard keys are remapped.
    for (auto k = base.inputs.begin(); k != base.inputs.end();) {
      if (!k->first.starts_with("pad:") && sameTarget(k->second, want)) k = base.inputs.erase(k);
      else ++k;
    }
    base.inputs[lowerCase(it->second)] = want;
  }
  base.invertStickPitch = s.invertStickPitch;
  return base;
}

std::string keyFor(const InputBindings& bindings, std::string_view target) {
  const Binding want = bindingFor(target);
  for (const auto& [key, b] : bindings.inputs)
    if (!key.starts_with("pad:") && sameTarget(b, want)) return key;
  return {};
}

void applyInputSettings(World& world, const prefs::UserSettings& s) {
  auto* input = world.system<InputSystem>();
  if (!input) return;
  // Read from the file rather than from the input system, whose bindings may already carry earlier
  // remaps and lack the keys those displaced. If the file fails to load, the present bindings
  // stay.
  BindingsLoad base = loadBindings(world.config().contentDir / "input" / "bindings.json");
  if (!base.ok()) {
    world.log().warning("key bindings: " + base.failure().detail + "; the player's keys are not applied");
    return;
  }
  input->setBindings(withPlayerKeys(std::move(base->bindings), s));
}

void applyAudioSettings(World& world, const prefs::UserSettings& s) {
  BGSound* sound = findSoundManager(world);
  if (!sound) return;
  auto* volumes = sound->object().getComponent<SoundVolumes>();
  // The scene's volumes must be recorded before the first scaling; later calls find the component
  // and leave its record alone.
  if (!volumes) {
    volumes = &sound->object().addComponent<SoundVolumes>();
    // The two music sources come first, because the loop below tells music from effects by index <
    // 2.
    for (const Ref<AudioSource>* r : {&sound->BackGroundSound, &sound->PlayAreaSound, &sound->BTSound1,
                                      &sound->BTSound2, &sound->point, &sound->missileSound, &sound->explodeSound,
                                      &sound->Fire_Sound}) {
      volumes->sources.push_back(*r);
      // An empty reference still gets an entry, so that both lists keep the same indexes.
      volumes->authored.push_back(r->get() ? r->get()->volume : 1.0f);
    }
  }
  // A source authored at 0.5 plays at 0.35 with the player's volume at 0.7, and returns to 0.5 at
  // 1.0.
  for (std::size_t i = 0; i < volumes->sources.size(); ++i)
    if (AudioSource* a = volumes->sources[i].get())
      a->volume = volumes->authored[i] * (i < 2 ? s.musicVolume : s.effectsVolume);
}

void registerSoundVolumesType(TypeRegistry& types) {
  types.add<SoundVolumes>("SoundVolumes")
      .field("sources", &SoundVolumes::sources)
      .field("authored", &SoundVolumes::authored).range(0, 1);
}

}  // namespace tw::game
