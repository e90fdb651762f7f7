/*
 * Builds one run of the game around a World and advances it frame by frame, with or without a
 * window. The constructor installs preferences, input, systems and settings before it fills the
 * console, and its order matters because later steps use what earlier ones made. Each frame enters
 * through runFrame, which handles drawing and the clock, and goes on to advanceWorld, which
 * settles the time step, records it and runs the world. The presenter comes later, from openWindow
 * or a first screenshot, and its presence moves runFrame to the drawing path.
 */
#include "app/game_app.h"
#include "app/console/editor_commands.h"
#include "app/console/symbol_commands.h"
#include "app/console/traffic_commands.h"

#include <utility>
#include <cstdlib>

#include "app/app_places.h"
#include "app/demo/beacon.h"
#include "app/stats.h"
#include "app/replay/state_hash.h"
#include "app/render_commands.h"
#include "runtime/prefs/prefs_store.h"
#include <SDL.h>

#include "game/frontend/settings_apply.h"
#include <cctype>
#include <cstring>
#include <fstream>

#include "game/editor/editor_view.h"
#include "game/game_types.h"
#include "kits/ads/ads_sdk.h"
#include "kits/localization/localization.h"
#include "kits/vehicle/vehicle_kit_types.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/nav/nav_types.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/render_types.h"
#include "runtime/render/renderer.h"
#include "runtime/render/visibility_system.h"
#include "runtime/anim/animation_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/bindings.h"
#include "runtime/input/input_system.h"
#include "runtime/input/sdl_input.h"
#include "runtime/ui/register_ui_types.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_storage.h"
#endif

namespace tw::app {

void registerAllTypes(TypeRegistry& types) {
  registerUiTypes(types);
  registerAudioTypes(types);
  registerAnimTypes(types);
  registerRenderTypes(types);
  registerPhysicsTypes(types);
  registerNavTypes(types);
  vehicle::registerVehicleKitTypes(types);
  ads::registerAdsKitTypes(types);
  game::registerGameTypes(types);
  demo::registerDemoTypes(types);
}

GameApp::GameApp(const RunOptions& options) : options_(options) {
  WorldConfig config;
  config.contentDir = options.contentDir;
  config.seed = options.seed;
  world_ = std::make_unique<World>(config);
  world_->log().setEcho(!options.headless);
  // The recorder has to exist before openPreferences and the console set-up, since both test for
  // it when they decide whether to hook it in.
  if (options.recordTo) {
    Recording header;
    header.build = TW_VERSION;
    header.scene = options.scene;
    header.seed = options.seed;
    header.fps = options.fps;
    recorder_ = std::make_unique<Recorder>(*options.recordTo, header);
  }
  // Headless runs are pure functions of their inputs: background loads hand over on fixed frames.
  world_->setWaitForWorkers(options.headless);
  if (options.logFile) {
    auto opened = LogFile::open(*options.logFile, kKeptLogs);
    if (opened) {
      logFile_ = std::move(*opened);
      // Which build and which content, for whoever reads the file after something went wrong.
      logFile_->write(std::string(kAppId) + " " + TW_VERSION + ", content " + options.contentDir.string());
      // The sink holds a plain pointer, so the log file must stay alive for as long as the world
      // may log.
      world_->log().setSink([file = logFile_.get()](const std::string& line) { file->write(line); });
    }
    else
      world_->log().warning("no log file this run (" + opened.failure().message() + ")");
  }
  registerAllTypes(world_->types());
  openPreferences();
  installInput();
  world_->setService<device::Reachability>(&reachability_);
  installSystems();
  if (!options.frameReport.empty()) {
    frameReport_ = std::make_unique<FrameReport>(world_->frameTimings(), options.frameReport);
    if (!frameReport_->error().empty()) world_->log().error(frameReport_->error());  // finishOutputs() says it again
  }
  installUrlOpener();
  installSettings();

  // The console receives the frame step as a callback, so a frame run through it gets the same
  // retries, recording and drawing as any other.
  console::Context ctx{*world_, 1.0 / options.fps, [this] { runFrame(); }};
  console_ = std::make_unique<console::Console>(std::move(ctx));
  console::addCoreCommands(*console_);
  console::addUiCommands(*console_);
  console::addAudioCommands(*console_);
  console::addPhysicsCommands(*console_);
  addStatsCommands(*console_);
  console::addCombatCommands(*console_);
  console::addPerfCommands(*console_);
  console::addDeviceCommands(*console_);
  console::addHashCommands(*console_, [this] { return hashText(stateHash()); });
  if (recorder_) {
    // The first callback stores a console line with its result and the input state, the second
    // captures input for the frame it is given. Both look the input system up at each call; if
    // there is none, the first passes null and the second does nothing.
    console_->setObserver(
        [this](std::string_view line, uint64_t frame, const console::Result& r) {
          InputSystem* input = world_->system<InputSystem>();
          recorder_->console(frame, line, r, input ? &input->state() : nullptr);
        },
        [this](uint64_t frame) {
          if (InputSystem* input = world_->system<InputSystem>())
            recorder_->captureInput(frame, input->state(), viewport_.size);
        });
  }
  // A getter is passed, not the pointer itself, because presenter_ is still null here and is only
  // set by openWindow or the first offscreen screenshot.
  addRenderCommands(*console_, [this] { return presenter_.get(); });
  console::addUrlCommands(*console_);
  console::addAdsCommands(*console_);
  console::addTrafficCommands(*console_);
  console::addEditorCommands(*console_);
  console::addSymbolCommands(*console_);
  console_->add("screenshot", "screenshot FILE", [this](console::Context&, const console::Args& a) {
    if (a.size() != 1) return console::Result::fail("usage: screenshot FILE");
    if (const tw::Result<void> shot = screenshot(a[0]); !shot) return console::Result::fail(shot.failure().detail);
    std::error_code ec;
    // The reply names the absolute path, so a caller in another directory can find the file; if it
    // cannot be worked out, the path is returned as typed.
    const std::filesystem::path written = std::filesystem::absolute(a[0], ec);
    return console::Result::query((ec ? std::filesystem::path(a[0]) : written).string());
  });
}

GameApp::~GameApp() {
  // Must come before the world is released, because the closing frame number is read from it.
  finishRecording();
  // The last chance for settings a full disk refused: say so if they are lost after all.
  if (settings_ && settings_->unsaved())
    if (const Result<void> saved = settings_->retryUnsaved(); !saved)
      std::fprintf(stderr, "treadwing: %s\n", saved.failure().detail.c_str());
  // It also has to go before the world, since finishing the report removes its sink from the
  // world's frame timings.
  frameReport_.reset();  // its summary covers every frame run
  world_.reset();  // components may still read preferences while they are torn down
}

// Every path leaves a store in prefs_: the one on disk, one in memory after a failed open, or one
// in memory because the options ask for it. The world is then given the tracker on top, not the
// store itself.
void GameApp::openPreferences() {
  auto log = [this](std::string_view line) { world_->log().info(line); };
  if (!options_.memoryPrefs) {
    const std::filesystem::path dir = options_.dataDir ? *options_.dataDir : defaultPlaces().data;
    prefs::OpenResult r = prefs::PrefsStore::open(dir, log);
    if (r.ok()) {
      prefs_ = std::make_unique<prefs::PrefsStore>(std::move(r->store));
      // A store can open and still be read-only; play goes on, but the player is warned as for a
      // failed save.
      if (r->readOnly) warnProgressNotSaved(*r->readOnly);
    } else {
      world_->log().error("preferences could not be opened (" + r.failure().message() +
                          "); this run keeps them in memory only");
      warnProgressNotSaved(r.failure().detail);
      prefs_ = std::make_unique<prefs::PrefsStore>(prefs::PrefsStore::inMemoryInstead(
          "the preferences could not be opened (" + r.failure().detail + ")", log));
    }
  }
  if (!prefs_) prefs_ = std::make_unique<prefs::PrefsStore>(prefs::PrefsStore::inMemory(log));
  // Hooked up before the initial values are set, so a save failure they cause is reported too.
  if (!options_.memoryPrefs) prefs_->onSaveFailure([this](std::string_view why) { warnProgressNotSaved(why); });
  // These go straight into the store before the tracker exists, so setting them does not count as
  // the run touching those keys.
  for (const auto& [key, value] : options_.initialPrefs) prefs_->setInt(key, value);
  // Every read and write goes through the tracker: the state hash covers the keys the run
  // touched, and a recording keeps the value each had when first read.
#ifdef __EMSCRIPTEN__
  persistingPrefs_ = std::make_unique<PersistingStore>(*prefs_);
  // In the browser the persisting layer sits between the tracker and the store, so the tracker
  // still sees each access first.
  trackedPrefs_ = std::make_unique<TrackedPrefs>(*persistingPrefs_);
#else
  trackedPrefs_ = std::make_unique<TrackedPrefs>(*prefs_);
#endif
  if (recorder_) trackedPrefs_->onFirstRead([this](std::string_view key, int32_t v) { recorder_->pref(key, v); });
  world_->setService<prefs::IntStore>(trackedPrefs_.get());
}

void GameApp::warnProgressNotSaved(std::string_view why) {
  // Several paths can report the same trouble, at opening and at later saves; only the first
  // report in a run is logged and shown.
  if (warnedNotSaved_) return;
  warnedNotSaved_ = true;
  world_->log().error("progress cannot be saved (" + std::string(why) + "); this run keeps it in memory");
  // A string_view need not end in a null character, so its length is passed along with the
  // pointer.
  std::fprintf(stderr, "treadwing: progress cannot be saved (%.*s); the game goes on and keeps it for this run\n",
               static_cast<int>(why.size()), why.data());
  // The deadline is in real time: a warning at 3 s stays up until 13 s, when notice() starts to
  // return an empty text.
  noticeUntil_ = world_->time().realTime + 10.0;
}

void GameApp::installInput() {
  world_->setService<UiViewport>(&viewport_);
  const std::filesystem::path file = options_.contentDir / "input" / "bindings.json";
  BindingNames names;
  names.isKey = isSdlKeyName;
  names.isPadButton = isSdlPadButtonName;
  BindingsLoad load = loadBindings(file, names);
  if (!load) {
    world_->log().error("key bindings not loaded, keys do nothing this run: " + load.failure().detail);
    // An input system is installed even without bindings, so console commands such as click and
    // stick still find one to work with.
    InputSystem::install(*world_, InputBindings{});
    return;
  }
  for (const std::string& w : load->warnings) world_->log().warning("key bindings: " + w);
  InputSystem::install(*world_, std::move(load->bindings));
}

void GameApp::installSystems() {
  // Headless runs are silent and record what would have played; a window tries the sound card
  // and falls back to silence with one log line.
  world_->addSystem(std::make_unique<PhysicsWorld>(*world_));
  NavBuildSettings nav;
  nav.cacheDir = options_.cacheDir;
  world_->addSystem(std::make_unique<NavMeshSystem>(*world_, nav));
  AudioConfig audio;
  audio.output = options_.headless ? AudioOutput::Silent : AudioOutput::Device;
  world_->addSystem(std::make_unique<AudioSystem>(*world_, audio));
  world_->addSystem(std::make_unique<AnimationSystem>(*world_));
  loc::installLocalization(*world_);
  ads::installAds(*world_);
  // Visibility to the camera is computed the same way with or without a window.
  world_->addSystem(std::make_unique<VisibilitySystem>());
  // Before the renderer, which a window adds later: the overlay is gathered, then drawn.
  game::installEditorView(*world_);
}

uint64_t GameApp::stateHash() const { return app::stateHash(*world_, trackedPrefs_.get()); }

void GameApp::finishRecording() {
  if (recorder_ && world_) recorder_->finish(world_->time().frame);
}

// Ends the recording first, then the frame report. A report that failed to open is returned as a
// failure here too, because its error text is kept.
Result<void> GameApp::finishOutputs() {
  finishRecording();
  if (!frameReport_) return {};
  frameReport_->finish();
  if (!frameReport_->error().empty()) return Result<void>::failed("write the frame report", frameReport_->error());
  return {};
}

void GameApp::advanceWorld(double dt) {
  // A step set in advance replaces the caller's for one frame only: the exchange takes the value
  // and clears it in one go.
  if (nextFrameSeconds_) dt = *std::exchange(nextFrameSeconds_, std::nullopt);
  // Input and step are stored before the world runs, under the frame number it holds at that
  // point, so they are what this frame starts from.
  if (recorder_) {
    if (InputSystem* input = world_->system<InputSystem>())
      recorder_->captureInput(world_->time().frame, input->state(), viewport_.size);
    recorder_->frameTime(world_->time().frame, dt, 1.0 / options_.fps);
  }
  world_->runFrame(dt);
  // The counter is read after the step: with hashEvery at 60, lines appear for frames 60, 120 and
  // so on. The test for a positive value comes first and also keeps the remainder from dividing by
  // zero.
  if (options_.hashEvery > 0 && options_.hashTo && world_->time().frame % static_cast<uint64_t>(options_.hashEvery) == 0)
    *options_.hashTo << "{\"frame\":" << world_->time().frame << ",\"hash\":\"" << hashText(stateHash()) << "\"}\n";
}

void GameApp::installUrlOpener() {
  device::LinkConfigLoad links = device::loadLinkConfig(options_.contentDir / "device" / "links.json");
  for (const std::string& p : links.problems) world_->log().warning("links: " + p);
  // A headless run and every test record what they would have opened and launch nothing.
  device::UrlOpener::Launcher launch;
  // Only the presence of TW_TEST counts, not its value. Otherwise the launcher stays empty.
  if (!options_.headless && !std::getenv("TW_TEST")) launch = device::launchWithDesktopOpener;
  urls_ = std::make_unique<device::UrlOpener>(world_->log(), std::move(links.config), std::move(launch));
  world_->setService<device::UrlOpener>(urls_.get());
}

void GameApp::installSettings() {
  // With preferences in memory the path stays empty and the settings keep their defaults, but the
  // service is still installed, so its users find it.
  std::filesystem::path file;
  prefs::UserSettings initial;
  bool hadProblems = false;
  if (!options_.memoryPrefs) {
    // The XDG config directory, or the one --data-dir names (tests, a portable run).
    file = (options_.dataDir ? *options_.dataDir : defaultPlaces().config) / "settings.json";
    prefs::SettingsLoad load = prefs::loadSettings(file, isSdlKeyName);
    for (const std::string& p : load.problems) world_->log().warning("settings: " + p);
    hadProblems = !load.problems.empty();
    if (hadProblems)
      world_->log().warning("settings: " + file.string() +
                            " stays as it is until a setting is changed; then it is kept as " + file.filename().string() +
                            ".damaged-<time>");
    initial = std::move(load.settings);
  }
  settings_ = std::make_unique<prefs::SettingsService>(std::move(initial), std::move(file), hadProblems);
  world_->setService<prefs::SettingsService>(settings_.get());
  World& w = *world_;
#ifdef __EMSCRIPTEN__
  // In the browser, each settings change the service announces also triggers persistSaves().
  settings_->addListener([](const prefs::UserSettings&) { persistSaves(); });
#endif
  settings_->addListener([&w](const prefs::UserSettings& s) {
    game::applyInputSettings(w, s);
    game::applyAudioSettings(w, s);
  });
  // With no window the UI is laid out on the screen the window would have: the configured size,
  // following the settings panel as the window would.
  if (options_.headless) {
    auto followSize = [this](const prefs::UserSettings& s) {
      viewport_.size = Vec2(static_cast<float>(s.width), static_cast<float>(s.height));
    };
    // Called once directly for the starting size; the listener then covers later changes. Both the
    // rect command and offscreen screenshots depend on this size.
    followSize(settings_->get());
    settings_->addListener(followSize);
  }
  // At start the input settings are applied only for custom keys or an inverted stick pitch;
  // otherwise what installInput set up stands. This relies on installInput having run earlier.
  if (!settings_->get().keys.empty() || settings_->get().invertStickPitch) game::applyInputSettings(w, settings_->get());
}

std::string GameApp::notice() const {
  if (world_->time().realTime >= noticeUntil_) return {};
  // In the language on screen now: the warning may come before the menu has chosen it.
  auto* kit = world_->service<loc::Localization>();
  // Without a localization service the key itself is shown, so the warning is never blank.
  return kit ? kit->text(kProgressNotSavedKey) : std::string(kProgressNotSavedKey);
}

// Runs before each drawn frame and each screenshot, so an expired notice is cleared by the empty
// text. It needs a presenter.
void GameApp::showNotice() { presenter_->setNotice(notice()); }

void GameApp::runFrame() {
  // Values kept in memory after a failed write go to disk once it takes them again.
  constexpr uint64_t kRetryFrames = 600;
  // Retries happen only on multiples of 600 frames, about every ten seconds at 60 a second, so a
  // full disk is not hit each frame. The result is dropped because values still unsaved are tried
  // again at the next multiple.
  if (prefs_->unsavedCount() > 0 && world_->time().frame % kRetryFrames == 0) (void)prefs_->retryUnsaved();
  if (settings_ && settings_->unsaved() && world_->time().frame % kRetryFrames == 0) (void)settings_->retryUnsaved();
  // With no presenter there is nothing to poll or draw, and the step is fixed: 1/60 s at 60 frames
  // a second, however long the frame really takes.
  if (!presenter_) {
    advanceWorld(1.0 / options_.fps);
    return;
  }
  showNotice();
  FrameTimings& timings = world_->frameTimings();
  // The result is kept because end() at the bottom is called only if begin() returned true.
  const bool ownsTiming = timings.begin(world_->time().frame + 1);
  // A close request only sets the flag; the frame in progress still runs and is presented.
  if (!presenter_->pollEvents()) closeRequested_ = true;
  presenter_->beginFrame();
  timings.mark(FrameStage::Input);
  double dt = 1.0 / options_.fps;
  if (!options_.headless && !virtualClock_) {
    // A window runs on the real clock; the world caps long stalls itself.
    const uint64_t now = SDL_GetTicks64();
    // The first frame has no earlier tick, so it uses the nominal step. After that, ticks of 1000
    // and 1016 give 0.016 s.
    dt = lastTicks_ ? static_cast<double>(now - lastTicks_) / 1000.0 : dt;
    lastTicks_ = now;
  }
  advanceWorld(dt);
  presenter_->endFrame();
  timings.mark(FrameStage::Ui);
  presenter_->present();
  timings.mark(FrameStage::Swap);
  const double waited = presenter_->window().lastWaitMs();
  // The wait falls inside the time marked as Swap, so it is moved to Idle: 10 ms with 7 ms waited
  // becomes 3 ms of Swap and 7 ms of Idle, with the sum unchanged.
  timings.add(FrameStage::Swap, -waited);
  timings.add(FrameStage::Idle, waited);
  if (ownsTiming) timings.end();
}

// Needs a presenter, so it is called right after each place that creates one. An unknown name
// leaves the renderer's quality as it was.
void GameApp::applyGraphicsOption() {
  if (options_.graphics.empty()) return;
  if (const auto q = qualityFromName(options_.graphics))
    presenter_->renderer().setQuality(*q);
  else
    world_->log().warning("--graphics expects low, medium or high; keeping the default");
}

RenderStatus GameApp::openWindow(const WindowConfig& config) {
  Result<std::unique_ptr<Presenter>> opened = Presenter::openWindow(*world_, config);
  // On failure presenter_ is left untouched, and the caller gets the reason.
  if (!opened) return opened.failure();
  presenter_ = std::move(opened).value();
  applyGraphicsOption();
  return {};
}

namespace {

// A screenshot may only create a PNG or replace one: a mistyped path must not overwrite a
// document or a system file.
std::string screenshotTargetProblem(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold. Lowering the case lets .PNG through as well.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".png") return "screenshot writes .png files only, not '" + file.string() + "'";
  std::error_code ec;
  // symlink_status looks at the link itself, so a symlink is refused as not a regular file, even
  // when it points to a PNG.
  const auto status = std::filesystem::symlink_status(file, ec);
  if (ec || !std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return "refusing to replace " + file.string() + ": it is not a regular file";
  static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[8] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A file shorter than eight bytes fails the read and is refused just like one with a different
  // signature.
  if (!in || std::memcmp(head, kPngSignature, sizeof head) != 0)
    return "refusing to replace " + file.string() + ": it is not a PNG image";
  return {};
}

}  // namespace

Result<void> GameApp::screenshot(const std::filesystem::path& file) {
  if (std::string problem = screenshotTargetProblem(file); !problem.empty())
    return Result<void>::failed("check the file", std::move(problem));
  // The offscreen presenter is made once and kept, so later frames take the drawing path in
  // runFrame. A headless run still steps by 1/fps there, which keeps its simulation steps the
  // same.
  if (!presenter_) {
    Result<std::unique_ptr<Presenter>> opened =
        Presenter::openOffscreen(*world_, static_cast<int>(viewport_.size.x), static_cast<int>(viewport_.size.y));
    if (!opened) {
      const std::string why = failedText(opened.failure());
      return Result<void>::failed("open an offscreen context",
                                  "no offscreen GL context could be made (" + why + "); run under xvfb-run");
    }
    presenter_ = std::move(opened).value();
    // Applied here too, so an offscreen image uses the same requested quality as a window would.
    applyGraphicsOption();
  }
  // Draws the current state again instead of running a frame, so a script plays the same with
  // or without screenshots in it.
  showNotice();
  presenter_->redraw();
  if (const RenderStatus saved = presenter_->screenshot(file); !saved)
    return Result<void>::failed("save the screenshot", failedText(saved.failure()));
  return {};
}

}  // namespace tw::app
