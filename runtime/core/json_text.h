#pragma once
// Reading JSON content files so that every failure is one line naming the file and the place:
//   content/scenes/Main.json:12:7: not valid JSON (syntax error while parsing object ...)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

// Parses `text` (comments allowed when `comments`); on failure `error` is "SOURCE:LINE:COL: ...".
// `watch` sees each value as it is read (a key written twice is only visible there).
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, std::string& error,
                                            bool comments = true,
                                            const nlohmann::json::parser_callback_t& watch = nullptr);
// Reads (runtime/core/bounded_file.h: a regular file within the content limit) and parses it.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error, bool comments = true);

}  // namespace tw
