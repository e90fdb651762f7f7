#pragma once
// Whether the device has a network connection. The game never goes online itself; the flag is
// what the free-mode fuel buttons ask before they request a video, and what tests switch with
// the console's `network on|off`. A run starts reachable.
namespace tw::device {

class Reachability {
 public:
  bool reachable() const { return reachable_; }
  void setReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_ = true;
};

}  // namespace tw::device
