#include "app/replay/tracked_prefs.h"

namespace tw::app {

int32_t TrackedPrefs::getInt(std::string_view key, int32_t defaultValue) const {
  const int32_t v = inner_.getInt(key, defaultValue);
  auto it = touched_.find(key);
  if (it == touched_.end()) {
    touched_.emplace(std::string(key), v);
    if (firstRead_) firstRead_(key, v);
  } else {
    it->second = v;
  }
  return v;
}

void TrackedPrefs::setInt(std::string_view key, int32_t value) {
  inner_.setInt(key, value);
  auto it = touched_.find(key);
  if (it == touched_.end()) touched_.emplace(std::string(key), value);
  else it->second = value;
}

}  // namespace tw::app
