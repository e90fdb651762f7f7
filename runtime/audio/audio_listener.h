#pragma once
// The ears of the scene. Exactly one listener is used: the most recently enabled one. Moving it
// to another object (add a new one, remove the old) hands over at once.
#include "runtime/core/component.h"

namespace tw {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

// Registers AudioListener (it has no fields).
void registerAudioListenerType(TypeRegistry& types);

}  // namespace tw
