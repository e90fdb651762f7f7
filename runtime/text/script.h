#pragma once
// The writing systems the game's screen texts use, and which one each culture code writes in.
// Han characters look different in Japan, Korea and the two Chinese standards, so each of
// those is its own script here: they need different faces of the same font.

#include <array>
#include <optional>
#include <string_view>

namespace tw::text {

enum class Script {
  Latin,
  Arabic,
  Japanese,
  Korean,
  SimplifiedChinese,
  TraditionalChinese,
};

inline constexpr std::array kAllScripts{Script::Latin,           Script::Arabic,
                                        Script::Japanese,        Script::Korean,
                                        Script::SimplifiedChinese, Script::TraditionalChinese};

// Culture codes as the text tables spell them: "zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "es",
// "ar-EG". Matching is exact; an unknown code gives nullopt.
std::optional<Script> scriptForCulture(std::string_view culture);

std::string_view scriptName(Script script);

}  // namespace tw::text
