// Scene files: arbitrary bytes as a scene, through the same parse and build a load uses, then a
// frame of the built scene.
#include "runtime/core/json_text.h"
#include "tests/fuzz/fuzz_app.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::app::GameApp& app = tw::fuzz::freshApp(1000);
  if (auto doc = tw::parseJsonText(tw::fuzz::text(data, size), "fuzz.json"))
    if (app.world().loadSceneFromJson("Fuzz", *doc).ok()) app.runFrame();
  return 0;
}
