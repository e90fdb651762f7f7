// tw_assetgen: regenerates the game's sounds and pictures. The output is deterministic (fixed
// seeds, no clock), so regenerating leaves committed files unchanged unless the code changed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/content_catalogue.h"

int main(int argc, char** argv) {
  CLI::App app{"Treadwing content generator: writes sounds/*.wav and textures/*.png"};
  std::string out_dir;
  app.add_option("--out", out_dir, "Content folder to write into (e.g. content)")->required();
  CLI11_PARSE(app, argc, argv);

  auto written = tw::assetgen::write_content(out_dir);
  if (!written.ok()) {
    std::fprintf(stderr, "tw_assetgen: %s\n", written.error.c_str());
    return 1;
  }
  for (const auto& path : written.value) {
    std::printf("%8ju  %s\n", static_cast<std::uintmax_t>(std::filesystem::file_size(path)), path.string().c_str());
  }
  return 0;
}
