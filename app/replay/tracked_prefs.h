#pragma once
// A preferences store that remembers every key the run touched: the state hash covers the
// preferences through it, and a recording keeps the value each key had when it was first read,
// so a replay starts from the same preferences without knowing every key the game may use.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/prefs/int_store.h"

namespace tw::app {

class TrackedPrefs final : public prefs::IntStore {
 public:
  explicit TrackedPrefs(prefs::IntStore& inner) : inner_(inner) {}

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
  void setInt(std::string_view key, int32_t value) override;
  // Passes the inner store's answer on: a console `prefs set` must hear that a value was not saved.
  [[nodiscard]] prefs::WriteResult trySetInt(std::string_view key, int32_t value) override;

  // The value of every key read or written so far, by key.
  const std::map<std::string, int32_t, std::less<>>& touched() const { return touched_; }
  // Called the first time a key is read before anything wrote it, with the value it had.
  using FirstRead = std::function<void(std::string_view key, int32_t value)>;
  void onFirstRead(FirstRead f) { firstRead_ = std::move(f); }

 private:
  void touch(std::string_view key, int32_t value);

  prefs::IntStore& inner_;
  mutable std::map<std::string, int32_t, std::less<>> touched_;
  FirstRead firstRead_;
};

}  // namespace tw::app
