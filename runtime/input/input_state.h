#pragma once
// What the player is doing with every device, in one plain value: devices (SDL, the console,
// tests) write it, behaviours read it, and nothing below the app touches a device library.
//
// Keys and pad buttons are held by name (case-insensitive; pad buttons are "pad:a",
// "pad:start"...). Pointers are mouse or touch points by id. Actions ("gas", "brake", "fire",
// "stick_up"...) are held while any key bound to them is held; the InputSystem applies bindings.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/math.h"

namespace tw {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int id = 0;
  Vec2 position{0.0f};  // screen pixels, y down
};

struct KeyEvent {
  std::string name;  // lower case
  bool down = false;
};

inline constexpr int kMousePointerId = -1;

class InputState {
 public:
  // ---- Written by devices ----
  // Records an event only when the held state changes (key repeat is not a new press).
  void setKey(std::string_view name, bool down);
  void setPadButton(std::string_view name, bool down) { setKey("pad:" + std::string(name), down); }
  void pointerDown(int id, Vec2 screen);
  void pointerMove(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen);
  // The stick of a pad or the console, x right and y up; clamped to the unit circle.
  void setStick(Vec2 v);
  float padStickX() const { return padStick_.x; }
  float padStickY() const { return padStick_.y; }
  // Sideways tilt of the device, clamped to [-1,1]; NaN reads as level.
  void setTilt(float x);
  // Lets go of every key and pointer (the window lost focus: nothing may stay stuck down).
  void releaseAll();

  // ---- Written by the InputSystem ----
  void pressAction(std::string_view action);
  void releaseAction(std::string_view action);
  void releaseAllActions() { actions_.clear(); }
  void setTouchStick(std::optional<Vec2> v) { touchStick_ = v; }
  void setTouchSteer(std::optional<float> s) { touchSteer_ = s; }
  bool invertStickPitch = false;
  std::vector<PointerEvent> takePointerEvents();
  std::vector<KeyEvent> takeKeyEvents();
  // What the devices wrote since the last apply, left in place (a recording reads it).
  const std::vector<PointerEvent>& pendingPointerEvents() const { return pointerEvents_; }
  const std::vector<KeyEvent>& pendingKeyEvents() const { return keyEvents_; }

  // ---- Read by behaviours ----
  bool keyHeld(std::string_view name) const;
  bool action(std::string_view name) const;
  // The stick as the player holds it (a finger on the on-screen stick wins over keys and pad).
  Vec2 stick() const;
  // The stick as a plane flies it: pitch inverted when the player asked for it.
  Vec2 flightStick() const;
  // Steering in [-1,1], right positive: the on-screen wheel, else the "left"/"right" actions.
  float steer() const;
  float tilt() const { return tilt_; }
  const std::map<int, Vec2>& pointers() const { return pointers_; }
  const std::set<std::string, std::less<>>& heldKeys() const { return keys_; }

 private:
  std::set<std::string, std::less<>> keys_;
  std::map<std::string, int, std::less<>> actions_;  // how many held inputs hold each action
  std::map<int, Vec2> pointers_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<KeyEvent> keyEvents_;
  Vec2 padStick_{0.0f};
  std::optional<Vec2> touchStick_;
  std::optional<float> touchSteer_;
  float tilt_ = 0.0f;
};

std::string lowerCase(std::string_view s);

}  // namespace tw
