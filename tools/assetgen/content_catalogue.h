#pragma once
// The full list of generated files and the step that writes them under a content folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/result.h"
#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/raster/canvas.h"

namespace tw::assetgen {

struct SoundAsset {
  std::string name;  // file stem under sounds/
  bool loops;        // the game plays it repeatedly, so its ends must join
  std::function<Sound()> make;
};

struct PictureAsset {
  std::string name;  // file stem under textures/
  std::function<Canvas()> draw;
};

std::vector<SoundAsset> sound_assets();
std::vector<PictureAsset> picture_assets();

// Writes sounds/*.wav and textures/*.png below content_dir; returns the written paths.
Result<std::vector<std::filesystem::path>> write_content(const std::filesystem::path& content_dir);

}  // namespace tw::assetgen
