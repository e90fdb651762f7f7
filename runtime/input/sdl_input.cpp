/*
 * Translates one SDL event at a time into changes of the caller's InputState: keys and pad buttons
 * go in under SDL's own names, mouse and touch as pointers in drawable pixels, axes as a stick or
 * as trigger buttons. Nothing is remembered here between events, so they must be applied in the
 * order they were polled. The two name checks ask SDL for the same names, so a binding can be
 * tested before its event ever arrives.
 */
#include "runtime/input/sdl_input.h"

#include <cmath>

namespace tw {
namespace {

// Scales each axis by drawable over window size: a 1280-wide window on a 2560-wide drawable turns
// x 100 into 200. A zero window size gives factor 1 instead of a division by zero.
Vec2 windowToDrawable(float x, float y, const SdlInputConfig& c) {
  const Vec2 k{c.windowSize.x > 0 ? c.drawableSize.x / c.windowSize.x : 1.0f,
               c.windowSize.y > 0 ? c.drawableSize.y / c.windowSize.y : 1.0f};
  return {x * k.x, y * k.y};
}

// Finger ids are 64-bit; the UI keys pointers by int. Mouse uses kMousePointerId (-1), so
// fingers are folded into non-negative ints.
int fingerPointerId(SDL_FingerID id) { return static_cast<int>(static_cast<uint64_t>(id) & 0x7fffffffu); }

// Values past the dead zone are not rescaled: at 0.15, raw 4915 gives 0 and raw 4916 gives about
// 0.15.
float axis(Sint16 v, float deadZone) {
  float a = static_cast<float>(v) / 32767.0f;
  if (std::abs(a) < deadZone) return 0.0f;
  return a;
}

}  // namespace

bool applySdlEvent(const SDL_Event& e, InputState& state, const SdlInputConfig& config) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      state.setKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; SDL's emulated mouse would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 p = windowToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y), config);
      if (e.type == SDL_MOUSEBUTTONDOWN) state.pointerDown(kMousePointerId, p);
      else state.pointerUp(kMousePointerId, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      state.pointerMove(kMousePointerId,
                        windowToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), config));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger coordinates are fractions of the window, so the drawable size alone turns them into
      // pixels.
      const Vec2 p{e.tfinger.x * config.drawableSize.x, e.tfinger.y * config.drawableSize.y};
      const int id = fingerPointerId(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) state.pointerDown(id, p);
      else if (e.type == SDL_FINGERUP) state.pointerUp(id, p);
      else state.pointerMove(id, p);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (!name) return false;
      state.setPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = axis(e.caxis.value, config.stickDeadZone);
      switch (e.caxis.axis) {
        // An event carries one axis only, so the other is read back from the state to keep it
        // unchanged.
        case SDL_CONTROLLER_AXIS_LEFTX: state.setStick({v, state.padStickY()}); return true;
        // SDL's y grows downward; the stick's up is forward.
        case SDL_CONTROLLER_AXIS_LEFTY: state.setStick({state.padStickX(), -v}); return true;
        // Triggers rest at 0 and reach 32767, so they count as pressed from raw 16384 upwards.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state.setPadButton("lefttrigger", v > 0.5f); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: state.setPadButton("righttrigger", v > 0.5f); return true;
        default: return false;
      }
    }
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus may not arrive here, and keys
      // would stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.releaseAll();
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool isSdlKeyName(std::string_view name) {
  // A string_view need not end in a null character, which SDL requires, hence the copy.
  return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

bool isSdlPadButtonName(std::string_view name) {
  const std::string n(name);
  if (n == "lefttrigger" || n == "righttrigger") return true;  // axes this file reads as buttons
  return SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace tw
