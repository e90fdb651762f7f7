// A --script file as the game reads it: the bytes on disk, read by the bounded reader, split into
// console lines. Checks that every line is within the limit, holds no line break, and that the
// lines put back together are the file (up to the first over-long line, where reading stops).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/console/console.h"
#include "runtime/core/bounded_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tw_fuzz_script_" + std::to_string(::getpid()) + ".tw");
  const std::string_view bytes = tw::fuzz::text(data, size);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A small limit, so that both sides of it are reached.
  const tw::Result<std::string> text = tw::readBoundedFile(file, {4096, "a console script"});
  if (!text) {
    if (size <= 4096 || text.failure().detail.find("too large") == std::string::npos) std::abort();
    return 0;
  }
  if (*text != bytes) std::abort();
  std::istringstream in(*text);
  std::string line, back;
  bool tooLong = false;
  while (tw::console::readConsoleLine(in, line, tooLong)) {
    if (line.size() > tw::console::kMaxLineBytes || line.find('\n') != std::string::npos) std::abort();
    back += line;
    if (tooLong) return 0;
    back += '\n';
  }
  // Only the last line may lack its line break.
  if (back != *text && back != *text + "\n") std::abort();
  return 0;
}
