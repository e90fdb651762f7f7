#pragma once
// An SDK event: handlers attached in order and raised in that order. The SDK raises events
// only between frames (see AdsSdk), so a handler never runs inside another game handler.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw::ads {

// Loaded, opening and closed carry a short description of the ad (its text form).
struct AdEventArgs {
  std::string text;
};
struct AdFailedArgs {
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0.0;  // as the network sent it: may be fractional, negative or not finite
};

template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&)>;

  void add(Handler h) { handlers_.push_back(std::move(h)); }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  void raise(const Args& args) const {
    // A copy: a handler may attach or clear handlers of this very event.
    const std::vector<Handler> now = handlers_;
    for (const Handler& h : now) h(args);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace tw::ads
