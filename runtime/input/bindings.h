#pragma once
// Which key or pad button does what, read from content/input/bindings.json:
//   { "invertStickPitch": false,
//     "keys": { "W": "gas", "Space": "handbrake", "Escape": "press:PauseButton" },
//     "pad":  { "a": "fire", "start": "press:/HUD/Pause" } }
// A value is an action name, or "press:" and a button (an object path from "/", or the name of
// a button object) that the input holds down like a finger and clicks when it lets go; several
// buttons separated by "|" mean the first of them a finger could press now.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

struct BindingsLoad {
  std::optional<InputBindings> bindings;
  std::string error;  // names the file and the entry ("keys.W: ...")
  bool ok() const { return bindings.has_value(); }
};

[[nodiscard]] BindingsLoad parseBindings(std::string_view json, const std::string& source);
[[nodiscard]] BindingsLoad loadBindings(const std::filesystem::path& file);

}  // namespace tw
