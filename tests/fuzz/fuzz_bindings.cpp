// Bindings files: arbitrary bytes as content/input/bindings.json, with the device's name checks.
#include "runtime/input/bindings.h"
#include "runtime/input/sdl_input.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tw::BindingNames names = [] {
    tw::BindingNames n;
    n.isKey = tw::isSdlKeyName;
    n.isPadButton = tw::isSdlPadButtonName;
    return n;
  }();
  (void)tw::parseBindings(tw::fuzz::text(data, size), "fuzz.json", names);
  return 0;
}
