#pragma once
// The run's log: lines kept for the console's `log` query and echoed to stderr when asked.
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

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace tw
