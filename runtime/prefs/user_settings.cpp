#include "runtime/prefs/user_settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "runtime/core/atomic_file.h"
#include "runtime/core/bounded_file.h"
#include "runtime/core/json_text.h"
#include "runtime/prefs/damaged_files.h"

namespace tw::prefs {

using Json = nlohmann::json;

const std::vector<std::pair<int, int>>& standardResolutions() {
  static const std::vector<std::pair<int, int>> r = {{1024, 576}, {1280, 720}, {1366, 768}, {1600, 900},
                                                     {1920, 1080}, {1024, 768}, {1280, 960}, {1600, 1200}};
  return r;
}

const std::vector<int>& standardFrameCaps() {
  // Flight turn rates are tuned per frame at 60 frames a second, so no cap above it is offered.
  static const std::vector<int> caps = {60, 30};
  return caps;
}

namespace {

// At most `bytes` of `s`, cut at a character boundary, so a message stays one short, valid line.
std::string clipped(const std::string& s, std::size_t bytes = 40) {
  if (s.size() <= bytes) return s;
  while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
  return s.substr(0, bytes) + "...";
}

// A value as a message shows it: numbers, flags and short text as written, the rest by kind.
std::string shown(const Json& j) {
  if (j.is_string()) return Json(clipped(j.get_ref<const std::string&>())).dump();
  if (j.is_object()) return "an object";
  if (j.is_array()) return "an array";
  return j.dump();
}

// The entries this build reads; anything else in the file is reported and left out.
constexpr std::string_view kEntries[] = {"fullscreen", "width", "height", "windowX", "windowY", "frameCap",
                                         "vsync", "musicVolume", "effectsVolume", "invertStickPitch",
                                         "checkpointSymbols", "keys"};

// An entry's name in a message: a known one as it is, anything else quoted, short and escaped.
std::string entryName(const std::string& key) {
  if (std::find(std::begin(kEntries), std::end(kEntries), key) != std::end(kEntries)) return key;
  return Json(clipped(key)).dump();
}

// Key names and action names are short words; a longer one is not one of them.
constexpr std::size_t kMaxNameBytes = 63;

// Notices a key written twice, at the top and inside "keys": the finished object keeps only the
// last, so the parser's callback is the only place to see it.
struct DuplicateWatch {
  std::set<std::string> top, keys;
  std::string topKey;
  std::vector<std::string> twice;  // entry paths

  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start && depth == 1 && topKey == "keys") keys.clear();
    if (event != Json::parse_event_t::key || !parsed.is_string()) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    if (depth == 1) {
      topKey = key;
      if (!top.insert(key).second) twice.push_back(entryName(key));
    } else if (depth == 2 && topKey == "keys" && !keys.insert(key).second) {
      twice.push_back("keys." + Json(clipped(key)).dump());
    }
    return true;
  }
};

// A whole number in lo..hi. Non-negative numbers parse as unsigned, so 2^64 - 1 must not be read
// through a signed type, where it would pass as -1.
bool wholeIn(const Json& j, int64_t lo, int64_t hi) {
  if (j.is_number_unsigned())
    return hi >= 0 && j.get<uint64_t>() <= static_cast<uint64_t>(hi) && (lo <= 0 || j.get<uint64_t>() >= static_cast<uint64_t>(lo));
  return j.is_number_integer() && j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
}

struct Reader {
  const Json& doc;
  const std::string& source;
  std::vector<std::string>& problems;

  const Json* at(const char* key) const {
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
  }
  void problem(const std::string& entry, const std::string& expected, const Json& found) const {
    problems.push_back(source + ": " + entry + ": expects " + expected + ", found " + shown(found) +
                       "; the default is kept");
  }
  void flag(const char* key, bool& out) const {
    if (const Json* j = at(key)) {
      if (j->is_boolean()) out = j->get<bool>();
      else problem(key, "true or false", *j);
    }
  }
  // True when the entry is there and valid.
  bool integer(const char* key, int& out, int lo, int hi) const {
    const Json* j = at(key);
    if (!j) return false;
    if (wholeIn(*j, lo, hi)) {
      out = j->get<int>();
      return true;
    }
    problem(key, "a whole number in " + std::to_string(lo) + ".." + std::to_string(hi), *j);
    return false;
  }
  void fraction(const char* key, float& out) const {
    if (const Json* j = at(key)) {
      const double v = j->is_number() ? j->get<double>() : -1.0;
      if (std::isfinite(v) && v >= 0.0 && v <= 1.0) out = static_cast<float>(v);
      else problem(key, "a number in 0..1", *j);
    }
  }
};

}  // namespace

SettingsLoad parseSettings(const std::string& json, const std::string& source, const KeyNameCheck& isKey) {
  SettingsLoad out;
  // JSON text has no NUL byte; one means the file is damaged (or not text), whatever follows it.
  if (const std::size_t nul = json.find('\0'); nul != std::string::npos) {
    out.problems.push_back(source + ": byte " + std::to_string(nul + 1) +
                           " is a NUL byte, not JSON text; using the default settings");
    return out;
  }
  DuplicateWatch watch;
  const Result<Json> parsed = parseJsonText(json, source, /*comments=*/false, std::ref(watch));
  if (!parsed || !parsed->is_object()) {
    out.problems.push_back(
        (parsed ? source + ": expects an object of settings, found " + shown(*parsed) : parsed.failure().detail) +
        "; using the default settings");
    return out;
  }
  const Json& doc = *parsed;
  for (const std::string& entry : watch.twice)
    out.problems.push_back(source + ": " + entry + ": given more than once; the last is used");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (std::find(std::begin(kEntries), std::end(kEntries), it.key()) == std::end(kEntries))
      out.problems.push_back(source + ": " + entryName(it.key()) + ": not a setting; left out");

  UserSettings& s = out.settings;
  Reader r{doc, source, out.problems};
  r.flag("fullscreen", s.fullscreen);
  r.integer("width", s.width, 640, 7680);
  r.integer("height", s.height, 360, 4320);
  // The place needs both numbers; with either one missing or bad the desktop places the window.
  int x = 0, y = 0;
  const bool hasX = r.integer("windowX", x, -20000, 20000), hasY = r.integer("windowY", y, -20000, 20000);
  if (hasX && hasY) {
    s.windowX = x;
    s.windowY = y;
  } else if (hasX != hasY && (r.at("windowX") == nullptr || r.at("windowY") == nullptr)) {
    out.problems.push_back(source + ": " + (hasX ? "windowX" : "windowY") + ": given without " +
                           (hasX ? "windowY" : "windowX") + "; the desktop places the window");
  }
  if (const Json* cap = r.at("frameCap")) {
    const auto& caps = standardFrameCaps();
    if (wholeIn(*cap, 1, 1000) && std::find(caps.begin(), caps.end(), cap->get<int>()) != caps.end())
      s.frameCap = cap->get<int>();
    else
      r.problem("frameCap", "60 or 30", *cap);
  }
  r.flag("vsync", s.vsync);
  r.fraction("musicVolume", s.musicVolume);
  r.fraction("effectsVolume", s.effectsVolume);
  r.flag("invertStickPitch", s.invertStickPitch);
  r.flag("checkpointSymbols", s.checkpointSymbols);
  if (const Json* k = r.at("keys")) {
    if (!k->is_object()) {
      r.problem("keys", "an object of action to key name", *k);
    } else {
      for (auto it = k->begin(); it != k->end(); ++it) {
        const std::string entry = "keys." + Json(clipped(it.key())).dump();
        if (it.key().empty() || it.key().size() > kMaxNameBytes)
          out.problems.push_back(source + ": " + entry + ": expects an action name of 1 to 63 bytes; left out");
        else if (it.value().is_string() && !it.value().get_ref<const std::string&>().empty() &&
                 it.value().get_ref<const std::string&>().size() <= kMaxNameBytes && isKey &&
                 !isKey(it.value().get_ref<const std::string&>()))
          r.problem(entry, "the name of a key the keyboard has", it.value());
        else if (it.value().is_string() && !it.value().get_ref<const std::string&>().empty() &&
                 it.value().get_ref<const std::string&>().size() <= kMaxNameBytes)
          s.keys[it.key()] = it.value().get<std::string>();
        else
          r.problem(entry, "a key name of 1 to 63 bytes", it.value());
      }
    }
  }
  return out;
}

SettingsLoad loadSettings(const std::filesystem::path& file, const KeyNameCheck& isKey) {
  // No file is the first run on this machine: the defaults, and nothing to say.
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  const Result<std::string> text = readBoundedFile(file, {kMaxSettingsFileBytes, "a settings file"});
  if (!text) {
    SettingsLoad out;
    out.problems.push_back(text.failure().detail + "; using the default settings");
    return out;
  }
  return parseSettings(*text, file.string(), isKey);
}

std::string settingsToJson(const UserSettings& s) {
  Json j = {{"fullscreen", s.fullscreen},   {"width", s.width},
            {"height", s.height},           {"frameCap", s.frameCap},
            {"vsync", s.vsync},             {"musicVolume", s.musicVolume},
            {"effectsVolume", s.effectsVolume}, {"invertStickPitch", s.invertStickPitch},
            {"checkpointSymbols", s.checkpointSymbols}, {"keys", s.keys}};
  if (s.windowX && s.windowY) {
    j["windowX"] = *s.windowX;
    j["windowY"] = *s.windowY;
  }
  return j.dump(2) + "\n";
}

SettingsService::SettingsService(UserSettings initial, std::filesystem::path file, bool fileHadProblems)
    : settings_(std::move(initial)), file_(std::move(file)), keepFile_(fileHadProblems) {}

Result<void> SettingsService::save() {
  std::error_code dirError;
  std::filesystem::create_directories(file_.parent_path(), dirError);  // first save on this machine
  const Result<void> replaced = replaceFileAtomically(file_, settingsToJson(settings_));
  unsaved_ = !replaced.ok();
  if (!replaced) return Result<void>::failed(replaced.failure().step, "settings not saved: " + replaced.failure().detail);
  return {};
}

Result<void> SettingsService::retryUnsaved() { return unsaved_ && !keepFile_ ? save() : Result<void>(); }

Result<void> SettingsService::set(const UserSettings& s, Change why) {
  settings_ = s;
  Result<void> saved;
  if (keepFile_ && why == Change::Player && !file_.empty()) {
    // The file as the player left it is kept before it is replaced; a name taken is never reused.
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
      const MoveAsideResult moved = moveDamagedAside(file_, std::chrono::system_clock::now());
      if (!moved.ok())
        saved = Result<void>::failed("keep the old file aside", "settings not saved: " + file_.string() +
                                                                    " could not be kept aside: " + moved.failure().detail);
    }
    if (saved) keepFile_ = false;
  }
  if (!file_.empty() && !keepFile_) saved = save();
  for (const Listener& l : listeners_) l(settings_);
  return saved;
}

}  // namespace tw::prefs
