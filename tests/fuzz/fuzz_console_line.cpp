// Console lines against a loaded scene: each input is a few lines run in order.
#include <sstream>

#include "app/game_app.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Commands that only take time (many frames) or leave the process (files, quit) are not what
// this target looks for; every other command runs as typed.
bool skipped(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.starts_with("expect")) line.remove_prefix(6);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  for (std::string_view slow : {"frames", "wait", "screenshot", "quit", "load"})
    if (line.starts_with(slow)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tw::app::GameApp* app = [] {
    tw::app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = "Demo";
    auto* a = new tw::app::GameApp(o);
    (void)a->world().loadSceneNow("Demo");
    return a;
  }();
  std::istringstream in{std::string(tw::fuzz::text(data, size))};
  std::string line;
  int lines = 0;
  while (std::getline(in, line) && lines++ < 8)
    if (!skipped(line)) (void)app->console().execute(line);
  // Keep the world from drifting between inputs: one fresh copy of the scene now and then.
  static int runs = 0;
  if (++runs % 500 == 0) (void)app->world().loadSceneNow("Demo");
  (void)app->world().log().drain();
  return 0;
}
