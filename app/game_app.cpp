#include "app/game_app.h"

#include "app/demo/beacon.h"
#include "runtime/prefs/data_dir.hpp"
#include "runtime/prefs/prefs_store.hpp"
#include "kits/localization/localization.h"
#include "runtime/anim/animation_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/bindings.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/register_ui_types.h"

namespace tw::app {

void registerAllTypes(TypeRegistry& types) {
  registerUiTypes(types);
  registerAudioTypes(types);
  registerAnimTypes(types);
  demo::registerDemoTypes(types);
}

GameApp::GameApp(const RunOptions& options) : options_(options) {
  WorldConfig config;
  config.contentDir = options.contentDir;
  config.seed = options.seed;
  world_ = std::make_unique<World>(config);
  world_->log().setEcho(!options.headless);
  registerAllTypes(world_->types());
  openPreferences();
  installInput();
  installSystems();

  console::Context ctx{*world_, 1.0 / options.fps, [this] { runFrame(); }};
  console_ = std::make_unique<console::Console>(std::move(ctx));
  console::addCoreCommands(*console_);
  console::addUiCommands(*console_);
  console::addAudioCommands(*console_);
}

GameApp::~GameApp() {
  world_.reset();  // components may still read preferences while they are torn down
}

void GameApp::openPreferences() {
  auto log = [this](std::string_view line) { world_->log().info(line); };
  if (!options_.memoryPrefs) {
    const std::filesystem::path dir = options_.dataDir ? *options_.dataDir : prefs::defaultDataDir();
    prefs::OpenResult r = prefs::PrefsStore::open(dir, log);
    if (r.ok()) {
      prefs_ = std::make_unique<prefs::PrefsStore>(std::move(*r.store));
    } else {
      world_->log().error("preferences could not be opened (" + std::string(prefs::toString(r.failure->step)) +
                          ": " + r.failure->detail + "); this run keeps them in memory only");
    }
  }
  if (!prefs_) prefs_ = std::make_unique<prefs::PrefsStore>(prefs::PrefsStore::inMemory(log));
  world_->setService<prefs::IntStore>(prefs_.get());
}

void GameApp::installInput() {
  world_->setService<UiViewport>(&viewport_);
  const std::filesystem::path file = options_.contentDir / "input" / "bindings.json";
  BindingsLoad load = loadBindings(file);
  if (!load.ok()) world_->log().error("key bindings not loaded, keys do nothing this run: " + load.error);
  InputSystem::install(*world_, load.ok() ? std::move(*load.bindings) : InputBindings{});
}

void GameApp::installSystems() {
  // Headless runs are silent and record what would have played; a window tries the sound card
  // and falls back to silence with one log line.
  AudioConfig audio;
  audio.output = options_.headless ? AudioOutput::Silent : AudioOutput::Device;
  world_->addSystem(std::make_unique<AudioSystem>(*world_, audio));
  world_->addSystem(std::make_unique<AnimationSystem>(*world_));
  loc::installLocalization(*world_);
}

void GameApp::runFrame() { world_->runFrame(1.0 / options_.fps); }

}  // namespace tw::app
