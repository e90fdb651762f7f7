/*
 * Classifies culture codes and turns the stored number into one, keeping no state.
 */
#include "kits/localization/cultures.h"

#include <algorithm>

namespace tw::loc {

bool isKnownCulture(std::string_view culture) {
  return std::find(kCultures.begin(), kCultures.end(), culture) != kCultures.end();
}

bool isRightToLeftCulture(std::string_view culture) { return culture == "ar" || culture.starts_with("ar-"); }

std::optional<std::string_view> cultureForStoredLanguage(int32_t stored) {
  // Stored 1 gives "zh-CHT", 7 gives "ar-EG"; 0 and 8 give nullopt.
  if (stored < 1 || stored > static_cast<int32_t>(kCultures.size())) return std::nullopt;
  return kCultures[static_cast<size_t>(stored - 1)];
}

}  // namespace tw::loc
