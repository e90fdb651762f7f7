#pragma once
// Starting a mode scene straight from the command line skips the mode choice, which is where a
// run learns whether it is a career or a free drive. This stores what that choice would have
// stored, so the scene behaves as it does when reached through the front end.
#include <string>
#include <string_view>

#include "runtime/prefs/int_store.h"

namespace tw::app {

// For "CareerMode" and "Main": writes the mode keys and returns a sentence saying what was
// stored and what will play. Any other scene: changes nothing and returns "".
std::string prepareModeStart(prefs::IntStore& prefs, std::string_view scene);

}  // namespace tw::app
