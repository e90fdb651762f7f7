#pragma once
// One check for a broken promise between parts of the program: when `cond` is false it prints
// where, what was checked and `fix` (what the caller must do instead), then stops the process.
// It stays on in release builds: what it guards would otherwise corrupt the world quietly.
// Bad content and player input are reported as errors instead, never checked with this.
#include <string_view>

namespace tw {

[[noreturn]] void checkFailed(const char* file, int line, const char* condition, std::string_view fix);

}  // namespace tw

#define TW_ASSERT(cond, fix)                                                    \
  do {                                                                          \
    if (!(cond)) [[unlikely]]                                                   \
      ::tw::checkFailed(__FILE__, __LINE__, #cond, (fix));                      \
  } while (false)
