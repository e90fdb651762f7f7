#pragma once
// The outcome of a window, context, shader or file operation: empty when it worked, else the
// step that failed and what the library said.
#include <string>

namespace tw {

struct [[nodiscard]] RenderStatus {
  std::string step;    // e.g. "create GL context", "compile shader 'scene'"; empty on success
  std::string detail;  // the library's own message

  static RenderStatus success() { return {}; }
  static RenderStatus failure(std::string step, std::string detail) { return {std::move(step), std::move(detail)}; }
  bool ok() const { return step.empty(); }
  std::string message() const { return ok() ? "ok" : step + " failed: " + detail; }
};

}  // namespace tw
