/*
 * Turns bindings JSON into a table from input name to an action or a button to press. Loading
 * reads the file and hands its text to the parser, which checks the top-level entries and then
 * runs both sections through one reader into the same table. Malformed entries and duplicates
 * refuse the whole file, while a name the given checks do not know costs only its own entry and
 * leaves a warning. Button targets are not looked up here.
 */
#include "runtime/input/bindings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "runtime/core/bounded_file.h"
#include "runtime/core/json_text.h"
#include "runtime/input/input_state.h"

namespace tw {
namespace {

using Json = nlohmann::json;

// The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8 text can be.
bool isActionName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Reads one entry's value; returns an error text, empty on success.
std::string readBinding(const Json& value, Binding& out) {
  if (!value.is_string()) return "expects a string (an action or \"press:BUTTON\")";
  const std::string s = value.get<std::string>();
  constexpr std::string_view kPress = "press:";
  if (s.starts_with(kPress)) {
    // "press:/HUD/Pause" leaves "/HUD/Pause" as the target. Alternatives separated by "|" stay in
    // one string, which keyTarget splits when the key goes down.
    out = {Binding::Kind::PressButton, s.substr(kPress.size())};
    if (out.target.empty()) return "\"press:\" needs a button path or name after it";
    return {};
  }
  if (!isActionName(s)) return "'" + s + "' is not an action name (letters, digits and _)";
  out = {Binding::Kind::Action, s};
  return {};
}

bool known(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string readSection(const Json& doc, const char* section, const char* prefix, const BindingNames& names,
                        InputBindings& out, std::vector<std::string>& warnings) {
  // A section left out binds nothing and is no error.
  if (!doc.contains(section)) return {};
  const Json& entries = doc[section];
  if (!entries.is_object()) return std::string(section) + ": expects an object of input name -> binding";
  const bool pad = std::string_view(prefix) == "pad:";
  const auto& isInput = pad ? names.isPadButton : names.isKey;
  for (const auto& [name, value] : entries.items()) {
    const std::string where = std::string(section) + "." + name;
    if (name.empty()) return where + ": an input needs a name";
    Binding b;
    if (std::string err = readBinding(value, b); !err.empty()) return where + ": " + err;
    // A misspelt name would bind nothing and say nothing: skip it out loud, keep the rest.
    if (isInput && !isInput(name)) {
      warnings.push_back(where + ": unknown " + (pad ? "pad button" : "key") + " name '" + name + "'; entry skipped");
      continue;
    }
    // An empty action list switches this check off, as an unset function does for input names.
    // Button targets pass through unchecked.
    if (b.kind == Binding::Kind::Action && !names.actions.empty() && !known(names.actions, b.target)) {
      warnings.push_back(where + ": unknown action '" + b.target + "'; entry skipped");
      continue;
    }
    // Lower case matches the names InputState puts in its key events, which find compares exactly.
    // The pad prefix keeps button "A" ("pad:a") apart from key "A" ("a").
    const std::string input = prefix + lowerCase(name);
    // "W" and "w" both become "w", so the second emplace inserts nothing and the file is refused.
    // Entries skipped above never get here and cannot count as duplicates.
    if (!out.inputs.emplace(input, std::move(b)).second)
      return where + ": bound twice (names are case-insensitive)";
  }
  return {};
}

}  // namespace

// The pointer refers into the map, so it must not be kept once the bindings are replaced.
const Binding* InputBindings::find(std::string_view input) const {
  auto it = inputs.find(input);
  return it == inputs.end() ? nullptr : &it->second;
}

std::vector<std::string> BindingNames::gameActions() {
  return {"gas",      "brake",    "left",       "right",     "handbrake",   "fire",
          "missiles", "stick_up", "stick_down", "stick_left", "stick_right"};
}

BindingsLoad parseBindings(std::string_view json, const std::string& source, const BindingNames& names) {
  const Result<Json> parsed = parseJsonText(json, source, /*comments=*/false);
  if (!parsed) return parsed.failure();
  const auto refused = [](std::string why) { return BindingsLoad::failed("check", std::move(why)); };
  const Json& doc = *parsed;
  if (!doc.is_object()) return refused(source + ": expects an object with \"keys\" and \"pad\"");
  // A misspelt section name would silently drop all its bindings, so it refuses the file instead
  // of warning.
  for (const auto& [name, value] : doc.items())
    if (name != "keys" && name != "pad" && name != "invertStickPitch")
      return refused(source + ": unknown entry '" + name + "' (expects keys, pad, invertStickPitch)");
  InputBindings out;
  std::vector<std::string> warnings;
  if (doc.contains("invertStickPitch")) {
    if (!doc["invertStickPitch"].is_boolean())
      return refused(source + ": invertStickPitch: expects true or false");
    out.invertStickPitch = doc["invertStickPitch"].get<bool>();
  }
  if (std::string err = readSection(doc, "keys", "", names, out, warnings); !err.empty())
    return refused(source + ": " + err);
  if (std::string err = readSection(doc, "pad", "pad:", names, out, warnings); !err.empty())
    return refused(source + ": " + err);
  // The section reader knows only "keys.W"; the source is put in front here, as for the errors.
  for (std::string& w : warnings) w = source + ": " + w;
  return LoadedBindings{std::move(out), std::move(warnings)};
}

BindingsLoad loadBindings(const std::filesystem::path& file, const BindingNames& names) {
  const Result<std::string> text = readBoundedFile(file, kContentFile);
  if (!text) return text.failure();
  return parseBindings(*text, file.string(), names);
}

}  // namespace tw
