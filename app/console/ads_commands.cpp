// Console commands that drive the offline ad network: queue answers, set the latency and the
// fill rate, end the open ad, choose what a rewarded video pays, and read the SDK's state.
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/console/console.h"
#include "kits/ads/ads_sdk.h"

namespace tw::console {

namespace {

const char* kUsage = "ads queue KIND ok|fail [MSG] | ads latency S | ads fill RATE | ads close [skip] | "
                     "ads reward TYPE AMOUNT | ads state";

// A finite number in [lo, hi], or an error naming the argument.
std::optional<double> number(const std::string& text, double lo, double hi) {
  // The finite test is needed besides the range test, because NaN compares false with both bounds
  // and would pass.
  const Json v = parseValue(text);
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
  return d;
}

// The reward is fault injection: besides numbers it takes nan, inf and -inf on purpose.
std::optional<double> rewardAmount(const std::string& text) {
  // The three words are matched before parsing, as JSON has no number literals for them. Other
  // amounts have no range check, so zero and negative ones pass through.
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  const Json v = parseValue(text);
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

const char* genderName(ads::Gender g) {
  switch (g) {
    case ads::Gender::Male: return "male";
    case ads::Gender::Female: return "female";
    case ads::Gender::Unknown: break;
  }
  // Reached for Unknown and also for a value outside the enumerators.
  return "unknown";
}

// A request as the SDK received it; null fields are those the request leaves unsaid.
Json requestOf(const ads::AdRequest& r) {
  // Filled only when the request has a birthday, and read below under the same condition. The
  // usual form, such as 2001-02-03, takes 10 characters and the terminator.
  char birthday[16];
  if (r.birthday) std::snprintf(birthday, sizeof birthday, "%04d-%02d-%02d", r.birthday->year, r.birthday->month, r.birthday->day);
  // childDirected has three states: true, false and null for not said. Folding null into false
  // would hide which of them the request carried.
  return {{"testDevices", r.testDevices},
          {"keywords", r.keywords},
          {"gender", genderName(r.gender)},
          {"birthday", r.birthday ? Json(std::string(birthday)) : Json(nullptr)},
          {"childDirected", r.childDirected ? Json(*r.childDirected) : Json(nullptr)},
          {"extras", r.extras}};
}

// Builds the answer from getters on the SDK and its network. Every kind gets an entry under queued
// and requests, even when nothing is queued or was asked for, so a script can read the keys
// without testing for them.
Json stateOf(const ads::AdsSdk& sdk) {
  const ads::AdNetwork& net = sdk.network();
  Json queued = Json::object();
  Json requests = Json::object();
  for (ads::AdKind k : {ads::AdKind::Interstitial, ads::AdKind::Rewarded, ads::AdKind::Banner}) {
    queued[std::string(ads::kindName(k))] = net.queued(k);
    const auto& last = sdk.lastRequest(k);
    requests[std::string(ads::kindName(k))] = last ? requestOf(*last) : Json(nullptr);
  }
  const ads::LoadableAd* open = sdk.openAd();
  Json banners = Json::array();
  // Both positions are tested on their own, so the list may hold none, one or both, with top
  // first.
  for (ads::AdPosition p : {ads::AdPosition::Top, ads::AdPosition::Bottom})
    if (sdk.shownBanner(p)) banners.push_back(p == ads::AdPosition::Top ? "top" : "bottom");
  // rewardAmount can have set this to NaN or an infinity, which JSON cannot express; the state
  // then shows null. A null amount therefore means not finite, not unset.
  const double amount = net.config().rewardAmount;
  return {{"open", open ? Json(std::string(ads::kindName(open->kind()))) : Json(nullptr)},
          {"countdown", sdk.countdownLeft()},
          {"closable", sdk.closable()},
          {"shows", sdk.shows()},
          {"rewardedLoaded", sdk.rewardedVideo()->isLoaded()},
          {"pendingLoads", sdk.pendingLoads()},
          {"queued", queued},
          {"latency", net.config().latencySeconds},
          {"fillRate", net.config().fillRate},
          {"reward", {{"type", net.config().rewardType}, {"amount", std::isfinite(amount) ? Json(amount) : Json(nullptr)}}},
          {"banners", banners},
          {"bannerClicks", sdk.bannerClicks().size()},
          {"requests", requests}};
}

}  // namespace

// Registers one command whose first word picks the action. The SDK is looked up in the world at
// each call, so the command can be registered for a run without ads and then fails with a message.
void addAdsCommands(Console& console) {
  console.add("ads", kUsage, [](Context& ctx, const Args& a) {
    auto* sdk = ctx.world.system<ads::AdsSdk>();
    if (!sdk) return Result::fail("no ads SDK in this run");
    if (a.size() == 0) return Result::fail(std::string("usage: ") + kUsage);
    const std::string& verb = a[0];
    // A reference, so the latency, fill and reward branches below change the network's own
    // settings in place.
    ads::NetworkConfig& config = sdk->network().config();
    if (verb == "queue") {
      if (a.size() < 3) return Result::fail("usage: ads queue interstitial|rewarded|banner ok|fail [MSG]");
      const auto kind = ads::kindFromName(a[1]);
      if (!kind) return Result::fail("ads queue: KIND must be interstitial, rewarded or banner, not '" + a[1] + "'");
      if (a[2] != "ok" && a[2] != "fail") return Result::fail("ads queue: the answer must be ok or fail");
      // Refused rather than ignored: a message after ok would otherwise look as if it had an
      // effect.
      if (a[2] == "ok" && a.size() > 3) return Result::fail("ads queue: a message goes with fail only");
      sdk->network().queue(*kind, {a[2] == "ok", a.restAfter(3)});
      return Result::action();
    }
    if (verb == "latency" || verb == "fill") {
      const bool latency = verb == "latency";
      const double hi = latency ? ads::NetworkConfig::kMaxLatency : 1.0;
      // The count is tested before a[1] is read, so a missing or surplus argument ends in the same
      // error as a bad number. For fill, 0.5 is accepted and 1.5 is not.
      const auto v = a.size() == 2 ? number(a[1], 0.0, hi) : std::nullopt;
      if (!v) return Result::fail("ads " + verb + ": " + (latency ? "S" : "RATE") + " must be a number from 0 to " +
                                  (latency ? "60" : "1"));
      (latency ? config.latencySeconds : config.fillRate) = *v;
      return Result::action();
    }
    if (verb == "close") {
      if (a.size() > 2 || (a.size() == 2 && a[1] != "skip")) return Result::fail("usage: ads close [skip]");
      // After the check above, one argument means a plain close and passes true; with skip there
      // are two and it passes false. The call's result tells whether an ad was open.
      if (!sdk->closeOpenAd(a.size() == 1)) return Result::fail("ads close: no advertisement is open");
      return Result::action();
    }
    if (verb == "reward") {
      const auto amount = a.size() == 3 ? rewardAmount(a[2]) : std::nullopt;
      if (!amount) return Result::fail("usage: ads reward TYPE AMOUNT (a number, nan, inf or -inf)");
      // Type and amount are written together and only once the amount has parsed, so a mistyped
      // command leaves the earlier reward whole.
      config.rewardType = a[1];
      config.rewardAmount = *amount;
      return Result::action();
    }
    // The one verb that answers with a query result; the others report an action.
    if (verb == "state") return a.size() == 1 ? Result::query(stateOf(*sdk)) : Result::fail("usage: ads state");
    return Result::fail("ads: unknown '" + verb + "'; " + kUsage);
  });
}

}  // namespace tw::console
