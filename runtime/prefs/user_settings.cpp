#include "runtime/prefs/user_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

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

struct Reader {
  const Json& doc;
  const std::string& source;
  std::vector<std::string>& problems;

  const Json* at(const char* key) const {
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
  }
  void flag(const char* key, bool& out) const {
    if (const Json* j = at(key)) {
      if (j->is_boolean()) out = j->get<bool>();
      else problems.push_back(source + ": " + key + ": expects true or false");
    }
  }
  void integer(const char* key, int& out, int lo, int hi) const {
    if (const Json* j = at(key)) {
      if (j->is_number_integer() && j->get<int64_t>() >= lo && j->get<int64_t>() <= hi) out = j->get<int>();
      else problems.push_back(source + ": " + key + ": expects a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
    }
  }
  void fraction(const char* key, float& out) const {
    if (const Json* j = at(key)) {
      const double v = j->is_number() ? j->get<double>() : -1.0;
      if (std::isfinite(v) && v >= 0.0 && v <= 1.0) out = static_cast<float>(v);
      else problems.push_back(source + ": " + key + ": expects a number in 0..1");
    }
  }
};

}  // namespace

SettingsLoad parseSettings(const std::string& json, const std::string& source) {
  SettingsLoad out;
  const Json doc = Json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    out.problems.push_back(source + ": not a JSON object; using the default settings");
    return out;
  }
  UserSettings& s = out.settings;
  Reader r{doc, source, out.problems};
  r.flag("fullscreen", s.fullscreen);
  r.integer("width", s.width, 640, 7680);
  r.integer("height", s.height, 360, 4320);
  int x = 0, y = 0;
  if (r.at("windowX") && r.at("windowY")) {
    r.integer("windowX", x, -20000, 20000);
    r.integer("windowY", y, -20000, 20000);
    s.windowX = x;
    s.windowY = y;
  }
  int cap = s.frameCap;
  r.integer("frameCap", cap, 0, 1000);
  bool known = false;
  for (int c : standardFrameCaps()) known |= c == cap;
  if (known) s.frameCap = cap;
  else out.problems.push_back(source + ": frameCap: expects 60 or 30");
  r.flag("vsync", s.vsync);
  r.fraction("musicVolume", s.musicVolume);
  r.fraction("effectsVolume", s.effectsVolume);
  r.flag("invertStickPitch", s.invertStickPitch);
  r.flag("checkpointSymbols", s.checkpointSymbols);
  if (const Json* k = r.at("keys")) {
    if (!k->is_object()) {
      out.problems.push_back(source + ": keys: expects {\"action\": \"key\"}");
    } else {
      for (auto it = k->begin(); it != k->end(); ++it) {
        if (it.value().is_string() && !it.value().get<std::string>().empty() && it.value().get<std::string>().size() < 64)
          s.keys[it.key()] = it.value().get<std::string>();
        else
          out.problems.push_back(source + ": keys." + it.key() + ": expects a key name");
      }
    }
  }
  return out;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return parseSettings(ss.str(), file.string());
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

SettingsService::SettingsService(UserSettings initial, std::filesystem::path file)
    : settings_(std::move(initial)), file_(std::move(file)) {}

std::string SettingsService::set(const UserSettings& s) {
  settings_ = s;
  std::string error;
  if (!file_.empty()) {
    const std::filesystem::path tmp = file_.string() + ".tmp";
    std::error_code dirError;
    std::filesystem::create_directories(file_.parent_path(), dirError);  // first save on this machine
    {
      std::ofstream out(tmp, std::ios::trunc);
      out << settingsToJson(settings_);
      if (!out.flush()) error = "settings could not be written to " + tmp.string();
    }
    std::error_code ec;
    if (error.empty()) std::filesystem::rename(tmp, file_, ec);
    if (ec) error = "settings could not be saved as " + file_.string() + ": " + ec.message();
  }
  for (const Listener& l : listeners_) l(settings_);
  return error;
}

}  // namespace tw::prefs
