#pragma once
// Saves in the browser: the preferences store and settings.json live in /save, a folder kept in
// the page's IndexedDB. The page's start-up code mounts and reads it before main runs; every
// write here is followed by copying the folder back, and a copy the browser refuses (private
// mode, full quota) is told on screen.
#include <string_view>

#include "runtime/prefs/int_store.h"

namespace tw::app {

class GameApp;

inline constexpr std::string_view kBrowserSaveDir = "/save";

// Asks the page to copy /save to IndexedDB (several calls in one frame make one copy).
void persistSaves();
// From now on a refused copy, and a problem met while reading the saves at start, go to the
// game's on-screen notice.
void reportStorageProblemsTo(GameApp& app);

// The store the game writes through: each value written is followed by persistSaves().
class PersistingStore final : public prefs::IntStore {
 public:
  explicit PersistingStore(prefs::IntStore& inner) : inner_(inner) {}
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override {
    return inner_.getInt(key, defaultValue);
  }
  void setInt(std::string_view key, int32_t value) override {
    inner_.setInt(key, value);
    persistSaves();
  }
  prefs::WriteResult trySetInt(std::string_view key, int32_t value) override {
    prefs::WriteResult r = inner_.trySetInt(key, value);
    persistSaves();
    return r;
  }

 private:
  prefs::IntStore& inner_;
};

}  // namespace tw::app
