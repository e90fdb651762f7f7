#pragma once
// The outcome of a window, context, shader or file operation: done, or the step that failed
// ("create GL context", "compile shader 'scene'") and what the library said.
#include <string>

#include "runtime/core/result.h"

namespace tw {

using RenderStatus = Result<void>;

// How a render failure reads in the log and on the console: "create window failed: <SDL's text>".
inline std::string failedText(const Failure& f) { return f.step + " failed: " + f.detail; }

}  // namespace tw
