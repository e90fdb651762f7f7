/*
 * Starts from the default identifiers and replaces each one the JSON file supplies as a string. An
 * absent file is logged as a warning, and one that can't be read or used as an error.
 */
#include "game/ads/ad_config.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "runtime/core/bounded_file.h"

namespace tw::game {

AdConfig loadAdConfig(World& world) {
  AdConfig c;
  const std::filesystem::path file = world.config().contentDir / "ads" / "units.json";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to the
  // read.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    world.log().warning("ads: " + file.string() + " not found; test ad units");
    return c;
  }
  const Result<std::string> text = readBoundedFile(file, kContentFile);
  if (!text) {
    world.log().error("ads: " + text.failure().detail + "; test ad units");
    return c;
  }
  // With exceptions off, bad syntax gives a discarded value, which the is_object test turns away.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    world.log().error("ads: " + file.string() + " is not a JSON object; test ad units");
    return c;
  }
  // Keys stand alone: an absent one keeps its default silently, and a number under "banner" leaves
  // the other two unaffected.
  auto read = [&](const char* key, std::string& out) {
    if (!doc.contains(key)) return;
    if (doc[key].is_string())
      out = doc[key].get<std::string>();
    else
      world.log().error("ads: " + file.string() + ": \"" + key + "\" must be a string; kept \"" + out + "\"");
  };
  read("interstitial", c.interstitialUnitId);
  read("rewarded", c.rewardedUnitId);
  read("banner", c.bannerUnitId);
  return c;
}

}  // namespace tw::game
