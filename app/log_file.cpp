/*
 * Rotates the numbered logs of earlier runs, then holds one open stdio stream that write appends a
 * flushed line to and the destructor closes.
 */
#include "app/log_file.h"

#include <system_error>

namespace tw::app {

Result<std::unique_ptr<LogFile>> LogFile::open(const std::filesystem::path& file, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return Failure{"create directory", file.parent_path().string() + ": " + ec.message()};
  auto numbered = [&](int n) { return fs::path(file.string() + "." + std::to_string(n)); };
  // Oldest first, so each move lands on a name already cleared.
  fs::remove(numbered(keep), ec);
  // With keep 5, FILE.5 has just gone; FILE.4 becomes FILE.5 and so on down to FILE.1 becoming
  // FILE.2, which leaves FILE.1 free for the last run.
  for (int n = keep - 1; n >= 1; --n)
    if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
  if (keep >= 1 && fs::exists(file, ec)) fs::rename(file, numbered(1), ec);
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return Failure{"open", file.string() + " for writing"};
  return std::unique_ptr<LogFile>(new LogFile(f));
}

LogFile::~LogFile() { std::fclose(file_); }

void LogFile::write(const std::string& line) {
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace tw::app
