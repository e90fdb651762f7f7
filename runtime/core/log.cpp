#include "runtime/core/log.h"

#include <cstdio>

namespace tw {

void Log::write(Level level, std::string_view line) {
  std::string text;
  switch (level) {
    case Level::Info: break;
    case Level::Warning: text = "warning: "; break;
    case Level::Error: text = "error: "; break;
  }
  text.append(line);
  // The terminal is for what needs attention; the file and the console's `log` keep the rest.
  if (echo_ && level != Level::Info) std::fprintf(stderr, "%s\n", text.c_str());
  if (sink_) sink_(text);
  // Bounded so a chatty component cannot grow memory without limit in a long unattended run.
  if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
  lines_.push_back(std::move(text));
}

std::vector<std::string> Log::drain() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace tw
