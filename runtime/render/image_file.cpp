/*
 * Moves images between files and RGBA8 memory, reporting each failure as a status that names the
 * path. Loading writes to the output image only after decoding has succeeded, so a failed load
 * leaves its previous contents.
 */
#include "runtime/render/image_file.h"

#include <climits>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "runtime/core/bounded_file.h"

namespace tw {

RenderStatus loadPng(const std::filesystem::path& path, Image& out) {
  int w = 0, h = 0, channels = 0;
  const Result<std::string> bytes = readBoundedFile(path, kMediaFile);
  if (!bytes) return RenderStatus::failed("read image '" + path.string() + "'", bytes.failure().detail);
  // The decoder takes its length as an int, so a larger size must be refused before the cast.
  if (bytes->size() > static_cast<std::size_t>(INT_MAX)) return RenderStatus::failed("read image '" + path.string() + "'", "too large");
  // The final 4 forces RGBA output whatever the file holds; `channels` receives the file's own
  // count. The deleter frees the pixels on every return.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w, &h,
                            &channels, 4),
      stbi_image_free);
  if (!pixels) return RenderStatus::failed("read image '" + path.string() + "'", stbi_failure_reason());
  out.width = w;
  out.height = h;
  // Widening the width first keeps the product out of int arithmetic.
  out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
  return RenderStatus();
}

RenderStatus savePng(const std::filesystem::path& path, const Image& image) {
  // The writer reads height times stride bytes, so the buffer must match exactly: 2 by 3 pixels
  // need 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return RenderStatus::failed("write image '" + path.string() + "'", "image size and pixel data disagree");
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return RenderStatus::failed("write image '" + path.string() + "'", "could not write the file");
  return RenderStatus();
}

}  // namespace tw
