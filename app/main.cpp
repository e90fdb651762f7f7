// treadwing: the game in a window, or the same simulation headless under a script.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/app_places.h"
#include "app/content_location.h"
#include "app/game_app.h"
#include "app/mode_start.h"
#include "app/window_loop.h"

namespace {

int runHeadless(tw::app::GameApp& app, const std::string& script, bool console) {
  auto& c = app.console();
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::fprintf(stderr, "treadwing: cannot open script '%s'\n", script.c_str());
      return 2;
    }
    return c.runScript(in, std::cout, std::cerr, script);
  }
  if (console) return c.runScript(std::cin, std::cout, std::cerr, "<stdin>");
  std::fprintf(stderr, "treadwing: --headless needs --script FILE or --console (nothing would drive the run)\n");
  return 2;
}

// Where each thing lives, for the end of --help.
std::string placesText(const tw::app::Places& places, const tw::app::ContentSearch& content) {
  auto or_unset = [](const std::filesystem::path& p) { return p.empty() ? std::string("(no HOME or XDG directory)") : p.string(); };
  std::string text = "Where things are:\n";
  text += "  saves      " + or_unset(places.data) + "prefs.sqlite3  (--data-dir DIR; none with --memory-prefs)\n";
  text += "  settings   " + or_unset(places.config) + "  (once the settings screen keeps any)\n";
  text += "  log        " + or_unset(places.logFile()) + "  (the last " + std::to_string(tw::app::GameApp::kKeptLogs) +
          " runs as .1 to ." + std::to_string(tw::app::GameApp::kKeptLogs) + "; none with --memory-prefs)\n";
  text += "  content    " + (content.found ? content.found->string() : std::string("not found")) + "  (--content DIR)\n";
  text += "  looked for content in: ";
  for (std::size_t k = 0; k < content.looked.size(); ++k) text += (k ? ", " : "") + content.looked[k];
  return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Treadwing: drive a tank through the city, unfold its wings and fly."};
  const tw::app::Places places = tw::app::defaultPlaces();
  const tw::app::ContentPlaces contentPlaces = tw::app::thisBuildsPlaces(argc > 0 ? argv[0] : nullptr);
  cli.footer([&] { return placesText(places, tw::app::findContent(contentPlaces, std::nullopt)); });
  tw::app::RunOptions opt;
  std::string script, dataDir, contentDir;
  bool console = false, fullscreen = false, windowed = false;
  cli.add_flag("--headless", opt.headless, "run without a window (virtual clock)");
  cli.add_option("--script", script, "run console commands from FILE, one per line")->check(CLI::ExistingFile);
  cli.add_flag("--console", console, "read console commands from standard input");
  cli.add_option("--fps", opt.fps, "frames per second of the virtual clock (headless)")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cli.add_option("--data-dir", dataDir, "where preferences are stored (default: $XDG_DATA_HOME/treadwing)");
  cli.add_flag("--memory-prefs", opt.memoryPrefs, "keep preferences in memory only (tests, demos)");
  cli.add_option("--scene", opt.scene, "scene to start in")->capture_default_str();
  cli.add_option("--seed", opt.seed, "seed for anything random")->capture_default_str();
  cli.add_option("--content", contentDir, "content directory (default: found beside the executable)");
  cli.add_option("--frame-report", opt.frameReport, "write every frame's stage times to FILE (CSV and a summary)");
  cli.add_option("--graphics", opt.graphics, "graphics quality: low, medium or high (default: from the GPU)")
      ->check(CLI::IsMember({"low", "medium", "high"}));
  cli.add_flag("--fullscreen", fullscreen, "start in full screen (F11 toggles)");
  cli.add_flag("--windowed", windowed, "start in a window");
  cli.set_version_flag("--version", std::string("treadwing ") + TW_VERSION);
  CLI11_PARSE(cli, argc, argv);
  if (!dataDir.empty()) opt.dataDir = dataDir;
  opt.dataDir = opt.dataDir.value_or(places.data);
  if (!opt.memoryPrefs && !places.state.empty()) opt.logFile = places.logFile();
  const tw::app::ContentSearch content = tw::app::findContent(
      contentPlaces, contentDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(contentDir));
  if (!content.found) {
    std::fprintf(stderr, "treadwing: %s\n", content.error.c_str());
    return 2;
  }
  opt.contentDir = *content.found;

  tw::app::GameApp app(opt);
  const std::string prepared = tw::app::prepareModeStart(*app.world().service<tw::prefs::IntStore>(), opt.scene);
  if (!prepared.empty()) std::fprintf(stderr, "treadwing: %s\n", prepared.c_str());
  std::string err = opt.scene.empty() ? std::string() : app.world().loadSceneNow(opt.scene);
  if (!err.empty()) {
    if (!opt.headless && script.empty() && !console) {
      std::fprintf(stderr, "treadwing: %s\n", err.c_str());
      return 2;
    }
    app.world().log().warning("start scene: " + err);
  }
  if (opt.headless) return runHeadless(app, script, console);

  tw::app::WindowOptions w;
  w.fullscreen = fullscreen && !windowed;
  w.modeGiven = fullscreen || windowed;
  return tw::app::runWindowed(app, w, script, console);
}
