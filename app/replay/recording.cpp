/*
 * Writes a recording as text and reads it back under strict checks. writeRecording puts out the
 * header and then the events in order, with eventLine giving the text of one event; readRecording
 * mirrors both, so a change to an entry's form has to be made on each side. The reader takes one
 * line at a time, picks a branch by the line's first word and lets the small parsers check that
 * the words are whole and in range. The first line that fails ends the read with a message, and
 * apart from empty lines nothing is skipped or repaired.
 */
#include "app/replay/recording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

namespace tw::app {
namespace {

// Shortest text that reads back to the same double.
std::string num(double v) {
  // A sign, 17 digits, a point and an exponent such as e-308 together stay under 32 characters.
  char buf[32];
  // Six digits are enough for 0.5, while 1.0 / 60 takes more; 17 digits bring back any finite
  // double, so the loop needs no fallback.
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// Lines of a recording are short; a longer one is not from a recorder, and reading it whole
// could take any amount of memory.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// More frames than any run records (about 190 days at 60 a second): a number like this is damage.
constexpr uint64_t kMaxFrame = 1'000'000'000;
// Pointer positions and screen sizes are pixels; this keeps them well inside a float.
constexpr double kMaxPixels = 1e6;

bool parseNumber(std::istream& in, double& v, double lo, double hi) {
  std::string w;
  if (!(in >> w)) return false;
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  // The end check refuses a word with something after its number, such as 1.5x. strtod also reads
  // inf and nan, which isfinite turns away, so a caller can pass HUGE_VAL as hi and still get a
  // finite number.
  return end == w.c_str() + w.size() && std::isfinite(v) && v >= lo && v <= hi;
}

template <class Int>
bool parseInt(std::string_view w, Int& v) {
  // from_chars skips no blanks and takes no plus sign; a number too big for Int shows in ec. A
  // trailing blank, as in "12 ", fails too, since p stops before it.
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && p == w.data() + w.size();
}

bool parseFrame(std::string_view w, uint64_t& v) { return parseInt(w, v) && v <= kMaxFrame; }

// Blanks in front are dropped, those at the end stay part of the text. With nothing left the
// result is empty.
std::string restOf(std::istream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

// Nothing but blanks is left.
bool atEnd(std::istream& in) {
  in >> std::ws;
  return in.peek() == std::char_traits<char>::eof();
}

// One line without its line break; false at the end of the input. `broken` says the line ended
// with one, `tooLong` that it was cut at kMaxLineBytes.
bool readLine(std::istream& in, std::string& line, bool& broken, bool& tooLong) {
  line.clear();
  broken = tooLong = false;
  // Taking bytes straight from the buffer lets the length limit stop in the middle of a line,
  // which std::getline would first read whole.
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf->sbumpc();
    // Text before the end of the input still counts as a line, with broken left false;
    // readRecording uses that to notice a cut 'end' line.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return broken = true;
    // A line of exactly kMaxLineBytes passes and the next byte sets tooLong. The rest of the line
    // stays unread, so a caller cannot go on to the next one.
    if (line.size() == kMaxLineBytes) return tooLong = true;
    line.push_back(static_cast<char>(c));
  }
}

// A word of a line as a message quotes it: short, on one line.
std::string quoted(std::string_view s) {
  std::string out = "'";
  for (char c : s.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return out + (s.size() > 40 ? "...'" : "'");
}

// Actions that leave the game as it was, or whose only effect is the frames they run or a file
// they write.
constexpr std::array<std::string_view, 7> kNotRecorded = {"frames", "wait", "quit", "screenshot", "help", "hash", "expect"};

}  // namespace

bool isRecordedCommand(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  // The first word alone decides: "  wait 5" gives the name "wait" and is left out. With no blank
  // after the name, find_first_of returns npos and substr takes the whole line.
  const std::string_view name = line.substr(0, line.find_first_of(" \t"));
  return std::find(kNotRecorded.begin(), kNotRecorded.end(), name) == kNotRecorded.end();
}

std::string eventLine(const RecordedEvent& e) {
  using K = RecordedEvent::Kind;
  // Text goes last and unescaped, so it may hold blanks but must not hold a line break.
  switch (e.kind) {
    case K::Console: return "c " + e.text;
    case K::Key: return std::string("k ") + (e.id ? "1 " : "0 ") + e.text;
    case K::PointerDown: return "pd " + std::to_string(e.id) + " " + num(e.x) + " " + num(e.y);
    case K::PointerMove: return "pm " + std::to_string(e.id) + " " + num(e.x) + " " + num(e.y);
    case K::PointerUp: return "pu " + std::to_string(e.id) + " " + num(e.x) + " " + num(e.y);
    case K::Stick: return "s " + num(e.x) + " " + num(e.y);
    case K::Tilt: return "t " + num(e.x);
    case K::Viewport: return "v " + num(e.x) + " " + num(e.y);
    case K::FrameTime: return "d " + num(e.x);
  }
  return {};
}

void writeRecording(std::ostream& out, const Recording& r) {
  out << "treadwing-replay " << r.version << "\nbuild " << r.build << "\nscene " << r.scene << "\nseed " << r.seed
      << "\nfps " << r.fps << "\n";
  for (const auto& [key, value] : r.prefs) out << "pref " << value << " " << key << "\n";
  // Starts at a number no run reaches, so that even a first event at frame 0 gets its marker.
  // Events at frames 0, 0 and 3 give @0, two lines, @3 and one line. They have to come in frame
  // order, because the reader refuses a marker lower than the last.
  uint64_t at = UINT64_MAX;
  for (const RecordedEvent& e : r.events) {
    if (e.frame != at) out << "@" << (at = e.frame) << "\n";
    out << eventLine(e) << "\n";
  }
  out << "end " << r.endFrame << "\n";
}

// The result is reset first and filled line by line, so after an error it holds only part of a
// recording.
std::string readRecording(std::istream& in, Recording& out) {
  out = Recording{};
  std::string line;
  std::size_t n = 1;
  bool broken = false, tooLong = false;
  auto fail = [&](const std::string& what) { return "recording line " + std::to_string(n) + ": " + what; };
  if (!readLine(in, line, broken, tooLong)) return fail("the file is empty (a recording starts with 'treadwing-replay VERSION')");
  if (!line.starts_with("treadwing-replay "))
    return fail("not a treadwing recording (it starts with 'treadwing-replay VERSION')");
  // 17 is the length of "treadwing-replay " with its blank.
  if (!parseInt(std::string_view(line).substr(17), out.version)) return fail("bad version " + quoted(line.substr(17)));
  if (out.version != kRecordingVersion)
    return fail("version " + std::to_string(out.version) + " is not the version this build plays (" +
                std::to_string(kRecordingVersion) + ")");
  // Entries before the first marker belong to frame 0.
  uint64_t frame = 0;
  bool ended = false;
  std::set<std::string> given;  // header entries and preference keys, each allowed once
  while (readLine(in, line, broken, tooLong)) {
    ++n;
    if (tooLong) return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
    if (line.empty()) continue;
    if (ended) return fail("text after 'end'");
    if (line[0] == '@') {
      uint64_t f = 0;
      // A marker equal to the last is accepted, a lower one is not. This keeps the events sorted
      // by frame, which playRecording relies on, as it can only run forward.
      if (!parseFrame(std::string_view(line).substr(1), f) || f < frame)
        return fail("bad frame marker " + quoted(line) + " (expects @FRAME, not before the last, at most " +
                    std::to_string(kMaxFrame) + ")");
      frame = f;
      continue;
    }
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    RecordedEvent e;
    e.frame = frame;
    using K = RecordedEvent::Kind;
    auto point = [&](K kind) {
      e.kind = kind;
      std::string id;
      return (words >> id) && parseInt(std::string_view(id), e.id) && parseNumber(words, e.x, -kMaxPixels, kMaxPixels) &&
             parseNumber(words, e.y, -kMaxPixels, kMaxPixels) && atEnd(words);
    };
    // Text is kept as bytes: key names and preference keys may come from a console line as typed.
    auto text = [&](std::string& into) {
      into = restOf(words);
      return !into.empty();
    };
    bool repeated = false;
    // insert reports false for a name already in the set; the comma expression then notes the
    // repeat, which selects the "given twice" message below, and yields false to fail the entry.
    auto once = [&](const std::string& what) { return given.insert(what).second || (repeated = true, false); };
    const char* expected = nullptr;
    bool ok = true, isEvent = true;
    if (tag == "build") {
      isEvent = false, expected = "'build' given once, then the build's name";
      out.build = restOf(words);
      ok = once(tag);
    } else if (tag == "scene") {
      isEvent = false, expected = "'scene' given once, then a scene name or nothing";
      out.scene = restOf(words);
      ok = once(tag);
    } else if (tag == "seed") {
      isEvent = false, expected = "'seed' given once, then a whole number";
      ok = once(tag) && parseInt(restOf(words), out.seed);
    } else if (tag == "fps") {
      isEvent = false, expected = "'fps' given once, then a whole number in 1..1000";
      ok = once(tag) && parseInt(restOf(words), out.fps) && out.fps >= 1 && out.fps <= 1000;
    } else if (tag == "end") {
      isEvent = false, ended = true, expected = "'end FRAME', not before the last frame marker";
      ok = parseFrame(restOf(words), out.endFrame) && out.endFrame >= frame;
      // A file cut inside its last number can still parse: "end 1200" may become "end 12". Only
      // the line break shows that the number is whole.
      if (ok && !broken) return fail("the 'end' line is cut short (no line break after it)");
      // At 60 frames a second this is 60 * 14400 = 864000 frames. The rate is final by now, since
      // no text may follow 'end', and without an 'fps' line it is the default 60.
      const uint64_t longest = static_cast<uint64_t>(out.fps) * kMaxRecordedSeconds;
      if (ok && out.endFrame > longest)
        return fail("the recording is too long: " + std::to_string(out.endFrame) + " frames at " +
                    std::to_string(out.fps) + " a second is more than the " + std::to_string(kMaxRecordedSeconds / 3600) +
                    " hours a recording may hold (" + std::to_string(longest) + " frames)");
    } else if (tag == "pref") {
      isEvent = false, expected = "'pref VALUE KEY' with a 32-bit whole number, each key once";
      std::string v, key;
      int32_t value = 0;
      // The "pref " prefix keeps a preference named "seed" apart from the header entry "seed" in
      // the shared set. The key is read last because it may hold blanks.
      ok = (words >> v) && parseInt(std::string_view(v), value) && text(key) && once("pref " + key);
      if (ok) out.prefs[key] = value;
    } else if (tag == "c") {
      e.kind = K::Console, expected = "'c' and a console action a recorder writes (no frames, wait, quit, "
                                     "screenshot, help, hash or expect)";
      e.text = restOf(words);  // any bytes, as typed: the console answers them
      ok = !e.text.empty() && isRecordedCommand(e.text);
    } else if (tag == "k") {
      e.kind = K::Key, expected = "'k 1|0 NAME'";
      std::string d;
      ok = (words >> d) && (d == "0" || d == "1");
      e.id = d == "1";
      ok = ok && text(e.text);
    } else if (tag == "pd" || tag == "pm" || tag == "pu") {
      expected = "'pd|pm|pu ID X Y', pixels within a million";
      ok = point(tag == "pd" ? K::PointerDown : tag == "pm" ? K::PointerMove : K::PointerUp);
    } else if (tag == "s") {
      e.kind = K::Stick, expected = "'s X Y' in -1..1";
      ok = parseNumber(words, e.x, -1, 1) && parseNumber(words, e.y, -1, 1) && atEnd(words);
    } else if (tag == "t") {
      e.kind = K::Tilt, expected = "'t X' in -1..1";
      ok = parseNumber(words, e.x, -1, 1) && atEnd(words);
    } else if (tag == "v") {
      e.kind = K::Viewport, expected = "'v W H', pixels within a million";
      ok = parseNumber(words, e.x, 0, kMaxPixels) && parseNumber(words, e.y, 0, kMaxPixels) && atEnd(words);
    } else if (tag == "d") {
      e.kind = K::FrameTime, expected = "'d SECONDS', zero or more";
      ok = parseNumber(words, e.x, 0, HUGE_VAL) && atEnd(words);
    } else {
      return fail("unknown entry " + quoted(tag));
    }
    // Each branch that gets here has set expected; an unknown tag has already returned.
    if (!ok)
      return fail((repeated ? "given twice: " : "bad '" + tag + "' entry: ") + quoted(line) + " (expects " + expected + ")");
    if (isEvent) out.events.push_back(std::move(e));
  }
  if (!ended) return fail("the recording has no 'end' line (cut short?)");
  return {};
}

}  // namespace tw::app
