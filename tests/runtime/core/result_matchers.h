#pragma once
// Reads a Result in a test as one line that says why it failed:
//   ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
#include <gmock/gmock.h>

#include <ostream>

#include "runtime/core/result.h"

namespace tw {

template <class T>
void PrintTo(const Result<T>& r, std::ostream* os) {
  *os << (r.ok() ? std::string("ok") : "failed: " + r.failure().message());
}

MATCHER(Succeeded, "succeeds") { return arg.ok(); }

}  // namespace tw
