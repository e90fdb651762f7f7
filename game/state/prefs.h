#pragma once
// Reading and writing the game's keys through the world's preferences store. A run without a
// store (a bare test world) reads defaults and drops writes, as the store is a service.
#include "game/state/prefs_keys.h"
#include "runtime/core/world.h"
#include "runtime/prefs/int_store.h"

namespace tw::game {

inline int32_t readPref(const World& w, const keys::Key& k) {
  const auto* s = w.service<prefs::IntStore>();
  return s ? s->getInt(k.name, k.defaultValue) : k.defaultValue;
}
inline int32_t readPref(const World& w, std::string_view key, int32_t def = 0) {
  const auto* s = w.service<prefs::IntStore>();
  return s ? s->getInt(key, def) : def;
}
inline void writePref(World& w, const keys::Key& k, int32_t v) {
  if (auto* s = w.service<prefs::IntStore>()) s->setInt(k.name, v);
}
inline void writePref(World& w, std::string_view key, int32_t v) {
  if (auto* s = w.service<prefs::IntStore>()) s->setInt(key, v);
}

}  // namespace tw::game
