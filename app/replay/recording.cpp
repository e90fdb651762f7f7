#include "app/replay/recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace tw::app {
namespace {

// Shortest text that reads back to the same double.
std::string num(double v) {
  char buf[32];
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

bool parseNumber(std::istream& in, double& v) {
  std::string w;
  if (!(in >> w)) return false;
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  return end == w.c_str() + w.size() && std::isfinite(v);
}

template <class Int>
bool parseInt(std::string_view w, Int& v) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && p == w.data() + w.size();
}

std::string restOf(std::istream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

}  // namespace

std::string eventLine(const RecordedEvent& e) {
  using K = RecordedEvent::Kind;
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
  uint64_t at = UINT64_MAX;
  for (const RecordedEvent& e : r.events) {
    if (e.frame != at) out << "@" << (at = e.frame) << "\n";
    out << eventLine(e) << "\n";
  }
  out << "end " << r.endFrame << "\n";
}

std::string readRecording(std::istream& in, Recording& out) {
  out = Recording{};
  std::string line;
  std::size_t n = 0;
  auto fail = [&](const std::string& what) { return "recording line " + std::to_string(n) + ": " + what; };
  if (!std::getline(in, line) || !line.starts_with("treadwing-replay ")) {
    n = 1;
    return fail("not a treadwing recording (it starts with 'treadwing-replay VERSION')");
  }
  n = 1;
  if (!parseInt(std::string_view(line).substr(17), out.version)) return fail("bad version");
  if (out.version != kRecordingVersion)
    return fail("version " + std::to_string(out.version) + " is not the version this build plays (" +
                std::to_string(kRecordingVersion) + ")");
  uint64_t frame = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty()) continue;
    if (ended) return fail("text after 'end'");
    if (line[0] == '@') {
      uint64_t f = 0;
      if (!parseInt(std::string_view(line).substr(1), f) || f < frame) return fail("bad frame marker '" + line + "'");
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
      return (words >> id) && parseInt(std::string_view(id), e.id) && parseNumber(words, e.x) && parseNumber(words, e.y);
    };
    bool ok = true, isEvent = true;
    if (tag == "build") out.build = restOf(words), isEvent = false;
    else if (tag == "scene") out.scene = restOf(words), isEvent = false;
    else if (tag == "seed") ok = parseInt(restOf(words), out.seed), isEvent = false;
    else if (tag == "fps") ok = parseInt(restOf(words), out.fps) && out.fps >= 1 && out.fps <= 1000, isEvent = false;
    else if (tag == "end") ok = parseInt(restOf(words), out.endFrame) && out.endFrame >= frame, isEvent = false, ended = true;
    else if (tag == "pref") {
      std::string v;
      int32_t value = 0;
      ok = (words >> v) && parseInt(std::string_view(v), value);
      const std::string key = restOf(words);
      ok = ok && !key.empty();
      if (ok) out.prefs[key] = value;
      isEvent = false;
    } else if (tag == "c") {
      e.kind = K::Console;
      e.text = restOf(words);
      ok = !e.text.empty();
    } else if (tag == "k") {
      e.kind = K::Key;
      std::string d;
      ok = (words >> d) && (d == "0" || d == "1");
      e.id = d == "1";
      e.text = restOf(words);
      ok = ok && !e.text.empty();
    } else if (tag == "pd") ok = point(K::PointerDown);
    else if (tag == "pm") ok = point(K::PointerMove);
    else if (tag == "pu") ok = point(K::PointerUp);
    else if (tag == "s") e.kind = K::Stick, ok = parseNumber(words, e.x) && parseNumber(words, e.y);
    else if (tag == "t") e.kind = K::Tilt, ok = parseNumber(words, e.x);
    else if (tag == "v") e.kind = K::Viewport, ok = parseNumber(words, e.x) && parseNumber(words, e.y);
    else if (tag == "d") e.kind = K::FrameTime, ok = parseNumber(words, e.x) && e.x >= 0;
    else return fail("unknown entry '" + tag + "'");
    if (!ok) return fail("bad '" + tag + "' entry: " + line);
    if (isEvent) out.events.push_back(std::move(e));
  }
  if (!ended) return fail("the recording has no 'end' line (cut short?)");
  return {};
}

}  // namespace tw::app
