// Templates: arbitrary bytes registered as a template, then copied into a scene as a load does.
#include "app/game_app.h"
#include "runtime/core/json_text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int serial = 0;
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
  auto doc = tw::parseJsonText(tw::fuzz::text(data, size), "fuzz_template.json", error);
  if (!doc) return 0;
  const std::string name = "fuzz" + std::to_string(serial++);
  if (tw::Object* root = world->registerTemplate(name, *doc, "fuzz_template.json", error)) {
    (void)root;
    const tw::Json scene = {{"objects", tw::Json::array({{{"name", "Copy"}, {"template", name}}})}};
    if (world->loadSceneFromJson("Fuzz", scene).empty()) app->runFrame();
  }
  return 0;
}
