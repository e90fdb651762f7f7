#include "app/autoplay/report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/render/image_file.h"

extern char** environ;

namespace tw::app::autoplay {
namespace {

std::string fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Runs a program in `dir` with arguments, no shell in between (the directory comes from the
// command line).
bool runProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
  (void)dir;
  (void)argv;
  return false;  // a page starts no programs; the report keeps its CSV without the charts
#endif
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void writeChartScript(const std::filesystem::path& dir) {
  std::ofstream g(dir / "chart.gp");
  g << "set terminal pngcairo size 900,420 font ',10'\n"
       "set output 'chart.png'\n"
       "set datafile separator ','\n"
       "set multiplot layout 1,2\n"
       "set xrange [0.5:30.5]\nset title 'Stars per level'\nset xlabel 'level'\nset yrange [0:3.5]\nset ytics 1\nset style fill solid 0.8\n"
       "set boxwidth 0.7\nplot 'report.csv' using 1:6 skip 1 with boxes lc rgb '#e0b020' notitle\n"
       "set title 'Time used and limit (s)'\nset yrange [0:*]\nset ytics auto\n"
       "plot 'report.csv' using 1:3 skip 1 with linespoints lw 2 title 'used', "
       "'' using 1:($4 > 0 ? $4 : 1/0) skip 1 with points pt 7 lc rgb 'red' title 'limit'\n"
       "unset multiplot\n";
}

}  // namespace

std::string markdownTable(const std::vector<LevelRun>& runs) {
  std::ostringstream s;
  s << "| level | result | time (s) | limit (s) | stars | checkpoints | road (m) | air (m) | resets |\n"
       "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const LevelRun& r : runs)
    s << "| " << r.level << " | " << r.result << " | " << fixed(r.timeUsed, 1) << " | "
      << (r.timeLimit ? std::to_string(r.timeLimit) : "-") << " | " << r.stars << " | " << r.checkpoints << "/"
      << r.target << " | " << fixed(r.roadMetres, 0) << " | " << fixed(r.airMetres, 0) << " | " << r.resets << " |\n";
  return s.str();
}

std::string csvTable(const std::vector<LevelRun>& runs) {
  std::ostringstream s;
  s << "level,result,time_used,time_limit,checkpoints,stars,target,road_m,air_m,resets\n";
  for (const LevelRun& r : runs)
    s << r.level << "," << r.result << "," << fixed(r.timeUsed, 2) << "," << r.timeLimit << "," << r.checkpoints << ","
      << r.stars << "," << r.target << "," << fixed(r.roadMetres, 1) << "," << fixed(r.airMetres, 1) << "," << r.resets
      << "\n";
  return s.str();
}

bool writeRouteMap(const std::filesystem::path& file, const LevelRun& run, int size) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  auto grow = [&](Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  };
  for (const RoutePoint& p : run.route) grow(p.position);
  for (Vec3 c : run.checkpointsAt) grow(c);
  if (minX > maxX) return false;
  const float span = std::max({maxX - minX, maxZ - minZ, 20.0f}) * 1.1f;
  const float cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
  Image img;
  img.width = img.height = size;
  img.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = 20, img.rgba[i + 1] = 24, img.rgba[i + 2] = 32, img.rgba[i + 3] = 255;
  auto dot = [&](Vec3 p, int r, uint8_t cr, uint8_t cg, uint8_t cb) {
    // North (+z) up, east (+x) right.
    const int px = static_cast<int>((p.x - cx) / span * static_cast<float>(size) + static_cast<float>(size) / 2);
    const int py = static_cast<int>(static_cast<float>(size) / 2 - (p.z - cz) / span * static_cast<float>(size));
    for (int y = py - r; y <= py + r; ++y)
      for (int x = px - r; x <= px + r; ++x)
        if (x >= 0 && y >= 0 && x < size && y < size && (x - px) * (x - px) + (y - py) * (y - py) <= r * r) {
          uint8_t* o = &img.rgba[static_cast<std::size_t>((y * size + x) * 4)];
          o[0] = cr, o[1] = cg, o[2] = cb;
        }
  };
  for (Vec3 c : run.checkpointsAt) dot(c, 6, 240, 240, 240);
  for (std::size_t i = 1; i < run.route.size(); ++i) {
    const RoutePoint &a = run.route[i - 1], &b = run.route[i];
    for (int k = 0; k <= 8; ++k) {
      const Vec3 p = glm::mix(a.position, b.position, static_cast<float>(k) / 8.0f);
      if (b.air) dot(p, 1, 60, 220, 255);
      else dot(p, 1, 250, 200, 40);
    }
  }
  if (!run.route.empty()) dot(run.route.front().position, 5, 40, 220, 80);
  return savePng(file, img).ok();
}

std::string writeReport(const std::filesystem::path& dir, const std::vector<LevelRun>& runs, double wallSeconds) {
  std::string problems;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int completed = 0;
  for (const LevelRun& r : runs) completed += r.result == "completed";
  {
    std::ofstream md(dir / "report.md");
    md << "# Autopilot career run\n\n" << completed << " of " << runs.size() << " levels completed; wall time "
       << fixed(wallSeconds, 1) << " s.\n\n" << markdownTable(runs) << "\n![stars and time](chart.png)\n";
    if (!md) problems += "cannot write " + (dir / "report.md").string() + "\n";
  }
  {
    std::ofstream csv(dir / "report.csv");
    csv << csvTable(runs);
    if (!csv) problems += "cannot write " + (dir / "report.csv").string() + "\n";
  }
  for (const LevelRun& r : runs) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.png", r.level);
    if (!writeRouteMap(dir / name, r)) problems += std::string("no route map for ") + name + "\n";
  }
  writeChartScript(dir);
  const bool charted = runProgram(dir, {"gnuplot", "chart.gp"});
  if (!charted) problems += "no chart.png: gnuplot (apt-get install gnuplot-nox) is missing or failed; chart.gp is there to run\n";
  return problems;
}

}  // namespace tw::app::autoplay
