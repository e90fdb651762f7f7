/*
 * Turns lines of text into commands and prints their results as JSON. A script line goes from
 * readConsoleLine through runScript to execute, which wraps executeLine with the before hook and
 * the observer, and render then writes the result. An expect line calls execute again for the
 * query inside it, and depth_ keeps the hooks to the outermost call. Commands must be in the table
 * before a line names them or wrap extends them.
 */
#include "app/console/console.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace tw::console {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits on white space; a double-quoted word may hold spaces.
std::vector<std::string> splitWords(std::string_view s) {
  // A quote opens a quoted word only at the start of a word: a"b stays one word with its quote,
  // while "a b"c gives two words, a b and c.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size()) break;
    std::string w;
    if (s[i] == '"') {
      ++i;
      while (i < s.size() && s[i] != '"') w += s[i++];
      // Steps over the closing quote. When the quote is never closed, i ends one past the size,
      // which the loop conditions accept.
      ++i;
    } else {
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) w += s[i++];
    }
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace

// Returns the raw text with its quotes, which the split words have lost. For the line /A B.c "x y"
// and n = 2 the result is "x y" still quoted, so it parses as a JSON string. With no text left it
// is empty.
std::string Args::restAfter(std::size_t n) const {
  // Walk past n words of `line` the way splitWords does.
  std::string_view s = line;
  std::size_t i = 0;
  for (std::size_t k = 0; k < n; ++k) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '"') {
      ++i;
      while (i < s.size() && s[i] != '"') ++i;
      ++i;
    } else {
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  // An unclosed quote can leave i beyond the end, where substr would throw, hence the test first.
  return std::string(trim(i < s.size() ? s.substr(i) : std::string_view()));
}

// Values are flat or nearly so; printing or comparing a deeply nested one recurses per level.
constexpr int kMaxValueDepth = 32;

// Counts open brackets outside strings without recursing, so the check itself is cheap on hostile
// depth. 32 levels pass and the 33rd opening bracket returns true.
static bool nestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxValueDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

Json parseValue(std::string_view text) {
  text = trim(text);
  // Text nested too deeply is kept as a plain string, so no deep Json is built from it.
  if (nestsTooDeep(text)) return Json(std::string(text));
  // The false argument makes a parse error give a discarded value instead of an exception: 3.5
  // becomes a number, while Main falls through to the string below.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return Json(std::string(text));
  return j;
}

bool valuesMatch(const Json& actual, const Json& expected) {
  if (actual.is_object() && actual.contains("hierarchy") && expected.is_boolean())
    return actual["hierarchy"] == expected;
  // Both sides are compared as doubles, so integer 2 matches 2.0, and 0.33333 matches 0.3333 but
  // 1.001 does not match 1.
  if (actual.is_number() && expected.is_number())
    return std::abs(actual.get<double>() - expected.get<double>()) <= 1e-4;
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!valuesMatch(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    // Equal sizes plus every expected key being present means that neither side has a key the
    // other lacks.
    if (actual.size() != expected.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !valuesMatch(actual[it.key()], it.value())) return false;
    return true;
  }
  return actual == expected;
}

void Console::add(std::string name, std::string usage, Command command) {
  commands_[std::move(name)] = Entry{std::move(usage), std::move(command)};
}

void Console::wrap(std::string_view name, std::function<Result(Context&, const Args&, const Command&)> wrapper) {
  // An unknown name is left alone without an error, so the wrapper is lost if wrap runs before
  // add.
  auto it = commands_.find(name);
  if (it == commands_.end()) return;
  // The old command moves into the new closure. Wrapping twice therefore nests, with the latest
  // wrapper running first.
  Command inner = std::move(it->second.run);
  it->second.run = [inner = std::move(inner), wrapper = std::move(wrapper)](Context& c, const Args& a) {
    return wrapper(c, a, inner);
  };
}

std::string Console::help() const {
  std::string s;
  for (const auto& [name, e] : commands_) s += "  " + e.usage + "\n";
  return s;
}

std::optional<Result> Console::execute(std::string_view raw) {
  // Read before the command runs, since the command may advance frames.
  const uint64_t startFrame = context_.world.time().frame;
  if (depth_ == 0 && beforeCommand_) beforeCommand_(startFrame);
  ++depth_;
  std::optional<Result> r = executeLine(raw);
  --depth_;
  // Blank and comment lines give no result and are not observed, though the before hook has
  // already run for them.
  if (r && depth_ == 0 && observer_) observer_(trim(raw), startFrame, *r);
  return r;
}

std::optional<Result> Console::executeLine(std::string_view raw) {
  std::string_view line = trim(raw);
  if (line.empty() || line.front() == '#') return std::nullopt;

  if (line.starts_with("expect ") || line == "expect") {
    const std::string_view body = trim(line.substr(6));
    // The last separator counts, so the query may itself contain " == " but the expected value may
    // not.
    const auto sep = body.rfind(" == ");
    if (sep == std::string_view::npos) return Result::fail("expect needs 'COMMAND ... == VALUE'");
    std::optional<Result> r = execute(body.substr(0, sep));
    if (!r) return Result::fail("expect needs a query before '=='");
    if (!r->ok) return r;
    if (!r->value) return Result::fail("expect: '" + std::string(trim(body.substr(0, sep))) + "' is not a query");
    const Json expected = parseValue(body.substr(sep + 4));
    // A line is any bytes: show invalid UTF-8 replaced instead of throwing out of the console.
    const auto show = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
    if (!valuesMatch(*r->value, expected))
      return Result::fail("expected " + show(expected) + " but got " + show(*r->value) + " from '" +
                          std::string(trim(body.substr(0, sep))) + "'");
    // Reports the value that was read, which may differ from the expected number within the
    // tolerance.
    return Result::query(*r->value);
  }

  const auto space = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, space);
  auto it = commands_.find(name);
  if (it == commands_.end()) return Result::fail("unknown command '" + std::string(name) + "'");
  Args args;
  args.line = space == std::string_view::npos ? std::string() : std::string(trim(line.substr(space)));
  args.words = splitWords(args.line);
  try {
    return it->second.run(context_, args);
  } catch (const std::exception& e) {
    return Result::fail(std::string(name) + ": " + e.what());
  }
}

std::string Console::render(const Result& r, std::optional<std::size_t> line) {
  // The ordered type keeps the keys in the order they are set here, where plain Json would sort
  // them.
  nlohmann::ordered_json j;
  j["ok"] = r.ok;
  if (r.ok && r.value) j["value"] = *r.value;
  if (!r.ok) {
    j["error"] = r.error;
    if (line) j["line"] = *line;
  }
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool readConsoleLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a line break still counts as a line; only an empty remainder ends the
      // input.
      return !line.empty();
    }
    if (c == '\n') return true;
    // Tested after the line break, so a line of exactly kMaxLineBytes followed by a break is
    // accepted.
    if (line.size() == kMaxLineBytes) return tooLong = true;
    line.push_back(static_cast<char>(c));
  }
}

int Console::runScript(std::istream& in, std::ostream& out, std::ostream& diagnostics, std::string_view scriptName) {
  int exitCode = 0;
  std::string text;
  std::size_t lineNo = 0;
  bool tooLong = false;
  while (!quit_ && !context_.world.quitRequested() && readConsoleLine(in, text, tooLong)) {
    // Blank and comment lines count too, so reported numbers match the script's own lines.
    ++lineNo;
    if (tooLong) {
      // Endless input (a link to /dev/zero, a stuck pipe) must not fill the memory: stop here.
      diagnostics << scriptName << ":" << lineNo << ": line longer than " << kMaxLineBytes
                  << " bytes (no line break); the rest is not read\n";
      return 2;
    }
    std::optional<Result> r = execute(text);
    if (!r) continue;
    // Flushes each result, so a program reading through a pipe sees it before the next command
    // runs.
    out << render(*r, lineNo) << std::endl;
    if (!r->ok) {
      // A failure does not stop the script; later successes leave the code at 1.
      exitCode = 1;
      diagnostics << scriptName << ":" << lineNo << ": " << r->error << "\n";
    }
  }
  return exitCode;
}

}  // namespace tw::console
