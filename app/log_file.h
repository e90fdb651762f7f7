#pragma once
// The run's log on disk, where a player finds it: FILE, with the last few runs' logs beside it
// as FILE.1 (the previous run) up to FILE.N. Lines are flushed as they are written, so a crash
// keeps everything up to it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/result.h"

namespace tw::app {

class LogFile {
 public:
  // Moves FILE to FILE.1 (and so on, dropping the oldest beyond `keep`), then starts FILE
  // afresh. Fails at "create directory" or "open" when the directory or file cannot be made.
  static Result<std::unique_ptr<LogFile>> open(const std::filesystem::path& file, int keep);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void write(const std::string& line);

 private:
  explicit LogFile(std::FILE* f) : file_(f) {}
  std::FILE* file_;
};

}  // namespace tw::app
