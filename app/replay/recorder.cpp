#include "app/replay/recorder.h"

namespace tw::app {

Recorder::Recorder(std::ostream& out, const Recording& header) : out_(out) {
  Recording h = header;
  h.events.clear();
  h.prefs.clear();
  out_ << "treadwing-replay " << kRecordingVersion << "\nbuild " << h.build << "\nscene " << h.scene << "\nseed "
       << h.seed << "\nfps " << h.fps << "\n";
  viewport_ = Vec2{-1.0f};  // the first frame writes the screen size
}

void Recorder::pref(std::string_view key, int32_t value) {
  if (!finished_) out_ << "pref " << value << " " << key << "\n";
}

void Recorder::write(const RecordedEvent& e) {
  if (finished_) return;
  if (e.frame != markedFrame_) out_ << "@" << (markedFrame_ = e.frame) << "\n";
  out_ << eventLine(e) << "\n";
}

void Recorder::captureInput(uint64_t frame, const InputState& input, Vec2 viewport) {
  using K = RecordedEvent::Kind;
  if (viewport != viewport_) {
    viewport_ = viewport;
    write({frame, K::Viewport, {}, 0, viewport.x, viewport.y});
  }
  for (const KeyEvent& k : input.pendingKeyEvents()) write({frame, K::Key, k.name, k.down ? 1 : 0, 0, 0});
  for (const PointerEvent& p : input.pendingPointerEvents()) {
    const K kind = p.kind == PointerEvent::Kind::Down ? K::PointerDown
                   : p.kind == PointerEvent::Kind::Move ? K::PointerMove
                                                        : K::PointerUp;
    write({frame, kind, {}, p.id, p.position.x, p.position.y});
  }
  const Vec2 stick{input.padStickX(), input.padStickY()};
  if (stick != stick_) {
    stick_ = stick;
    write({frame, K::Stick, {}, 0, stick.x, stick.y});
  }
  if (input.tilt() != tilt_) {
    tilt_ = input.tilt();
    write({frame, K::Tilt, {}, 0, tilt_, 0});
  }
}

void Recorder::frameTime(uint64_t frame, double seconds, double frameSeconds) {
  if (seconds != frameSeconds) write({frame, RecordedEvent::Kind::FrameTime, {}, 0, seconds, 0});
}

void Recorder::console(uint64_t frame, std::string_view line, const console::Result& result, const InputState* input) {
  // A failed action is kept: it may have done part of its work, and replayed it fails the same.
  if (result.value) return;
  if (!isRecordedCommand(line)) return;
  write({frame, RecordedEvent::Kind::Console, std::string(line), 0, 0, 0});
  // The command set the stick or tilt itself; replaying it does too, so it is not a device change.
  if (input) {
    stick_ = {input->padStickX(), input->padStickY()};
    tilt_ = input->tilt();
  }
}

void Recorder::finish(uint64_t frame) {
  if (finished_) return;
  out_ << "end " << frame << "\n";
  out_.flush();
  finished_ = true;
}

}  // namespace tw::app
