#include "tools/assetgen/io/png_writer.h"

#include <string>

// The only translation unit that compiles the encoder: Debian's libstb also exports these
// symbols, so we do not link it as well.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tw::assetgen {
namespace {

void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_png(const Image8& image) {
  using R = Result<std::vector<std::uint8_t>>;
  if (image.width <= 0 || image.height <= 0)
    return R::failed("encode png", "size " + std::to_string(image.width) + "x" + std::to_string(image.height));
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return R::failed("encode png", "pixel buffer does not match its size");
  std::vector<std::uint8_t> out;
  const int stride = image.width * 4;
  if (stbi_write_png_to_func(append_bytes, &out, image.width, image.height, 4, image.rgba.data(), stride) == 0)
    return R::failed("encode png", "the encoder failed");
  return R(std::move(out));
}

}  // namespace tw::assetgen
