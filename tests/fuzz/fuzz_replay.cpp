// Recordings: arbitrary bytes as a --replay file. Whatever is read must write back to the same
// recording, and a short one in a small scene plays to its end.
#include <cstdlib>
#include <sstream>

#include "app/game_app.h"
#include "app/replay/recording.h"
#include "app/replay/replayer.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Console actions that only take time or leave the process are not what this target looks for
// (the console target covers the rest of the console).
bool quick(const tw::app::Recording& r) {
  if (r.endFrame > 120 || !(r.scene.empty() || r.scene == "Demo")) return false;
  for (const tw::app::RecordedEvent& e : r.events) {
    if (e.kind != tw::app::RecordedEvent::Kind::Console) continue;
    for (std::string_view slow : {"frames", "wait", "screenshot", "quit", "load", "autoplay"})
      if (std::string_view(e.text).find(slow) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in{std::string(tw::fuzz::text(data, size))};
  tw::app::Recording r;
  if (!tw::app::readRecording(in, r).empty()) return 0;
  std::stringstream written;
  tw::app::writeRecording(written, r);
  tw::app::Recording back;
  if (!tw::app::readRecording(written, back).empty() || !(back == r)) std::abort();
  if (!quick(r)) return 0;
  tw::app::GameApp app(tw::app::replayOptions(r));
  (void)tw::app::playRecording(app, r);
  return 0;
}
