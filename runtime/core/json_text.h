#pragma once
// Reading JSON content files so that every failure is one line naming the file and the place:
//   content/scenes/Main.json:12:7: not valid JSON (syntax error while parsing object ...)
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/core/bounded_file.h"
#include "runtime/core/result.h"

namespace tw {

// The steps a failure names (kReadStep from bounded_file.h).
inline constexpr std::string_view kParseStep = "parse";

// Parses `text` (comments allowed when `comments`); a failure is the parse step, its detail
// "SOURCE:LINE:COL: ...". `watch` sees each value as it is read (a key written twice is only
// visible there).
Result<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, bool comments = true,
                                     const nlohmann::json::parser_callback_t& watch = nullptr);
// Reads (runtime/core/bounded_file.h: a regular file within the content limit) and parses it;
// a refused or unreadable file is the read step, its detail naming the file.
Result<nlohmann::json> readJsonFile(const std::filesystem::path& file, bool comments = true);

}  // namespace tw
