#pragma once
// One language's texts: a flat JSON object {"key": "text"} read and checked entry by entry.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace tw::loc {

// Ordered so that everything derived from a table (glyph lists, reports) is deterministic;
// std::less<> lets lookups take a string_view without building a string.
using LanguageTable = std::map<std::string, std::string, std::less<>>;

struct LoadedTable {
  LanguageTable table;                // the usable entries
  std::vector<std::string> problems;  // one line per skipped or doubtful entry, naming file and key
};
using TableLoad = Result<LoadedTable>;

// A file that cannot be read, is not JSON or is not an object is skipped whole: the failure, at
// the "read" or "parse" step, names the file. Inside an object, an entry whose value is not a
// non-empty string is skipped and reported, so the key falls back to English instead of showing
// a number or a blank label. A key written twice is reported and the later text kept, as a JSON
// reader would.
[[nodiscard]] TableLoad parseLanguageTable(std::string_view json, std::string_view sourceName);
[[nodiscard]] TableLoad loadLanguageTable(const std::filesystem::path& file);

}  // namespace tw::loc
