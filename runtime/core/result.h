#pragma once
// The outcome of a step that can fail: a value, or the failure naming the step that failed and
// what went wrong there. Marked [[nodiscard]] so that no caller drops a failure unread.
//   Result<Json> doc = readJsonFile(file);
//   if (!doc) return log(doc.failure().message());   // "parse: content/x.json:3:9: ..."
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "runtime/core/check.h"

namespace tw {

struct Failure {
  std::string step;    // what was being done: "read", "parse", "open database", ...
  std::string detail;  // the one line a person reads to fix it; may be empty when the step says all
  std::string message() const { return detail.empty() ? step : step + ": " + detail; }
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: a value converts, like a return
  Result(Failure failure) : state_(std::move(failure)) {}
  static Result failed(std::string step, std::string detail) { return Failure{std::move(step), std::move(detail)}; }

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(checked()); }
  const T& value() const& { return std::get<0>(checked()); }
  T&& value() && { return std::get<0>(std::move(checked())); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Failure& failure() const {
    TW_ASSERT(!ok(), "Result::failure() read on a success: test ok() first");
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Failure>& checked() {
    TW_ASSERT(ok(), "Result::value() read on a failure (" + std::get<1>(state_).message() + "): test ok() first");
    return state_;
  }
  const std::variant<T, Failure>& checked() const { return const_cast<Result*>(this)->checked(); }

  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}
  static Result failed(std::string step, std::string detail) { return Failure{std::move(step), std::move(detail)}; }

  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }
  const Failure& failure() const {
    TW_ASSERT(!ok(), "Result::failure() read on a success: test ok() first");
    return *failure_;
  }

 private:
  std::optional<Failure> failure_;
};

}  // namespace tw
