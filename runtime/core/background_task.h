#pragma once
// Work started on a worker thread, with its result (or exception) in a future. A build without
// threads (the browser build unless it is served cross-origin isolated) does the work at once and
// hands back a future that is already ready, so callers that poll it run unchanged.
#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace tw {

template <class F>
std::future<std::invoke_result_t<std::decay_t<F>>> startBackgroundTask(F&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  using Result = std::invoke_result_t<std::decay_t<F>>;
  std::promise<Result> done;
  try {
    if constexpr (std::is_void_v<Result>) {
      work();
      done.set_value();
    } else {
      done.set_value(work());
    }
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<F>(work));
#endif
}

}  // namespace tw
