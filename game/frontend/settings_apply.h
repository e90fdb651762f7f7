#pragma once
// Puts the player's settings into effect in the world: the key bindings with the player's
// remapped keys and stick pitch, and the music and effect volumes of the sound manager. The
// window's part (mode, size, frame cap, vsync) is the app's, which listens to the same service.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_source.h"
#include "runtime/core/world.h"
#include "runtime/input/bindings.h"
#include "runtime/prefs/user_settings.h"

namespace tw::game {

// The actions the settings panel lets the player remap, and what each is bound to.
struct RemappableAction {
  std::string_view name;    // the settings file's name, and "Key_" + name is its label key
  std::string_view target;  // an action, or "press:" and a button, as bindings.json spells it
};
const std::vector<RemappableAction>& remappableActions();

// `base` with each remapped action on its new key: the old keys of that action are let go, and a
// key taken from another action leaves that one.
InputBindings withPlayerKeys(InputBindings base, const prefs::UserSettings& s);
// The first keyboard key bound to `target`, or empty.
std::string keyFor(const InputBindings& bindings, std::string_view target);

void applyInputSettings(World& world, const prefs::UserSettings& s);
void applyAudioSettings(World& world, const prefs::UserSettings& s);

// Remembers the volumes the scene gave the sound manager's sources, so the player's volume
// scales them rather than replacing them. Added to the sound manager's object when first needed.
class SoundVolumes : public Component {
 public:
  std::vector<Ref<AudioSource>> sources;
  std::vector<float> authored;
};

// Registers SoundVolumes with its fields.
void registerSoundVolumesType(TypeRegistry& types);

}  // namespace tw::game
