/*
 * Reports a failed check on stderr and aborts; the precision bounds `fix`, which need not be
 * null-terminated.
 */
#include "runtime/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace tw {

void checkFailed(const char* file, int line, const char* condition, std::string_view fix) {
  std::fprintf(stderr, "%s:%d: check failed: %s: %.*s\n", file, line, condition, static_cast<int>(fix.size()),
               fix.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tw
