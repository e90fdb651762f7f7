/*
 * Answers ad loads offline and reads the settings behind the answers. nextOutcome serves the
 * queued answers of the asked kind first, oldest first, and otherwise draws a random number
 * against the configured fill rate.
 */
#include "kits/ads/ad_network.h"

#include <cmath>

namespace tw::ads {

std::string_view kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
  }
  return "?";
}

// Goes through kindName, so the two directions agree; the match is exact and case-sensitive, and
// an unknown name gives nullopt.
std::optional<AdKind> kindFromName(std::string_view name) {
  for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner})
    if (kindName(k) == name) return k;
  return std::nullopt;
}

namespace {
// A finite number within [lo, hi] under `key`, if the key is there.
std::string readNumber(const nlohmann::json& doc, const char* key, double lo, double hi, double& out) {
  if (!doc.contains(key)) return {};
  const nlohmann::json& v = doc[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
    return std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
  out = v.get<double>();
  return {};
}
}  // namespace

std::string parseNetworkConfig(const nlohmann::json& doc, NetworkConfig& out) {
  if (!doc.is_object()) return "the network configuration must be a JSON object";
  // Values are read into a copy that replaces `out` only at the end, so one bad key leaves the
  // caller's settings whole. Absent keys keep the values `out` came with.
  NetworkConfig c = out;
  for (const std::string& e : {readNumber(doc, "fillRate", 0.0, 1.0, c.fillRate),
                               readNumber(doc, "latencySeconds", 0.0, NetworkConfig::kMaxLatency, c.latencySeconds),
                               readNumber(doc, "rewardAmount", -1e15, 1e15, c.rewardAmount),
                               readNumber(doc, "showSeconds", 0.0, NetworkConfig::kMaxShow, c.showSeconds),
                               readNumber(doc, "autoCloseSeconds", 0.0, 3600.0, c.autoCloseSeconds)})
    if (!e.empty()) return e;
  if (doc.contains("rewardType")) {
    if (!doc["rewardType"].is_string()) return "\"rewardType\" must be a string";
    c.rewardType = doc["rewardType"].get<std::string>();
  }
  out = c;
  return {};
}

AdNetwork::AdNetwork(uint64_t seed, NetworkConfig config) : config_(std::move(config)), random_(seed) {}

LoadOutcome AdNetwork::nextOutcome(AdKind kind) {
  ++answered_;
  auto& q = queued_[index(kind)];
  if (!q.empty()) {
    LoadOutcome o = std::move(q.front());
    q.pop_front();
    // A failure queued without a reason still reports one.
    if (!o.filled && o.message.empty()) o.message = "Network error";
    return o;
  }
  // Drawn only when nothing is queued, so a queued answer does not advance the random sequence.
  if (random_.uniform() < config_.fillRate) return {};
  return {false, "No fill"};
}

}  // namespace tw::ads
