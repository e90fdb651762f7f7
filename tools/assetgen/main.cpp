// tw_assetgen: regenerates the game's sounds and pictures. The output is deterministic (fixed
// seeds, no clock), so regenerating leaves committed files unchanged unless the code changed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/content_catalogue.h"
#include "tools/assetgen/pictures/desktop_icons.h"

// Exit codes: 0 when everything was written, 1 when writing failed, 2 when the choice of output is
// unclear. CLI11 supplies its own code for arguments it can't parse.
int main(int argc, char** argv) {
  CLI::App app{"Treadwing content generator: writes sounds/*.wav and textures/*.png, or the desktop icons"};
  std::string out_dir;
  std::string icons_dir, icon_name = "org.treadwing.Treadwing";
  app.add_option("--out", out_dir, "Content folder to write into (e.g. content)");
  app.add_option("--desktop-icons", icons_dir, "write the hicolor theme icons below this folder instead (e.g. packaging/icons)");
  app.add_option("--icon-name", icon_name, "file name of the theme icons")->capture_default_str();
  // The macro returns from main by itself on a parse error or --help.
  CLI11_PARSE(app, argc, argv);
  // The two sides are equal when both folders are given or neither is, so exactly one gets past
  // this point.
  if (out_dir.empty() == icons_dir.empty()) {
    std::fprintf(stderr, "tw_assetgen: give either --out or --desktop-icons\n");
    return 2;
  }

  auto written = icons_dir.empty() ? tw::assetgen::write_content(out_dir)
                                   : tw::assetgen::write_desktop_icons(icons_dir, icon_name);
  if (!written.ok()) {
    std::fprintf(stderr, "tw_assetgen: %s\n", written.failure().message().c_str());
    return 1;
  }
  // Sizes are read back from disk, so each listed path must exist by now; file_size throws
  // otherwise.
  for (const auto& path : *written) {
    std::printf("%8ju  %s\n", static_cast<std::uintmax_t>(std::filesystem::file_size(path)), path.string().c_str());
  }
  return 0;
}
