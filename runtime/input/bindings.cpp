#include "runtime/input/bindings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/input/input_state.h"

namespace tw {
namespace {

using Json = nlohmann::json;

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
    out = {Binding::Kind::PressButton, s.substr(kPress.size())};
    if (out.target.empty()) return "\"press:\" needs a button path or name after it";
    return {};
  }
  if (!isActionName(s)) return "'" + s + "' is not an action name (letters, digits and _)";
  out = {Binding::Kind::Action, s};
  return {};
}

std::string readSection(const Json& doc, const char* section, const char* prefix, InputBindings& out) {
  if (!doc.contains(section)) return {};
  const Json& entries = doc[section];
  if (!entries.is_object()) return std::string(section) + ": expects an object of input name -> binding";
  for (const auto& [name, value] : entries.items()) {
    const std::string where = std::string(section) + "." + name;
    if (name.empty()) return where + ": an input needs a name";
    Binding b;
    if (std::string err = readBinding(value, b); !err.empty()) return where + ": " + err;
    const std::string input = prefix + lowerCase(name);
    if (!out.inputs.emplace(input, std::move(b)).second)
      return where + ": bound twice (names are case-insensitive)";
  }
  return {};
}

}  // namespace

const Binding* InputBindings::find(std::string_view input) const {
  auto it = inputs.find(input);
  return it == inputs.end() ? nullptr : &it->second;
}

BindingsLoad parseBindings(std::string_view json, const std::string& source) {
  const Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return {std::nullopt, source + ": not valid JSON"};
  if (!doc.is_object()) return {std::nullopt, source + ": expects an object with \"keys\" and \"pad\""};
  for (const auto& [name, value] : doc.items())
    if (name != "keys" && name != "pad" && name != "invertStickPitch")
      return {std::nullopt, source + ": unknown entry '" + name + "' (expects keys, pad, invertStickPitch)"};
  InputBindings out;
  if (doc.contains("invertStickPitch")) {
    if (!doc["invertStickPitch"].is_boolean()) return {std::nullopt, source + ": invertStickPitch: expects true or false"};
    out.invertStickPitch = doc["invertStickPitch"].get<bool>();
  }
  if (std::string err = readSection(doc, "keys", "", out); !err.empty()) return {std::nullopt, source + ": " + err};
  if (std::string err = readSection(doc, "pad", "pad:", out); !err.empty()) return {std::nullopt, source + ": " + err};
  return {std::move(out), {}};
}

BindingsLoad loadBindings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot be opened"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {std::nullopt, file.string() + ": read failed"};
  return parseBindings(text.str(), file.string());
}

}  // namespace tw
