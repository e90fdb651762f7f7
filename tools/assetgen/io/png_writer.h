#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/result.h"

namespace tw::assetgen {

// 8-bit RGBA pixels, rows top to bottom, straight (not premultiplied) alpha.
struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// PNG file bytes. Fails when the size and pixel count disagree or the encoder gives up.
Result<std::vector<std::uint8_t>> encode_png(const Image8& image);

}  // namespace tw::assetgen
