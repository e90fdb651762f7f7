/*
 * Runs the autopilot headless and turns the outcome into a report, progress on stderr and an exit
 * code. Both entry points first adjust their own copy of the run options, so the caller's stay as
 * they were. The free mode plays one app on the calling thread. The career hands out level numbers
 * from one mutex-guarded counter to one or more workers, which build a new app for each level.
 * Results are stored by level index, and the table and report are made once every worker has
 * returned.
 */
#include "app/autoplay/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/autoplay/career_pilot.h"
#include "app/autoplay/free_pilot.h"
#include "app/autoplay/report.h"

namespace tw::app::autoplay {
namespace {

void progress(int done, int total, int level, double elapsed) {
  const int width = 30;
  // With 7 of 12 levels done after 70 s, 7 * 30 / 12 fills 17 cells and 70 / 7 * 5 leaves 50 s.
  // Until one is done, the time left shows as 0.
  const int filled = total ? done * width / total : width;
  const double left = done ? elapsed / done * (total - done) : 0.0;
  std::fprintf(stderr, "\r[%.*s%.*s] %d/%d level %2d  %5.1f s elapsed, about %5.1f s left ", filled,
               "##############################", width - filled, "                              ", done, total, level,
               elapsed, left);
  std::fflush(stderr);
}

}  // namespace

std::string parseLevels(const std::string& text, AutoplayOptions& out) {
  int a = 0, b = 0;
  char dash = 0, extra = 0;
  // The number of matches tells the forms apart: "5" gives 1 and "5-9" gives 3, while "5-" gives 2
  // and "5-9x" gives 4, both refused. The last %c exists to catch leftovers.
  const int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
  if (n == 1) b = a;
  else if (n != 3 || dash != '-') return "--levels expects N or A-B, got '" + text + "'";
  if (a < 1 || b > 30 || a > b) return "--levels must lie within 1-30 with A <= B, got '" + text + "'";
  out.firstLevel = a;
  out.lastLevel = b;
  return {};
}

namespace {

void headlessAutopilot(RunOptions& base) {
  base.headless = true;
  base.memoryPrefs = true;
  base.scene = "";
  base.logFile.reset();  // thirty runs would rotate the player's last logs away
}

}  // namespace

int runFree(const AutoplayOptions& options, RunOptions base) {
  headlessAutopilot(base);
  const auto start = std::chrono::steady_clock::now();
  GameApp app(base);
  const FreeRun run = playFreeMode(app);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string text = freeReport(run, wall);
  std::cout << text;
  std::error_code ec;
  // The error code is not read: without the directory the file fails to open, and the stream test
  // below catches that.
  std::filesystem::create_directories(options.reportDir, ec);
  std::ofstream out(options.reportDir / "free.md");
  out << text;
  if (!out) {
    std::fprintf(stderr, "treadwing: cannot write %s\n", (options.reportDir / "free.md").string().c_str());
    return 2;
  }
  if (!run.problem.empty()) std::fprintf(stderr, "treadwing: free mode autopilot: %s\n", run.problem.c_str());
  return run.problem.empty() ? 0 : 1;
}

int runCareer(const AutoplayOptions& options, RunOptions base) {
  headlessAutopilot(base);
  if (base.recordTo && options.firstLevel != options.lastLevel) {
    std::fprintf(stderr, "treadwing: --record with --autoplay records one level (--levels N)\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const int total = options.lastLevel - options.firstLevel + 1;
  // Each level is a pure function of its number, played in a world of its own; the runs land in
  // level order whichever thread finished first. A recording or a hash stream is one output:
  // those runs play one level at a time.
  int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (base.recordTo || base.hashEvery > 0) jobs = 1;
  jobs = std::min(jobs, total);
  // Sized before the workers start, so storing one result never moves the others.
  std::vector<LevelRun> runs(static_cast<std::size_t>(total));
  std::mutex lock;  // the next level to hand out and the progress line
  int next = 0, done = 0;
  auto worker = [&] {
    for (;;) {
      int index = 0;
      {
        std::lock_guard<std::mutex> hold(lock);
        if (next == total) return;
        index = next++;
        progress(done, total, options.firstLevel + index, elapsed());
      }
      // Played with the lock released, or the levels would run one after another.
      GameApp app(base);
      LevelRun run = playCareerLevel(app, options.firstLevel + index);
      std::lock_guard<std::mutex> hold(lock);
      runs[static_cast<std::size_t>(index)] = std::move(run);
      ++done;
    }
  };
  if (jobs == 1) {
    worker();
  } else {
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
  }
  // Workers draw the bar when they take a level, not when they finish it, so the full bar needs
  // this last call.
  progress(total, total, options.lastLevel, elapsed());
  std::fprintf(stderr, "\n");
  const double wall = elapsed();
  std::cout << markdownTable(runs) << "wall time " << wall << " s\n";
  const std::string problems = writeReport(options.reportDir, runs, wall);
  if (!problems.empty()) std::fprintf(stderr, "treadwing: %s", problems.c_str());
  bool all = true;
  for (const LevelRun& r : runs) all = all && r.result == "completed";
  return all ? 0 : 1;
}

}  // namespace tw::app::autoplay
