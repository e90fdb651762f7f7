// tw_citygen: writes the city, the career and free-drive checkpoints and the AI waypoint loops
// under content/.
// The same seed always gives the same bytes; a level that a fair player could not finish in time
// fails the run and writes nothing.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/citygen/city_content.h"
#include "tools/citygen/text_file.h"

int main(int argc, char** argv) {
  CLI::App app{"Treadwing city generator: city, checkpoints and AI paths as templates"};
  std::string out = TW_CONTENT_DIR;
  std::uint64_t seed = tw::citygen::kDefaultSeed;
  bool dryRun = false;
  app.add_option("--out", out, "content directory to write templates/ into")->capture_default_str();
  app.add_option("--seed", seed, "seed of the layout")->capture_default_str();
  app.add_flag("--dry-run", dryRun, "plan and check the levels, write nothing");
  CLI11_PARSE(app, argc, argv);

  const tw::citygen::CityContent content = tw::citygen::generateCity(seed);
  std::fputs(tw::citygen::routeTable(content.checkpoints.routes).c_str(), stdout);
  if (!content.checkpoints.error.empty()) {
    std::fprintf(stderr, "tw_citygen: %s\n", content.checkpoints.error.c_str());
    return 1;
  }
  for (const tw::citygen::GeneratedFile& f : content.files) {
    std::printf("%-28s %8zu bytes\n", f.relativePath.c_str(), f.text.size());
    if (dryRun) continue;
    const tw::Result<void> r = tw::citygen::writeTextFile(std::filesystem::path(out) / f.relativePath, f.text);
    if (!r) {
      std::fprintf(stderr, "tw_citygen: %s %s\n", r.failure().step.c_str(), r.failure().detail.c_str());
      return 1;
    }
  }
  return 0;
}
