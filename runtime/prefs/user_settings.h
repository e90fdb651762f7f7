#pragma once
// The desktop player's settings (window, frame rate, volumes, stick, keys, symbols), kept in
// settings.json in the directory the app chooses (the XDG config directory), apart from the
// game's own preferences store: they belong to this machine and this player's hands, not to the
// game's progress.
//
// Every value is checked where it is read; a bad or missing entry takes its default, so a hand-
// edited file can never stop the game from starting. Each problem is one line naming the file,
// the entry and what was expected. The file carries no version: an entry this build does not know
// is reported and left out, so a newer build's file still gives what this one understands.
//
// A file that had problems is left exactly as it is until the player changes a setting (the
// window's place at exit is not such a change); that first save keeps the old file beside the
// new one as settings.json.damaged-<UTC>, so a hand edit with one typo is never lost. Writes go
// to a temporary file that then replaces the old one, so a crash mid-write leaves the previous
// settings.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace tw::prefs {

struct UserSettings {
  bool fullscreen = false;
  int width = 1280;  // window size in screen units, 640..7680 x 360..4320
  int height = 720;
  std::optional<int> windowX, windowY;  // last position; empty: let the desktop place it
  int frameCap = 60;                    // 60 or 30
  bool vsync = true;
  float musicVolume = 1.0f;    // 0..1
  float effectsVolume = 1.0f;  // 0..1
  bool invertStickPitch = false;
  bool checkpointSymbols = true;
  std::map<std::string, std::string> keys;  // action -> key name (lower case), over the defaults

  bool operator==(const UserSettings&) const = default;
};

// The resolutions the settings panel steps through.
const std::vector<std::pair<int, int>>& standardResolutions();
// The frame caps the panel steps through.
const std::vector<int>& standardFrameCaps();

struct SettingsLoad {
  UserSettings settings;
  std::vector<std::string> problems;  // each names the file and the entry
};
// Settings files are a few hundred bytes; anything this large is not one.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1u << 20;
// Whether a key name is one the keyboard has; unset: any name of 1 to 63 bytes.
using KeyNameCheck = std::function<bool(std::string_view)>;
[[nodiscard]] SettingsLoad parseSettings(const std::string& json, const std::string& source,
                                         const KeyNameCheck& isKey = nullptr);
[[nodiscard]] SettingsLoad loadSettings(const std::filesystem::path& file,
                                        const KeyNameCheck& isKey = nullptr);  // missing file: defaults
std::string settingsToJson(const UserSettings& s);

// The settings of a run, offered as a world service: the panel changes them, whoever applies
// them (window, sound, input) listens, and each change is saved at once.
class SettingsService {
 public:
  using Listener = std::function<void(const UserSettings&)>;

  // Who asked for a change: only the player's own changes may replace a file that had problems.
  enum class Change { Player, Automatic };

  // `file` empty: nothing is saved (tests, --memory-prefs). `fileHadProblems`: what `initial`
  // was read from is kept untouched until the player changes something.
  SettingsService(UserSettings initial, std::filesystem::path file, bool fileHadProblems = false);

  const UserSettings& get() const { return settings_; }
  // Stores, saves and tells every listener. A failed save's detail is the line to show
  // ("settings not saved: ..."); the settings still hold for this run.
  Result<void> set(const UserSettings& s, Change why = Change::Player);
  void addListener(Listener l) { listeners_.push_back(std::move(l)); }
  const std::filesystem::path& file() const { return file_; }
  // The last save failed (a full disk, a missing or read-only folder): what is in memory is newer.
  bool unsaved() const { return unsaved_; }
  // Saves again when the last save failed.
  Result<void> retryUnsaved();
  // Whether a window follows the display mode, resolution and VSync settings. A browser's canvas
  // fills the page and the page asks for full screen itself, so there they would change nothing.
  bool windowFollows() const { return windowFollows_; }
  void setWindowFollows(bool on) { windowFollows_ = on; }

 private:
  Result<void> save();

  UserSettings settings_;
  std::filesystem::path file_;
  bool keepFile_ = false;  // the file on disk had problems and has not been replaced yet
  bool unsaved_ = false;   // the last save failed
  bool windowFollows_ = true;
  std::vector<Listener> listeners_;
};

}  // namespace tw::prefs
