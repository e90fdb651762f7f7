#pragma once
// Writes a recording as the run goes (see recording.h for the format): the app hands it each
// frame's input before the frame runs, every console command after it ran, and every
// preference the run reads for the first time.
#include <cstdint>
#include <ostream>
#include <string_view>

#include "app/console/console.h"
#include "app/replay/recording.h"
#include "runtime/input/input_state.h"

namespace tw::app {

class Recorder {
 public:
  // Writes the header at once; `header`'s events and prefs are ignored.
  Recorder(std::ostream& out, const Recording& header);

  void pref(std::string_view key, int32_t value);
  // What the devices wrote and nothing has applied yet, and the screen size: before each frame
  // and before each console command (a command that writes input applies it at once).
  void captureInput(uint64_t frame, const InputState& input, Vec2 viewport);
  // The duration of the frame about to run, kept when it is not one frame of the clock.
  void frameTime(uint64_t frame, double seconds, double frameSeconds);
  // A console command; only actions are kept (queries change nothing, and the frames a
  // command runs are counted by the frame markers).
  void console(uint64_t frame, std::string_view line, const console::Result& result, const InputState* input);
  void finish(uint64_t frame);
  bool finished() const { return finished_; }

 private:
  void write(const RecordedEvent& e);

  std::ostream& out_;
  uint64_t markedFrame_ = UINT64_MAX;
  Vec2 stick_{0.0f}, viewport_{0.0f};
  float tilt_ = 0.0f;
  bool finished_ = false;
};

}  // namespace tw::app
