/*
 * Parses JSON text and turns the library's exceptions into failed results that name the source.
 * Reading a file goes through the bounded reader first, and its failure is passed on unchanged, so
 * callers can tell a read step from a parse step.
 */
#include "runtime/core/json_text.h"

#include "runtime/core/bounded_file.h"

namespace tw {
namespace {

// "line:column" of a byte offset, both from 1.
std::string placeOf(std::string_view text, std::size_t byte) {
  // Columns count bytes, so a multi-byte character advances them more than once. In "{\n x",
  // offset 3 gives 2:2.
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// The library's message without its own prefix and position.
std::string reasonOf(const char* what) {
  std::string s = what;
  // The prefix is cut only when the text starts with it; other messages stay whole.
  if (const auto colon = s.find(": "); s.rfind("[json.exception", 0) == 0 && colon != std::string::npos) s.erase(0, colon + 2);
  return s;
}

}  // namespace

Result<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, bool comments,
                                     const nlohmann::json::parser_callback_t& watch) {
  const std::string step(kParseStep);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return Result<nlohmann::json>::failed(step, source + ": is empty (expects a JSON document)");
  // parse_error derives from the library's general exception, so it must be caught first or its
  // byte position would be lost. The `true` argument makes the parser throw at all.
  try {
    return nlohmann::json::parse(text.begin(), text.end(), watch, true, comments);
  } catch (const nlohmann::json::parse_error& e) {
    // The position is where the parser stopped: one past the offending byte.
    return Result<nlohmann::json>::failed(
        step, source + ":" + placeOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" + reasonOf(e.what()) + ")");
  } catch (const nlohmann::json::exception& e) {
    return Result<nlohmann::json>::failed(step, source + ": not valid JSON (" + reasonOf(e.what()) + ")");
  }
}

Result<nlohmann::json> readJsonFile(const std::filesystem::path& file, bool comments) {
  const Result<std::string> text = readBoundedFile(file, kContentFile);
  if (!text) return text.failure();
  return parseJsonText(*text, file.string(), comments);
}

}  // namespace tw
