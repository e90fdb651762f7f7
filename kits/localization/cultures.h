#pragma once
// The seven languages the game ships, by culture code, and the stored language choice.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tw::loc {

// English is the language every other table falls back to, so it must always be complete.
inline constexpr std::string_view kFallbackCulture = "en-GB";

inline constexpr std::array<std::string_view, 7> kCultures = {
    "zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "es", "ar-EG"};

bool isKnownCulture(std::string_view culture);
// Whether the culture's script reads from the right (Arabic): its menus are laid out mirrored.
bool isRightToLeftCulture(std::string_view culture);

// The preference "Localize_Language" stores 1 to 7 in the order of kCultures; every screen reads
// it the same way, so the mapping lives here once. Any other value means "keep the language".
std::optional<std::string_view> cultureForStoredLanguage(int32_t stored);

}  // namespace tw::loc
