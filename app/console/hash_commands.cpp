// The state hash on the console: a script or a person compares two runs frame by frame with it.
#include "app/console/console.h"

namespace tw::console {

void addHashCommands(Console& console, std::function<std::string()> stateHash) {
  console.add("hash", "hash", [stateHash](Context&, const Args& a) {
    if (a.size() != 0) return Result::fail("usage: hash");
    return Result::query(stateHash());
  });
}

}  // namespace tw::console
