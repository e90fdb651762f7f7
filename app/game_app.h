#pragma once
// Puts a run together: the world with every module's types and systems, the preferences
// store, and the console bound to the same frame function the main loop uses.
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "app/console/console.h"
#include "app/frame_report.h"
#include "app/log_file.h"
#include "app/presenter.h"
#include "app/replay/recorder.h"
#include "app/replay/tracked_prefs.h"
#include "runtime/core/world.h"
#include "runtime/device/reachability.h"
#include "runtime/device/url_opener.h"
#include "runtime/prefs/int_store.h"
#include "runtime/prefs/user_settings.h"
#include "runtime/prefs/prefs_store.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::app {

struct RunOptions {
  bool headless = false;
  int fps = 60;
  std::optional<std::filesystem::path> dataDir;  // default: the XDG data directory
  std::optional<std::filesystem::path> logFile;  // the run's log on disk (with the last few kept); none: no file
  bool memoryPrefs = false;                      // tests: keep nothing on disk
  std::string scene = "Splash";
  uint64_t seed = 1;
  std::filesystem::path contentDir = TW_CONTENT_DIR;
  std::filesystem::path cacheDir;  // built navigation meshes; empty: built again each run
  std::map<std::string, int32_t> initialPrefs;  // written into the store before anything reads it
  std::ostream* recordTo = nullptr;              // records the run's inputs there (see app/replay)
  int hashEvery = 0;                             // writes the state hash every N frames ...
  std::ostream* hashTo = nullptr;                // ... there, one JSON line each
  std::filesystem::path frameReport;  // --frame-report: CSV of every frame's stage times
  std::string graphics;               // --graphics low|medium|high; empty: from the GL renderer
};

class GameApp {
 public:
  static constexpr int kKeptLogs = 5;  // earlier runs' logs kept beside the current one
  explicit GameApp(const RunOptions& options);
  ~GameApp();

  // Opens the preferences store; a failure falls back to memory with a log line.
  void openPreferences();
  // The input system with the bindings of content/input/bindings.json (none if it is bad).
  void installInput();
  void installSystems();
  // External pages: only the addresses of content/device/links.json, and only a window launches.
  void installUrlOpener();
  // The player's settings file (none with --memory-prefs), applied to keys and sound.
  void installSettings();
  prefs::SettingsService& settings() { return *settings_; }
  Presenter* presenter() { return presenter_.get(); }
  World& world() { return *world_; }
  // The screen the UI is laid out on: the window loop keeps it at the drawable size.
  UiViewport& viewport() { return viewport_; }
  console::Console& console() { return *console_; }
  void runFrame();  // one frame of the virtual (headless) or real clock
  // A replay gives the next frame the duration it had when it was recorded.
  void setNextFrameSeconds(double seconds) { nextFrameSeconds_ = seconds; }
  // The state hash of the world now (see app/replay/state_hash.h).
  uint64_t stateHash() const;
  // Ends the recording at the current frame (also done when the app goes).
  void finishRecording();
  // Ends the recording and the frame report (also done when the app goes); a failure says what
  // could not be written to the frame report. The recording's stream tells its own failures.
  Result<void> finishOutputs();
  // Opens the game window; a failure is the window's or the renderer's step (read it with
  // failedText).
  RenderStatus openWindow(const WindowConfig& config);
  bool windowOpen() const { return presenter_ != nullptr; }
  // A script drives a window on the virtual clock, so a demo plays the same on any machine;
  // the player gets the real clock.
  void useVirtualClock(bool on) {
    virtualClock_ = on;
    lastTicks_ = 0;
    world_->setWaitForWorkers(on || options_.headless);
  }
  bool closeRequested() const { return closeRequested_; }
  // Draws the current frame again (an offscreen context headless) and saves it as PNG, creating
  // a .png file or replacing a PNG image only. Runs no world frame. A failure's detail is the
  // line the console shows.
  Result<void> screenshot(const std::filesystem::path& file);
  const RunOptions& options() const { return options_; }
  // The line shown over the game now, in the current language ("" when none): that progress
  // cannot be saved, for a while after it happened.
  std::string notice() const;
  static constexpr std::string_view kProgressNotSavedKey = "ProgressNotSaved";
  // A save refused outside the store itself (the browser's storage): the same notice.
  void reportSaveRefused(std::string_view why) { warnProgressNotSaved(why); }

 private:
  // Tells the player once per run that progress is kept in memory only (full disk, read-only
  // data directory), on screen and on stderr; the game plays on.
  void warnProgressNotSaved(std::string_view why);
  void showNotice();  // the presenter shows the notice while it lasts
  // The world's frame, with the recording and the hash around it.
  void advanceWorld(double dt);
  void applyGraphicsOption();

  RunOptions options_;
  UiViewport viewport_;
  std::unique_ptr<LogFile> logFile_;  // outlives the world, which logs while it is torn down
  std::unique_ptr<World> world_;
  std::unique_ptr<prefs::PrefsStore> prefs_;
  std::unique_ptr<prefs::IntStore> persistingPrefs_;  // the browser's: copies each write to its storage
  std::unique_ptr<TrackedPrefs> trackedPrefs_;
  std::unique_ptr<Recorder> recorder_;
  std::optional<double> nextFrameSeconds_;
  device::Reachability reachability_;
  std::unique_ptr<device::UrlOpener> urls_;
  std::unique_ptr<prefs::SettingsService> settings_;
  std::unique_ptr<console::Console> console_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<FrameReport> frameReport_;
  bool closeRequested_ = false;
  bool warnedNotSaved_ = false;
  double noticeUntil_ = 0.0;  // the notice shows until then (real seconds)
  bool virtualClock_ = false;
  uint64_t lastTicks_ = 0;
};

// Every module's component types.
void registerAllTypes(TypeRegistry& types);

}  // namespace tw::app
