// Scene files: arbitrary bytes as a scene, through the same parse and build a load uses.
#include "app/game_app.h"
#include "runtime/core/json_text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tw::app::GameApp* app = nullptr;
  static int runs = 0;
  // A fresh run now and then, so what earlier inputs left (templates, log lines) stays small.
  if (!app || ++runs % 1000 == 0) {
    delete app;
    tw::app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene.clear();
    app = new tw::app::GameApp(o);
  }
  tw::World* world = &app->world();
  std::string error;
  if (auto doc = tw::parseJsonText(tw::fuzz::text(data, size), "fuzz.json", error))
    if (world->loadSceneFromJson("Fuzz", *doc).empty()) app->runFrame();
  return 0;
}
