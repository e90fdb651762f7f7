#pragma once
// The offline ad network behind the SDK. Each load is answered after a latency in real time,
// filled or not: a test's queued answer comes first (`ads queue`), otherwise the configured fill
// rate decides with the run's seed, so a run is a pure function of its inputs.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/core/random.h"

namespace tw::ads {

enum class AdKind { Interstitial, Rewarded, Banner };
inline constexpr std::size_t kAdKinds = 3;

std::string_view kindName(AdKind kind);  // "interstitial", "rewarded", "banner"
std::optional<AdKind> kindFromName(std::string_view name);

struct NetworkConfig {
  double fillRate = 1.0;          // share of loads that are filled, 0..1
  double latencySeconds = 0.5;    // real seconds from a load to its answer, 0..kMaxLatency
  std::string rewardType = "coins";
  double rewardAmount = 10.0;     // what a rewarded video pays when watched to the end
  double showSeconds = 5.0;       // countdown before the overlay's close button works, 0..kMaxShow
  double autoCloseSeconds = 0.0;  // > 0: an open ad closes by itself (as watched) after this; 0: never

  static constexpr double kMaxLatency = 60.0;
  static constexpr double kMaxShow = 30.0;
};

// Reads a network.json object; every key is optional. Returns "" or a message naming the key.
[[nodiscard]] std::string parseNetworkConfig(const nlohmann::json& doc, NetworkConfig& out);

struct LoadOutcome {
  bool filled = true;
  std::string message;  // why a load failed ("No fill" when the fill rate said no)
};

class AdNetwork {
 public:
  explicit AdNetwork(uint64_t seed, NetworkConfig config = {});

  NetworkConfig& config() { return config_; }
  const NetworkConfig& config() const { return config_; }

  // The answer to the next load of that kind, and the latency it comes after.
  LoadOutcome nextOutcome(AdKind kind);
  void queue(AdKind kind, LoadOutcome outcome) { queued_[index(kind)].push_back(std::move(outcome)); }
  std::size_t queued(AdKind kind) const { return queued_[index(kind)].size(); }
  uint64_t loadsAnswered() const { return answered_; }

 private:
  static std::size_t index(AdKind k) { return static_cast<std::size_t>(k); }

  NetworkConfig config_;
  SeededRandom random_;
  std::array<std::deque<LoadOutcome>, kAdKinds> queued_;
  uint64_t answered_ = 0;
};

}  // namespace tw::ads
