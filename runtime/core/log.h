#pragma once
// The run's log: lines kept for the console's `log` query, warnings and errors echoed to stderr
// when asked, and every line handed to a sink (the application's log file) when one is set.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Log {
 public:
  enum class Level { Info, Warning, Error };

  void info(std::string_view line) { write(Level::Info, line); }
  void warning(std::string_view line) { write(Level::Warning, line); }
  void error(std::string_view line) { write(Level::Error, line); }
  void write(Level level, std::string_view line);

  // Lines written since the last call.
  std::vector<std::string> drain();
  const std::vector<std::string>& pending() const { return lines_; }

  void setEcho(bool echo) { echo_ = echo; }
  using Sink = std::function<void(const std::string& line)>;
  void setSink(Sink sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  Sink sink_;
};

}  // namespace tw
