/*
 * Stores one FontFace per script in an array indexed by the enum's numeric value. set() and
 * faceFor() index it without a bounds check, so a Script argument must be one of the declared
 * enumerators.
 */
#include "runtime/text/font_catalog.h"

#include <utility>

namespace tw::text {
namespace {

constexpr const char* kCjkCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkPackage = "fonts-noto-cjk";
constexpr const char* kCorePackage = "fonts-noto-core";

// Arabic letters are small next to Latin capitals at the same pixel size.
constexpr float kArabicScale = 1.2f;

}  // namespace

// Fills the slot of every script. The four CJK entries share one path and differ only in face
// index, which lets a path-keyed file cache serve them all from a single mapping.
FontCatalog FontCatalog::debianDefaults() {
  FontCatalog catalog;
  catalog.set(Script::Latin, {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0,
                              kCorePackage, 1.0f});
  catalog.set(Script::Arabic, {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0,
                               kCorePackage, kArabicScale});
  // Face order inside the collection: JP, KR, SC, TC.
  catalog.set(Script::Japanese, {kCjkCollection, 0, kCjkPackage, 1.0f});
  catalog.set(Script::Korean, {kCjkCollection, 1, kCjkPackage, 1.0f});
  catalog.set(Script::SimplifiedChinese, {kCjkCollection, 2, kCjkPackage, 1.0f});
  catalog.set(Script::TraditionalChinese, {kCjkCollection, 3, kCjkPackage, 1.0f});
  return catalog;
}

// Replaces the whole entry, package name and scale included, and returns the catalog for chaining.
FontCatalog& FontCatalog::set(Script script, FontFace face) {
  faces_[static_cast<std::size_t>(script)] = std::move(face);
  return *this;
}

const FontFace& FontCatalog::faceFor(Script script) const {
  return faces_[static_cast<std::size_t>(script)];
}

}  // namespace tw::text
