#pragma once
// What the browser toolchain's C++ library (libc++ 13) lacks of C++20 and the game uses:
// std::bit_cast and std::to_chars for floating point. Included ahead of every file in the web
// build only; the desktop's library has both, and this header adds nothing there.
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace tw_compat {
// The shortest text that reads back as the same value, as the standard's to_chars gives; the
// printf family rounds correctly, so the first precision that round-trips is the shortest.
template <class F>
to_chars_result shortestFloat(char* first, char* last, F value, int maxDigits) {
  char buf[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (static_cast<F>(std::strtod(buf, nullptr)) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}
}  // namespace tw_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
  return tw_compat::shortestFloat(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tw_compat::shortestFloat(first, last, value, 17);
}

}  // namespace std
#endif
