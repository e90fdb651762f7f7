/*
 * Passes reads and writes through to the inner store and notes the latest value of each key in
 * touched_.
 */
#include "app/replay/tracked_prefs.h"

namespace tw::app {

// A key's first entry in touched_ decides whether firstRead_ is called, so a key written before it
// is read is not reported; its value came from the run itself.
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
  touch(key, value);
}

prefs::WriteResult TrackedPrefs::trySetInt(std::string_view key, int32_t value) {
  prefs::WriteResult written = inner_.trySetInt(key, value);
  touch(key, value);  // as setInt: a value not saved is still the run's value
  return written;
}

void TrackedPrefs::touch(std::string_view key, int32_t value) {
  auto it = touched_.find(key);
  if (it == touched_.end()) touched_.emplace(std::string(key), value);
  else it->second = value;
}

}  // namespace tw::app
