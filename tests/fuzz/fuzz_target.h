#pragma once
// Each fuzz target defines LLVMFuzzerTestOneInput; built with libFuzzer (the `fuzz` preset) it
// explores, built with the normal compiler and replay_main.cpp it replays a corpus in ctest.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tw::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tw::fuzz
