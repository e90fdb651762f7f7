#include "kits/localization/language_table.h"

#include <set>

#include <nlohmann/json.hpp>

#include "runtime/core/bounded_file.h"

namespace tw::loc {
namespace {

std::string describeType(const nlohmann::json& value) {
  return std::string(value.type_name());
}

}  // namespace

TableLoad parseLanguageTable(std::string_view json, std::string_view sourceName) {
  LoadedTable out;
  const std::string source(sourceName);

  // The parser callback sees every top-level key as it is read, which is the only way to notice
  // a key written twice: the finished object keeps just one of them.
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> duplicates;
  auto watchKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
      const auto& key = parsed.get_ref<const std::string&>();
      if (!seen.insert(key).second) duplicates.push_back(key);
    }
    return true;
  };

  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json.begin(), json.end(), watchKeys);
  } catch (const nlohmann::json::exception& e) {
    // Not only parse_error: a number too large for a double (1e999) throws out_of_range.
    return TableLoad::failed("parse", source + ": " + e.what());
  }
  if (!doc.is_object())
    return TableLoad::failed("read", source + ": expected an object of key to text, found " + describeType(doc));

  for (const auto& key : duplicates)
    out.problems.push_back(source + ": key \"" + key + "\" appears more than once; the last text is used");

  for (const auto& [key, value] : doc.items()) {
    if (key.empty()) {
      out.problems.push_back(source + ": empty key skipped");
      continue;
    }
    if (!value.is_string()) {
      out.problems.push_back(source + ": key \"" + key + "\" has a " + describeType(value) +
                             " value, expected text; skipped");
      continue;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) {
      out.problems.push_back(source + ": key \"" + key + "\" has an empty text; skipped");
      continue;
    }
    out.table.emplace(key, text);
  }
  return TableLoad(std::move(out));
}

TableLoad loadLanguageTable(const std::filesystem::path& file) {
  const Result<std::string> bytes = readBoundedFile(file, kContentFile);
  if (!bytes) return bytes.failure();
  return parseLanguageTable(*bytes, file.string());
}

}  // namespace tw::loc
