// treadwing: the game in a window, or the same simulation headless under a script.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>

#include "app/app_places.h"
#include "app/autoplay/autoplay.h"
#include "app/content_location.h"
#include "app/game_app.h"
#include "app/stats.h"
#include "app/mode_start.h"
#include "app/output_file.h"
#include "app/replay/replayer.h"
#include "app/window_loop.h"
#include "runtime/core/bounded_file.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_storage.h"
#endif

namespace {

// Runs the console commands that drive the world and returns the process exit code. The script is
// chosen by its name rather than its text, so an empty script file still runs as a script, and it
// wins over --console when both are given. With neither, the result is 2, as for other unusable
// command lines.
int runHeadless(tw::app::GameApp& app, const tw::app::Script& script, bool console) {
  auto& c = app.console();
  if (!script.name.empty()) {
    std::istringstream in(script.text);
    return c.runScript(in, std::cout, std::cerr, script.name);
  }
  if (console) return c.runScript(std::cin, std::cout, std::cerr, "<stdin>");
  std::fprintf(stderr, "treadwing: --headless needs --script FILE or --console (nothing would drive the run)\n");
  return 2;
}

// Reads and parses the recording first, because replayOptions needs it to make the options that
// the app is built from. Returns 2 when the recording cannot be used or the app's outputs could
// not be finished, 1 when playRecording reports a problem, and 0 otherwise.
int runReplay(const std::string& file, tw::app::RunOptions base) {
  const tw::Result<std::string> text = tw::readBoundedFile(file, tw::kRecordingFile);
  if (!text) {
    std::fprintf(stderr, "treadwing: recording %s\n", text.failure().detail.c_str());
    return 2;
  }
  std::istringstream in(*text);
  tw::app::Recording recording;
  const std::string bad = tw::app::readRecording(in, recording);
  if (!bad.empty()) {
    std::fprintf(stderr, "treadwing: %s: %s\n", file.c_str(), bad.c_str());
    return 2;
  }
  tw::app::GameApp app(tw::app::replayOptions(recording, base));
  const std::string err = tw::app::playRecording(app, recording);
  if (recording.build != TW_VERSION)
    std::fprintf(stderr, "treadwing: %s was recorded by build %s, this is %s: it may play differently\n",
                 file.c_str(), recording.build.c_str(), TW_VERSION);
  if (!err.empty()) {
    std::fprintf(stderr, "treadwing: %s: %s\n", file.c_str(), err.c_str());
    return 1;
  }
  // The destructor would finish the outputs too, but it has no way to turn a failure into an exit
  // code.
  if (const tw::Result<void> finished = app.finishOutputs(); !finished) {
    std::fprintf(stderr, "treadwing: %s\n", finished.failure().detail.c_str());
    return 2;
  }
  return 0;
}

// Whether a stream named on the command line took everything written to it.
bool written(std::ostream& out, const std::string& file, std::string_view option) {
  // An empty name means the option was not given, so nothing can be lost. Flushing pushes out what
  // is still buffered, and the stream also tests false if an earlier write failed, so one check at
  // the end covers the whole run.
  if (file.empty() || out.flush()) return true;
  std::fprintf(stderr, "treadwing: %.*s %s: could not be written (%s)\n", static_cast<int>(option.size()), option.data(),
               file.c_str(), std::strerror(errno));
  return false;
}

// Where each thing lives, for the end of --help.
std::string placesText(const tw::app::Places& places, const tw::app::ContentSearch& content) {
  auto or_unset = [](const std::filesystem::path& p) { return p.empty() ? std::string("(no HOME or XDG directory)") : p.string(); };
  std::string text = "Where things are:\n";
  text += "  saves      " + or_unset(places.data) + "prefs.sqlite3  (--data-dir DIR; none with --memory-prefs)\n";
  text += "  settings   " + or_unset(places.config) + "  (once the settings screen keeps any)\n";
  text += "  caches     " + or_unset(places.cache) + "  (navigation meshes built on this machine)\n";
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
  // The footer is a callback, so this content search runs when help is printed and not on each
  // start. It passes no directory, so help shows the default search even beside --content.
  cli.footer([&] { return placesText(places, tw::app::findContent(contentPlaces, std::nullopt)); });
  tw::app::RunOptions opt;
  std::string script, dataDir, contentDir;
  bool console = false, fullscreen = false, windowed = false, stats = false;
  cli.add_flag("--headless", opt.headless, "run without a window (virtual clock)");
  cli.add_option("--script", script, "run console commands from FILE, one per line")->check(CLI::ExistingFile);
  cli.add_flag("--console", console, "read console commands from standard input");
  cli.add_option("--fps", opt.fps, "frames per second of the virtual clock (headless)")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  CLI::Option* dataDirOption =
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
  cli.add_flag("--stats", stats, "print the live counts (objects, routines, bodies, memory, ...) on stderr at exit");
  std::string recordFile, replayFile, hashFile;
  bool overwrite = false;
  cli.add_option("--record", recordFile, "record the run's inputs and console actions to FILE");
  cli.add_option("--replay", replayFile, "play a recording back headless (its own scene, seed and rate)")
      ->check(CLI::ExistingFile);
  // Zero is the off state in RunOptions, so the range starts at 1 and leaving the option out is
  // the way to get no hashes.
  cli.add_option("--hash-every", opt.hashEvery, "print the state hash every N frames")->check(CLI::Range(1, 1 << 30));
  cli.add_option("--hash-out", hashFile, "write the --hash-every lines to FILE (default: standard output)");
  cli.add_flag("--overwrite", overwrite,
               "let --record, --frame-report and --hash-out replace a file that is not the game's own output");
  std::string autoplay, levels;
  tw::app::autoplay::AutoplayOptions autoOpt;
  cli.add_option("--autoplay", autoplay, "the autopilot plays headless: career (see --levels, --report) or free")
      ->check(CLI::IsMember({"career", "free"}));
  cli.add_option("--levels", levels, "career levels for --autoplay: N or A-B (default 1-30)");
  cli.add_option("--report", autoOpt.reportDir, "where --autoplay writes its report")->capture_default_str();
  cli.add_option("--jobs", autoOpt.jobs, "career levels --autoplay plays at once, each in its own world (default: the cores)")
      ->check(CLI::Range(1, 256));
  cli.set_version_flag("--version", std::string("treadwing ") + TW_VERSION);
  // Fills the variables bound above. On a bad command line, --help or --version the macro returns
  // from main, so the checks below work on parsed values.
  CLI11_PARSE(cli, argc, argv);
#ifdef __EMSCRIPTEN__
  // The page packs the content at /content and keeps the saves in /save (IndexedDB).
  if (contentDir.empty()) contentDir = "/content";
  if (dataDirOption->count() == 0) dataDir = std::string(tw::app::kBrowserSaveDir);
#endif
  // An empty value would quietly fall back to the player's real save location.
  if (dataDirOption->count() > 0 && dataDir.empty()) {
    std::fprintf(stderr, "treadwing: --data-dir needs a directory (it was empty)\n");
    return 2;
  }
  if (!dataDir.empty()) opt.dataDir = dataDir;
  opt.dataDir = opt.dataDir.value_or(places.data);
  if (!opt.memoryPrefs && !places.state.empty()) opt.logFile = places.logFile();
  if (cli.get_option("--content")->count() > 0 && contentDir.empty()) {
    std::fprintf(stderr, "treadwing: --content needs a directory (it was empty)\n");
    return 2;
  }
  // By now an empty contentDir can only mean that the option was left out, and nullopt asks for
  // the search through this build's own places.
  const tw::app::ContentSearch content = tw::app::findContent(
      contentPlaces, contentDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(contentDir));
  if (!content.found) {
    std::fprintf(stderr, "treadwing: %s\n", content.error.c_str());
    return 2;
  }
  opt.contentDir = *content.found;
  if (!opt.memoryPrefs) opt.cacheDir = places.cache;
  tw::app::Script scriptFile;
  if (!script.empty()) {
    // Read before the output files are opened, because opening truncates them and an unreadable
    // script should not cost an earlier result. The path doubles as the name that marks a script
    // as present.
    const tw::Result<std::string> text = tw::readBoundedFile(script, tw::kScriptFile);
    if (!text) {
      std::fprintf(stderr, "treadwing: script %s\n", text.failure().detail.c_str());
      return 2;
    }
    scriptFile = {script, *text};
  }
  // Output files named on the command line, checked and opened before anything runs.
  const std::string frameReportFile = opt.frameReport.string();
  using Output = std::pair<const std::string*, const tw::app::OutputKind*>;
  // Each name is checked before the first file is opened, so a refusal of the third leaves the
  // other two as they were. The pairs hold pointers, which is why the frame report's path is first
  // copied into a named string.
  for (const auto& [file, kind] : {Output{&hashFile, &tw::app::kHashOutput}, Output{&recordFile, &tw::app::kRecordOutput},
                                   Output{&frameReportFile, &tw::app::kFrameReportOutput}}) {
    if (file->empty()) continue;
    if (const std::string problem = tw::app::outputProblem(*file, *kind, overwrite); !problem.empty()) {
      std::fprintf(stderr, "treadwing: %s\n", problem.c_str());
      return 2;
    }
  }
  auto openOutput = [](const std::string& file, std::ofstream& out) {
    if (file.empty()) return true;
    out.open(file);
    if (!out) std::fprintf(stderr, "treadwing: cannot write '%s': %s\n", file.c_str(), std::strerror(errno));
    return static_cast<bool>(out);
  };
  // GameApp gets raw pointers to these streams through opt and may still end the recording while
  // it is destroyed, so they are declared before it in order to outlive it.
  std::ofstream hashOut, record;
  if (!openOutput(hashFile, hashOut) || !openOutput(recordFile, record)) return 2;
  opt.hashTo = hashFile.empty() ? &std::cout : &hashOut;
  if (!recordFile.empty()) opt.recordTo = &record;
  // A run whose output was lost is a failed run, whatever else it did.
  auto withOutputs = [&](int code) {
    // Both results are taken before they are combined, since && on the calls themselves would skip
    // the second message when the first file failed. A run that ended with 1 also becomes 2 if
    // either file was lost.
    const bool hashesWritten = written(hashOut, hashFile, "--hash-out");
    const bool recordWritten = written(record, recordFile, "--record");
    return hashesWritten && recordWritten ? code : 2;
  };
  // runReplay returns before withOutputs looks at the streams, and its app is a local there, so by
  // then it is gone and has nothing more to write.
  if (!replayFile.empty()) return withOutputs(runReplay(replayFile, opt));
  if (!levels.empty()) {
    const std::string bad = tw::app::autoplay::parseLevels(levels, autoOpt);
    if (!bad.empty()) {
      std::fprintf(stderr, "treadwing: %s\n", bad.c_str());
      return 2;
    }
  }
  if (autoplay == "career") return tw::app::autoplay::runCareer(autoOpt, opt);
  if (autoplay == "free") return tw::app::autoplay::runFree(autoOpt, opt);

  // Held by pointer so that the browser build can pass ownership on; the other builds keep it here
  // and destroy it when main returns, before the streams above.
  auto owned = std::make_unique<tw::app::GameApp>(opt);
  tw::app::GameApp& app = *owned;
  const std::string prepared = tw::app::prepareModeStart(*app.world().service<tw::prefs::IntStore>(), opt.scene);
  if (!prepared.empty()) std::fprintf(stderr, "treadwing: %s\n", prepared.c_str());
  const tw::Result<void> loaded = opt.scene.empty() ? tw::Result<void>() : app.world().loadSceneNow(opt.scene);
  if (!loaded) {
    const std::string& err = loaded.failure().detail;
    // Headless runs are automation: a missing start scene is a failed run, not a quiet one.
    if (opt.headless || (script.empty() && !console)) {
      std::fprintf(stderr, "treadwing: start scene: %s\n", err.c_str());
      return 2;
    }
    // Reached in a window with --script or --console, where the failure goes to the log and the
    // run continues without the start scene.
    app.world().log().warning("start scene: " + err);
  }
  int code = 0;
  if (opt.headless) {
    code = runHeadless(app, scriptFile, console);
  } else {
    tw::app::WindowOptions w;
    // --windowed wins if both flags are given: fullscreen is then false while modeGiven is true,
    // which keeps an explicit choice apart from no choice at all.
    w.fullscreen = fullscreen && !windowed;
    w.modeGiven = fullscreen || windowed;
#ifdef __EMSCRIPTEN__
    return tw::app::runInBrowser(std::move(owned), w, console);
#else
    code = tw::app::runWindowed(app, w, scriptFile, console);
#endif
  }
  // Must come before withOutputs: ending the recording can still write to its stream, and the
  // check there has to see those last bytes. A failure here replaces whatever code the run had.
  if (const tw::Result<void> finished = app.finishOutputs(); !finished) {
    std::fprintf(stderr, "treadwing: %s\n", finished.failure().detail.c_str());
    code = 2;
  }
  // Printed while the world still exists, and on stderr so that it does not mix with hash lines on
  // standard output.
  if (stats) std::fprintf(stderr, "treadwing: stats %s\n", tw::app::liveStats(app.world()).dump().c_str());
  return withOutputs(code);
}
