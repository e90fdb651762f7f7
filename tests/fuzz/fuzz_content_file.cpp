// The small content files the game reads at start, each through the bounded reader from a file on
// disk: the first byte picks which (links, the ad network, animation clips), the rest is the file. Each loader must name a bad file and go on with its defaults.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "kits/ads/ad_network.h"
#include "runtime/anim/animation_clip.h"
#include "runtime/core/bounded_file.h"
#include "runtime/device/url_opener.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tw_fuzz_content_" + std::to_string(::getpid()) + ".json");
  const std::string_view bytes = tw::fuzz::text(data + 1, size - 1);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  switch (data[0] % 3) {
    case 0: {
      const tw::device::LinkConfigLoad links = tw::device::loadLinkConfig(file);
      for (const auto& [name, url] : links.config.links)
        if (url.rfind("https://", 0) != 0 || url.find_first_of("\n\r\t \"") != std::string::npos) std::abort();
      break;
    }
    case 1: {
      const tw::Result<std::string> text = tw::readBoundedFile(file, tw::kContentFile);
      if (!text) std::abort();  // a regular file well within the limit
      const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
      tw::ads::NetworkConfig config;
      if (!doc.is_discarded()) (void)tw::ads::parseNetworkConfig(doc, config);
      break;
    }
    case 2: {
      const tw::Result<std::string> text = tw::readBoundedFile(file, tw::kContentFile);
      if (!text) std::abort();
      const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
      if (!doc.is_discarded()) (void)tw::parseAnimationFile(doc);
      break;
    }
  }
  return 0;
}
