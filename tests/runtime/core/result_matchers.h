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

// A failure at `step` whose detail contains `text`.
MATCHER_P2(FailedAt, step, text, "fails at step " + ::testing::PrintToString(step)) {
  return !arg.ok() && arg.failure().step == step && arg.failure().detail.find(text) != std::string::npos;
}

}  // namespace tw
