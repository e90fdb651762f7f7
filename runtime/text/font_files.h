#pragma once
// Font files kept mapped for an ImFontAtlas that does not own their bytes.
// The four CJK faces live in one collection: mapping it once and pointing every face's
// ImFontConfig at the same bytes keeps startup fast and memory flat.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "runtime/text/mapped_file.h"

namespace tw::text {

struct FontBytes {
  const unsigned char* data = nullptr;  // valid until the store is destroyed
  std::size_t size = 0;
};
// The bytes, or the step that failed; the detail is the line to show.
using FontFileLoad = Result<FontBytes>;

class FontFileStore {
 public:
  // Maps the file on first use. The error names the file and, for a missing file, the
  // Debian package that installs it.
  FontFileLoad load(const std::filesystem::path& file, const std::string& debianPackage);

 private:
  std::map<std::filesystem::path, MappedFile> files_;
};

}  // namespace tw::text
