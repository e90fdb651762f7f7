#pragma once
// Which font file and face draws each script. The defaults are where Debian's font packages
// put them; another platform (or a test) replaces entries with set().

#include <array>
#include <filesystem>
#include <string>

#include "runtime/text/script.h"

namespace tw::text {

struct FontFace {
  std::filesystem::path file;
  int faceIndex = 0;          // face inside a font collection (.ttc)
  std::string debianPackage;  // named in the error when the file is missing
  float scale = 1.0f;         // relative to the requested pixel size
};

class FontCatalog {
 public:
  // fonts-noto-cjk for Japanese, Korean and Chinese (one collection, four faces),
  // fonts-noto-core for Arabic and Latin.
  static FontCatalog debianDefaults();

  FontCatalog& set(Script script, FontFace face);
  const FontFace& faceFor(Script script) const;

 private:
  std::array<FontFace, kAllScripts.size()> faces_{};
};

}  // namespace tw::text
