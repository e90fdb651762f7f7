#pragma once
// The one place SDL events become input: the window loop calls applySdlEvent for every event
// it polls. Nothing else in the engine includes SDL.
#include <SDL.h>

#include <string>
#include <string_view>

#include "runtime/input/input_state.h"

namespace tw {

struct SdlInputConfig {
  Vec2 windowSize{1280.0f, 720.0f};    // SDL window coordinates (touch comes normalized)
  Vec2 drawableSize{1280.0f, 720.0f};  // pixels the UI is laid out on (larger on high-DPI)
  float stickDeadZone = 0.15f;         // of the pad's full travel
};

// Returns true when the event was input (keys, mouse, touch, pad, focus loss).
bool applySdlEvent(const SDL_Event& event, InputState& state, const SdlInputConfig& config);

// Names as this file writes them into the state, for checking a bindings file.
bool isSdlKeyName(std::string_view name);
bool isSdlPadButtonName(std::string_view name);

}  // namespace tw
