#pragma once
// A recording of a run: what started it and, frame by frame, every input the devices gave and
// every console or UI action, so that playing it back on the same build plays the same game.
//
// The file is text, one line each, versioned by its first line:
//   treadwing-replay 1
//   build 0.1.0          the build that recorded it (another build may play differently)
//   scene Main           the start scene ("" none), the seed and the virtual clock's rate
//   seed 1
//   fps 60
//   pref VALUE KEY       a preference as it was first read (anywhere; all apply before the start)
//   @FRAME               what follows happens after FRAME frames, before the next one
//   c LINE               a console action (queries, frame counts, files: not recorded, not played)
//   k 1|0 NAME           a key or pad button down or up
//   pd|pm|pu ID X Y      a pointer pressed, moved, lifted (screen pixels)
//   s X Y                the pad stick
//   t X                  the device tilt
//   v W H                the UI's screen size
//   d SECONDS            the next frame's duration, when not one frame of the virtual clock
//   end FRAME            the run's last frame
// Only changes are written, so an idle minute costs nothing. A reader refuses anything else (an
// unknown or repeated entry, a number out of its range, words left over, a line over 64 KiB, a
// console action no recorder writes, a run longer than kMaxRecordedSeconds, a file cut short)
// with the line and what it expected; text is kept byte for byte.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::app {

inline constexpr int kRecordingVersion = 1;

struct RecordedEvent {
  enum class Kind { Console, Key, PointerDown, PointerMove, PointerUp, Stick, Tilt, Viewport, FrameTime };
  uint64_t frame = 0;
  Kind kind = Kind::Console;
  std::string text;  // the console line or the key name
  int id = 0;        // pointer id; 1/0 for a key down/up
  double x = 0, y = 0;

  bool operator==(const RecordedEvent&) const = default;
};

struct Recording {
  int version = kRecordingVersion;
  std::string build;
  std::string scene;
  uint64_t seed = 1;
  int fps = 60;
  std::map<std::string, int32_t> prefs;
  std::vector<RecordedEvent> events;
  uint64_t endFrame = 0;

  bool operator==(const Recording&) const = default;
};

// The longest run a recording may hold, in seconds of its virtual clock: far more than any play
// session, far less than the day a damaged or hand-made end frame would play for.
inline constexpr uint64_t kMaxRecordedSeconds = 4 * 3600;

// Whether a recorder writes this console action: it leaves out those that only take time, leave,
// write a file or check (frames, wait, quit, screenshot, help, hash, expect). A replay refuses
// a recording with any of them.
bool isRecordedCommand(std::string_view line);

// Reads a recording; returns an error naming the line, or "".
std::string readRecording(std::istream& in, Recording& out);
void writeRecording(std::ostream& out, const Recording& r);
// One event's line, without the frame marker.
std::string eventLine(const RecordedEvent& e);

}  // namespace tw::app
