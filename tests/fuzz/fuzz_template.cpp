// Templates: arbitrary bytes registered as a template, then copied into a scene as a load does.
#include "runtime/core/json_text.h"
#include "tests/fuzz/fuzz_app.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int serial = 0;
  tw::app::GameApp& app = tw::fuzz::freshApp(1000);
  auto doc = tw::parseJsonText(tw::fuzz::text(data, size), "fuzz_template.json");
  if (!doc) return 0;
  const std::string name = "fuzz" + std::to_string(serial++);
  if (app.world().registerTemplate(name, *doc, "fuzz_template.json")) {
    const tw::Json scene = {{"objects", tw::Json::array({{{"name", "Copy"}, {"template", name}}})}};
    if (app.world().loadSceneFromJson("Fuzz", scene).ok()) app.runFrame();
  }
  return 0;
}
