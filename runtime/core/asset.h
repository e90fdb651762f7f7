#pragma once
// A reference to an asset (texture, clip, mesh) by its name. The module that owns the asset kind
// resolves the name when it needs the data; scene files and the console see only the name.
#include <string>

namespace tw {

template <class Kind>
struct AssetName {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const AssetName&) const = default;
};

}  // namespace tw
