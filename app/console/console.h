#pragma once
// The automation console: one command per line, one JSON object printed per command.
//   {"ok":true,"value":...}  a query        {"ok":true}  an action
//   {"ok":false,"error":"...","line":N}     a failure (the script then exits 1)
// Modules add their commands to the table (see addCoreCommands and the other add*Commands).
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/world.h"

namespace tw::console {

using Json = nlohmann::json;

struct Result {
  bool ok = true;
  std::optional<Json> value;  // present for queries
  std::string error;

  static Result action() { return {}; }
  static Result query(Json v) { return {true, std::move(v), {}}; }
  static Result fail(std::string e) { return {false, std::nullopt, std::move(e)}; }
};

// The words of a command line after its name, with the untouched rest for values.
struct Args {
  std::vector<std::string> words;
  std::string line;  // everything after the command name
  std::size_t size() const { return words.size(); }
  const std::string& operator[](std::size_t i) const { return words[i]; }
  // The text after the first n words, trimmed.
  std::string restAfter(std::size_t n) const;
};

class Console;

// What commands may touch: the world and how frames are run.
struct Context {
  World& world;
  double frameSeconds = 1.0 / 60.0;
  // Runs one frame (the app's loop: window, renderer, and the world).
  std::function<void()> runFrame;
};

using Command = std::function<Result(Context&, const Args&)>;

// The longest console line read: far more than any command needs, little enough that endless
// input without a line break is refused instead of read into memory.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// Reads one line without its line break into `line`; false at the end of the input. `tooLong`:
// the line was cut at kMaxLineBytes (the rest of it is not read).
bool readConsoleLine(std::istream& in, std::string& line, bool& tooLong);

class Console {
 public:
  explicit Console(Context context) : context_(std::move(context)) {}

  void add(std::string name, std::string usage, Command command);
  // Extends a command another module added: `wrapper` runs instead and may call the original.
  void wrap(std::string_view name, std::function<Result(Context&, const Args&, const Command&)> wrapper);
  bool has(std::string_view name) const { return commands_.count(std::string(name)) != 0; }

  // Runs one line; empty lines and comments give nullopt.
  std::optional<Result> execute(std::string_view line);
  // Sees every top-level command with the frame it began on and its result, after it ran
  // (a recording keeps the actions; commands an `expect` runs inside are not reported).
  using Observer = std::function<void(std::string_view line, uint64_t startFrame, const Result&)>;
  // `before` runs first, with the frame (device input a command's own apply would take).
  void setObserver(Observer observer, std::function<void(uint64_t frame)> before = {}) {
    observer_ = std::move(observer);
    beforeCommand_ = std::move(before);
  }
  // Runs a script, printing one JSON line per command; returns the exit code (1 if any failed).
  // A line longer than kMaxLineBytes stops the script with exit code 2 and a message naming it.
  int runScript(std::istream& in, std::ostream& out, std::ostream& diagnostics, std::string_view scriptName);

  Context& context() { return context_; }
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  std::string help() const;

  static std::string render(const Result& r, std::optional<std::size_t> line = {});

 private:
  struct Entry {
    std::string usage;
    Command run;
  };
  Context context_;
  std::optional<Result> executeLine(std::string_view line);
  std::map<std::string, Entry, std::less<>> commands_;
  Observer observer_;
  std::function<void(uint64_t)> beforeCommand_;
  int depth_ = 0;
  bool quit_ = false;
};

// Compares a query's value with an expected value: numbers within 1e-4, strings exactly,
// arrays element by element; an `active` pair is compared through its hierarchy flag.
bool valuesMatch(const Json& actual, const Json& expected);
// Parses a value written in a command: JSON when it parses, else the bare text as a string.
Json parseValue(std::string_view text);

void addCoreCommands(Console& console);
void addAudioCommands(Console& console);
void addPhysicsCommands(Console& console);
void addPerfCommands(Console& console);  // the frame budget
void addUiCommands(Console& console);  // buttons, stick, keys, tilt, HUD texts and images
void addCombatCommands(Console& console);  // distances, counts of a tag or name, the object pools
void addDeviceCommands(Console& console);  // network reachability
// `hash`: the state hash of the world now, as 16 hex digits.
void addHashCommands(Console& console, std::function<std::string()> stateHash);
void addUrlCommands(Console& console);  // pages the URL opener opened
void addAdsCommands(Console& console);  // the offline ad network

}  // namespace tw::console
