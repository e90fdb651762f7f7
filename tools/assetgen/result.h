#pragma once
// Outcome of a step that can fail (file IO, encoding). The error names the failing step so the
// command line can say exactly what went wrong.
#include <string>
#include <utility>

namespace tw::assetgen {

template <typename T>
struct [[nodiscard]] Result {
  T value{};
  std::string error;  // empty when the step succeeded

  [[nodiscard]] bool ok() const { return error.empty(); }
  static Result success(T v) { return Result{std::move(v), {}}; }
  static Result failure(std::string step) { return Result{T{}, std::move(step)}; }
};

struct Done {};
using Status = Result<Done>;

}  // namespace tw::assetgen
