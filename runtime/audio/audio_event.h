#pragma once
// A sound started or stopped, as the console's `sounds` command lists it.
#include <cstdint>
#include <string>

namespace tw {

struct AudioEvent {
  std::string object;  // path of the source's object, "/Tank/Engine"
  std::string clip;    // clip name, empty when the source has none
  std::string event;   // "play" or "stop"
  uint64_t frame = 0;  // the world's frame number when it happened

  bool operator==(const AudioEvent&) const = default;
};

}  // namespace tw
