#pragma once
// Textures by name from content/textures/NAME.png, uploaded once with mipmaps. A missing or
// unreadable file, or a name that is not a plain file name, is a logged warning (once per
// name) and draws as a magenta/white checker, so a broken asset is visible, never fatal.
#include <filesystem>
#include <map>
#include <string>

#include "runtime/render/gl_objects.h"

namespace tw {

class Log;

class TextureCache {
 public:
  TextureCache(std::filesystem::path directory, Log& log);

  // The GL texture for `name` (loaded on first use); the fallback for bad names and files.
  GLuint get(const std::string& name);
  GLuint fallback() const { return fallback_.get(); }
  std::size_t size() const { return textures_.size(); }

 private:
  GLuint load(const std::string& name);

  std::filesystem::path directory_;
  Log& log_;
  gl::Texture fallback_;
  std::map<std::string, gl::Texture, std::less<>> textures_;  // empty handle: fell back
};

}  // namespace tw
