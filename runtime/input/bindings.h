#pragma once
// Which key or pad button does what, read from content/input/bindings.json:
//   { "invertStickPitch": false,
//     "keys": { "W": "gas", "Space": "handbrake", "Escape": "press:PauseButton" },
//     "pad":  { "a": "fire", "start": "press:/HUD/Pause" } }
// A value is an action name, or "press:" and a button (an object path from "/", or the name of
// a button object) that the input holds down like a finger and clicks when it lets go; several
// buttons separated by "|" mean the first of them a finger could press now.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace tw {

struct Binding {
  enum class Kind { Action, PressButton };
  Kind kind = Kind::Action;
  std::string target;  // the action, or the button's path or name
};

struct InputBindings {
  // By input name as InputState spells it: lower case, pad buttons as "pad:NAME".
  std::map<std::string, Binding, std::less<>> inputs;
  bool invertStickPitch = false;

  const Binding* find(std::string_view input) const;
};

struct LoadedBindings {
  InputBindings bindings;
  // Entries skipped because a name is unknown; the rest of the file still works.
  std::vector<std::string> warnings;
};
// The bindings, or the step that failed ("read", "parse", "check"), its detail naming the file
// and the entry ("keys.W: ...").
using BindingsLoad = Result<LoadedBindings>;

// What a bindings file may name. A check left empty accepts every name (tests, no device).
struct BindingNames {
  std::function<bool(std::string_view)> isKey;        // as the device spells keys ("W", "Left Ctrl")
  std::function<bool(std::string_view)> isPadButton;  // "a", "start", "lefttrigger", ...
  std::vector<std::string> actions = gameActions();

  // The actions the game reads.
  static std::vector<std::string> gameActions();
};

[[nodiscard]] BindingsLoad parseBindings(std::string_view json, const std::string& source,
                                         const BindingNames& names = {});
[[nodiscard]] BindingsLoad loadBindings(const std::filesystem::path& file, const BindingNames& names = {});

}  // namespace tw
