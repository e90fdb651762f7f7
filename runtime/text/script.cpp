/*
 * Maps culture codes to scripts through a small table searched in order, and scripts to the
 * English names used in messages and font labels.
 */
#include "runtime/text/script.h"

#include <utility>

namespace tw::text {

// The whole code must match, case included: "ja" is found, while "ja-JP" and "JA" give nullopt. A
// new culture needs a row here before FontSet::build() accepts it.
std::optional<Script> scriptForCulture(std::string_view culture) {
  static constexpr std::pair<std::string_view, Script> kCultures[] = {
      {"zh-CHT", Script::TraditionalChinese},
      {"zh-CHS", Script::SimplifiedChinese},
      {"en-GB", Script::Latin},
      {"ja", Script::Japanese},
      {"ko", Script::Korean},
      {"es", Script::Latin},
      {"ar-EG", Script::Arabic},
  };
  for (const auto& [code, script] : kCultures) {
    if (code == culture) return script;
  }
  return std::nullopt;
}

std::string_view scriptName(Script script) {
  switch (script) {
    case Script::Latin: return "Latin";
    case Script::Arabic: return "Arabic";
    case Script::Japanese: return "Japanese";
    case Script::Korean: return "Korean";
    case Script::SimplifiedChinese: return "Simplified Chinese";
    case Script::TraditionalChinese: return "Traditional Chinese";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace tw::text
