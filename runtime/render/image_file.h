#pragma once
// PNG files in and out (stb_image / stb_image_write), as tightly packed RGBA8 rows, top row first.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "runtime/render/render_status.h"

namespace tw {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

[[nodiscard]] RenderStatus loadPng(const std::filesystem::path& path, Image& out);
[[nodiscard]] RenderStatus savePng(const std::filesystem::path& path, const Image& image);

}  // namespace tw
