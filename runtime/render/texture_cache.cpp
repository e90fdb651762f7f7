/*
 * Loads PNG textures by name on first request, uploads them to OpenGL and remembers the outcome,
 * good or bad. Only a name not yet in the map reaches load(), which adds an empty entry before
 * trying the file, so a failure is neither retried nor logged again. The checker is uploaded in
 * the constructor, so a GL context must be current by then.
 */
#include "runtime/render/texture_cache.h"

#include <array>

#include "runtime/core/log.h"
#include "runtime/render/asset_names.h"
#include "runtime/render/image_file.h"

namespace tw {
namespace {

// Leaves the new texture bound on the active unit in place of the one before. `rgba` must hold
// width * height * 4 bytes.
gl::Texture upload(int width, int height, const uint8_t* rgba, bool smooth) {
  gl::Texture t = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, t.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Bilinear within the nearest mip level: trilinear costs llvmpipe about a third more per
  // textured pixel for a difference hard to see at game distances.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  // Without smoothing no mipmaps are made, so the filter must be one that needs none; otherwise
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
  if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path directory, Log& log) : directory_(std::move(directory)), log_(log) {
  // 8x8 magenta and white squares, sampled without smoothing so they stay crisp.
  std::array<uint8_t, 8 * 8 * 4> pixels{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Squares are 4 pixels wide: x=5, y=2 gives 1+0, odd, so white; x=5, y=6 gives 1+1, even, so
      // magenta.
      bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
      uint8_t* p = &pixels[static_cast<std::size_t>((y * 8 + x) * 4)];
      p[0] = 255;
      p[1] = magenta ? 0 : 255;
      p[2] = 255;
      p[3] = 255;
    }
  fallback_ = upload(8, 8, pixels.data(), false);
}

GLuint TextureCache::get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second ? it->second.get() : fallback_.get();
  return load(name);
}

GLuint TextureCache::load(const std::string& name) {
  gl::Texture& slot = textures_[name];
  // Checked before the name is joined to the directory, so a refused name never reaches the disk.
  if (!isPlainAssetName(name)) {
    log_.warning("texture '" + name + "': not a plain asset name; drawing the fallback checker");
    return fallback_.get();
  }
  Image image;
  RenderStatus status = loadPng(directory_ / (name + ".png"), image);
  if (!status.ok()) {
    log_.warning("texture '" + name + "': " + failedText(status.failure()) + "; drawing the fallback checker");
    return fallback_.get();
  }
  slot = upload(image.width, image.height, image.rgba.data(), true);
  return slot.get();
}

}  // namespace tw
