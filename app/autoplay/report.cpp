/*
 * Turns a list of level runs into a folder of results: text tables, a drawn route map and a trace
 * per level, and a chart made by an outside program. writeReport drives the rest, and the chart
 * comes last because gnuplot reads report.csv back from the folder. The chart script picks its
 * columns by number, so the column order in csvTable and the script must change together. A step
 * that fails adds a line to the returned text and the later steps still run.
 */
#include "app/autoplay/report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/render/image_file.h"

// POSIX leaves this declaration to the program; through it the child gets the same environment as
// this process.
extern char** environ;

namespace tw::app::autoplay {
namespace {

// Rounds to a set number of decimals, so 12.36 with one digit gives "12.4".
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
  // The pointers borrow the strings in `argv`, which must hold at least the program name and
  // outlive the spawn. The null entry added after them marks the end of the list.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of directory happens in the child alone; this process keeps its own, and relative
  // names in the script resolve inside `dir`.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number instead of a process id; without a child there is nothing
  // to wait for.
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child ended by a signal counts as a failure too, not just a nonzero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void writeChartScript(const std::filesystem::path& dir) {
  // In gnuplot 1/0 is an undefined value and draws nothing, so the three margin plots read the
  // same rows and each shows just its own. A completed, tight level with 3 s left gets a red bar
  // of height 3 and no blue one; a failed level gets a cross at 0.
  std::ofstream g(dir / "chart.gp");
  // Columns of report.csv: 1 level, 3 time used, 4 limit, 5 margin (empty unless completed on
  // the clock), 6 tight, 8 stars. A level not completed is a red cross on the margin chart.
  g << "set terminal pngcairo size 900,420 font ',10'\n"
       "set output 'chart.png'\n"
       "set datafile separator ','\n"
       "set multiplot layout 1,2\n"
       "set xrange [0.5:30.5]\nset title 'Stars per level'\nset xlabel 'level'\nset yrange [0:3.5]\nset ytics 1\nset style fill solid 0.8\n"
       "set boxwidth 0.7\nplot 'report.csv' using 1:8 skip 1 with boxes lc rgb '#e0b020' notitle\n"
       "set title 'Seconds left at the finish (red: under 10% of the limit)'\n"
       "set yrange [*:*]\nset ytics auto\nset xzeroaxis\n"
       "plot 'report.csv' using 1:(strcol(2) eq 'completed' && $4 > 0 && $6 == 0 ? $5 : 1/0) skip 1 with boxes lc rgb '#3080d0' title 'margin', "
       "'' using 1:($6 == 1 ? $5 : 1/0) skip 1 with boxes lc rgb '#d03030' title 'tight', "
       "'' using 1:(strcol(2) eq 'completed' ? 1/0 : 0) skip 1 with points pt 2 ps 2 lw 2 lc rgb '#d03030' title 'not completed'\n"
       "unset multiplot\n";
}

// The table's last column: what ended a failed run, or "tight" for a close finish.
std::string note(const LevelRun& r) {
  // A failed run without a reason falls back to its result word, so the cell is not left blank.
  if (r.result != "completed") return r.why.empty() ? r.result : r.why;
  return r.tight() ? "tight" : "";
}

}  // namespace

std::string markdownTable(const std::vector<LevelRun>& runs) {
  std::ostringstream s;
  s << "| level | result | time (s) | limit (s) | margin (s) | stars | checkpoints | road (m) | air (m) | resets | salvoes | hits | note |\n"
       "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const LevelRun& r : runs)
    s << "| " << r.level << " | " << r.result << " | " << fixed(r.timeUsed, 1) << " | "
      << (r.countdown() ? std::to_string(r.timeLimit) : "-") << " | " << (r.hasMargin() ? fixed(r.margin(), 1) : "-")
      << " | " << r.stars << " | " << r.checkpoints << "/" << r.target << " | " << fixed(r.roadMetres, 0) << " | "
      << fixed(r.airMetres, 0) << " | " << r.resets << " | " << r.salvoes << " | " << r.hits << " | " << note(r) << " |\n";
  return s.str();
}

std::string csvTable(const std::vector<LevelRun>& runs) {
  std::ostringstream s;
  s << "level,result,time_used,time_limit,margin,tight,checkpoints,stars,target,road_m,air_m,resets,salvoes,hits,why\n";
  for (const LevelRun& r : runs) {
    // The reason is free text: no commas, so the columns stay put.
    std::string why = r.result == "completed" ? "" : r.why;
    // "stuck, then late" becomes "stuck; then late", and the row keeps its 15 fields.
    std::replace(why.begin(), why.end(), ',', ';');
    s << r.level << "," << r.result << "," << fixed(r.timeUsed, 2) << "," << r.timeLimit << ","
      << (r.hasMargin() ? fixed(r.margin(), 2) : "") << "," << (r.tight() ? 1 : 0) << "," << r.checkpoints << "," << r.stars << ","
      << r.target << "," << fixed(r.roadMetres, 1) << "," << fixed(r.airMetres, 1) << "," << r.resets << "," << r.salvoes << ","
      << r.hits << "," << why
      << "\n";
  }
  return s.str();
}

std::string traceTable(const LevelRun& run) {
  // The route's samples and the events in time order: an event row has no speed.
  std::ostringstream s;
  s << "time,x,z,air,speed,collected,event\n";
  std::size_t e = 0;
  // Fills time, x, z and the last column; the four commas leave air, speed and checkpoint count
  // empty, so both kinds of row have seven fields.
  auto event = [&](const TraceEvent& ev) {
    s << fixed(ev.time, 2) << "," << fixed(ev.at.x, 1) << "," << fixed(ev.at.z, 1) << ",,,," << ev.what << "\n";
  };
  for (const RoutePoint& p : run.route) {
    // Merges two lists that must each be in time order; `e` carries on from sample to sample. An
    // event at the same time as a sample goes first: events at 1.0 and 1.1 with samples at 1.0 and
    // 1.25 give event, sample, event, sample.
    for (; e < run.events.size() && run.events[e].time <= p.time; ++e) event(run.events[e]);
    s << fixed(p.time, 2) << "," << fixed(p.position.x, 1) << "," << fixed(p.position.z, 1) << "," << (p.air ? 1 : 0) << ","
      << fixed(p.speed, 1) << "," << p.collected << ",\n";
  }
  // Events later than the last sample, or the whole list when the route is empty.
  for (; e < run.events.size(); ++e) event(run.events[e]);
  return s.str();
}

bool writeRouteMap(const std::filesystem::path& file, const LevelRun& run, int size) {
  // The bounds start inside out, so the first point sets all four of them.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  auto grow = [&](Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  };
  for (const RoutePoint& p : run.route) grow(p.position);
  for (Vec3 c : run.checkpointsAt) grow(c);
  // Still inside out means neither route nor checkpoints. The test stands before the streets are
  // added, since a street plan alone makes no map.
  if (minX > maxX) return false;
  for (const auto& [a, b] : run.streets) {
    grow(Vec3(a.x - run.streetWidth / 2, 0, a.y - run.streetWidth / 2));
    grow(Vec3(b.x + run.streetWidth / 2, 0, b.y + run.streetWidth / 2));
  }
  // One scale for both axes keeps the map undistorted, and the 20 m minimum stops a run that
  // barely moved from dividing by zero. A 100 m extent gives a span of 110 m, which leaves about 5
  // m free at each edge.
  const float span = std::max({maxX - minX, maxZ - minZ, 20.0f}) * 1.1f;
  const float cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
  Image img;
  img.width = img.height = size;
  img.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = 20, img.rgba[i + 1] = 24, img.rgba[i + 2] = 32, img.rgba[i + 3] = 255;
  // North (+z) up, east (+x) right.
  auto pixelX = [&](float x) { return static_cast<int>((x - cx) / span * static_cast<float>(size) + static_cast<float>(size) / 2); };
  // Image rows count downward, hence the minus. With a span of 110 m and 384 pixels, a point 50 m
  // north of the centre lands on row 17, one 50 m south on row 366.
  auto pixelY = [&](float z) { return static_cast<int>(static_cast<float>(size) / 2 - (z - cz) / span * static_cast<float>(size)); };
  // The streets first, grey asphalt under everything else.
  for (const auto& [a, b] : run.streets) {
    const float h = run.streetWidth / 2;
    // A street's `y` holds world z. The clamps keep the fill inside the image, as the loops below
    // write without a test of their own.
    const int x0 = std::max(0, pixelX(std::min(a.x, b.x) - h)), x1 = std::min(size - 1, pixelX(std::max(a.x, b.x) + h));
    const int y0 = std::max(0, pixelY(std::max(a.y, b.y) + h)), y1 = std::min(size - 1, pixelY(std::min(a.y, b.y) - h));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        uint8_t* o = &img.rgba[static_cast<std::size_t>((y * size + x) * 4)];
        o[0] = 72, o[1] = 76, o[2] = 86;
      }
  }
  // A filled disc, clipped pixel by pixel so that one at the border is cut off instead of writing
  // outside the image. Radius 1 gives a plus of five pixels.
  auto dot = [&](Vec3 p, int r, uint8_t cr, uint8_t cg, uint8_t cb) {
    const int px = pixelX(p.x), py = pixelY(p.z);
    for (int y = py - r; y <= py + r; ++y)
      for (int x = px - r; x <= px + r; ++x)
        if (x >= 0 && y >= 0 && x < size && y < size && (x - px) * (x - px) + (y - py) * (y - py) <= r * r) {
          uint8_t* o = &img.rgba[static_cast<std::size_t>((y * size + x) * 4)];
          o[0] = cr, o[1] = cg, o[2] = cb;
        }
  };
  // Later dots cover earlier ones: checkpoints lie under the route, and the start goes on top of
  // both.
  for (Vec3 c : run.checkpointsAt) dot(c, 6, 240, 240, 240);
  for (std::size_t i = 1; i < run.route.size(); ++i) {
    const RoutePoint &a = run.route[i - 1], &b = run.route[i];
    // Nine dots from end to end close the gap between two samples: 8 m apart, they are drawn every
    // metre. The later sample decides the colour of the whole stretch.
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
  // The error code keeps this from throwing; a folder that could not be made shows up below as
  // files that cannot be written.
  std::filesystem::create_directories(dir, ec);
  int completed = 0;
  for (const LevelRun& r : runs) completed += r.result == "completed";
  {
    std::ofstream md(dir / "report.md");
    md << "# Autopilot career run\n\n" << completed << " of " << runs.size() << " levels completed; wall time "
       << fixed(wallSeconds, 1) << " s.\n\n" << markdownTable(runs);
    std::string tight;
    for (const LevelRun& r : runs)
      if (r.tight()) tight += (tight.empty() ? "" : ", ") + std::to_string(r.level);
    md << "\nTight (under 10% of the limit left): " << (tight.empty() ? "none" : tight) << ".\n"
       << "\n![stars and margin](chart.png)\n";
    if (!md) problems += "cannot write " + (dir / "report.md").string() + "\n";
  }
  {
    // The block closes the stream at its end, so the rows are written out before gnuplot opens the
    // file.
    std::ofstream csv(dir / "report.csv");
    csv << csvTable(runs);
    if (!csv) problems += "cannot write " + (dir / "report.csv").string() + "\n";
  }
  for (const LevelRun& r : runs) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.png", r.level);
    // False covers both a run with no points to draw and an image that could not be saved.
    if (!writeRouteMap(dir / name, r)) problems += std::string("no route map for ") + name + "\n";
  }
  for (const LevelRun& r : runs) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d-trace.csv", r.level);
    std::ofstream trace(dir / name);
    trace << traceTable(r);
    if (!trace) problems += std::string("cannot write ") + name + "\n";
  }
  writeChartScript(dir);
  // Waits for gnuplot to finish. The tables and maps are already in place by then, so a failure
  // here costs just the chart.
  const bool charted = runProgram(dir, {"gnuplot", "chart.gp"});
  if (!charted) problems += "no chart.png: gnuplot (apt-get install gnuplot-nox) is missing or failed; chart.gp is there to run\n";
  return problems;
}

}  // namespace tw::app::autoplay
