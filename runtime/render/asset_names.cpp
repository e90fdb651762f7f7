/*
 * Accepts a name only when its length, first character and every byte pass.
 */
#include "runtime/render/asset_names.h"

#include <cctype>

namespace tw {

bool isPlainAssetName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  // The cast keeps isalnum defined for negative chars.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

}  // namespace tw
