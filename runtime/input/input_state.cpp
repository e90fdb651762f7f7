/*
 * Holds the current state of keys, pointers, stick, tilt and actions, and queues key and pointer
 * changes until they are taken. Device calls update the held state and the queue together; actions
 * change only through their own press and release calls. Stick and steering are worked out on each
 * read, with a touch value replacing the other sources.
 */
#include "runtime/input/input_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace tw {
namespace {

// A push of (3, 4) has length 5 and becomes (0.6, 0.8); shorter ones keep their strength. NaN or
// infinity gives the centre, since dividing could not repair it.
Vec2 clampUnit(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2{0.0f};
  const float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}

}  // namespace

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void InputState::setKey(std::string_view name, bool down) {
  std::string key = lowerCase(name);
  if (key.empty()) return;
  const bool held = keys_.count(key) != 0;
  if (held == down) return;
  if (down) keys_.insert(key);
  else keys_.erase(key);
  // The name is moved out last, because the set needed it just above.
  keyEvents_.push_back({std::move(key), down});
}

void InputState::pointerDown(int id, Vec2 screen) {
  pointers_[id] = screen;
  pointerEvents_.push_back({PointerEvent::Kind::Down, id, screen});
}

void InputState::pointerMove(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;  // a hovering mouse presses nothing
  it->second = screen;
  pointerEvents_.push_back({PointerEvent::Kind::Move, id, screen});
}

void InputState::pointerUp(int id, Vec2 screen) {
  if (pointers_.erase(id) == 0) return;
  pointerEvents_.push_back({PointerEvent::Kind::Up, id, screen});
}

void InputState::setStick(Vec2 v) { padStick_ = clampUnit(v); }

// NaN is tested first because clamp would let it through.
void InputState::setTilt(float x) { tilt_ = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f); }

void InputState::releaseAll() {
  // Loops over a copy, since setKey erases from the set. Going through setKey queues the lifts
  // that later release the bound actions.
  const auto keys = keys_;
  for (const std::string& k : keys) setKey(k, false);
  const auto pointers = pointers_;
  for (const auto& [id, at] : pointers) pointerUp(id, at);
  padStick_ = Vec2{0.0f};
}

// Two held keys bound to "gas" count 2; letting one go leaves 1 and the action stays held.
void InputState::pressAction(std::string_view action) {
  auto it = actions_.find(action);
  if (it == actions_.end()) actions_.emplace(std::string(action), 1);
  else ++it->second;
}

void InputState::releaseAction(std::string_view action) {
  auto it = actions_.find(action);
  if (it == actions_.end()) return;
  // Erasing at zero lets action() test for presence alone.
  if (--it->second <= 0) actions_.erase(it);
}

std::vector<PointerEvent> InputState::takePointerEvents() { return std::exchange(pointerEvents_, {}); }
std::vector<KeyEvent> InputState::takeKeyEvents() { return std::exchange(keyEvents_, {}); }

bool InputState::keyHeld(std::string_view name) const { return keys_.count(lowerCase(name)) != 0; }

bool InputState::action(std::string_view name) const { return actions_.find(name) != actions_.end(); }

Vec2 InputState::stick() const {
  if (touchStick_) return clampUnit(*touchStick_);
  const Vec2 keys{(action("stick_right") ? 1.0f : 0.0f) - (action("stick_left") ? 1.0f : 0.0f),
                  (action("stick_up") ? 1.0f : 0.0f) - (action("stick_down") ? 1.0f : 0.0f)};
  // Pad and keys add up, so pad right plus "stick_up" gives (1, 1), scaled to about (0.71, 0.71).
  return clampUnit(padStick_ + keys);
}

Vec2 InputState::flightStick() const {
  Vec2 s = stick();
  if (invertStickPitch) s.y = -s.y;
  return s;
}

float InputState::steer() const {
  if (touchSteer_) return std::clamp(*touchSteer_, -1.0f, 1.0f);
  return (action("right") ? 1.0f : 0.0f) - (action("left") ? 1.0f : 0.0f);
}

}  // namespace tw
