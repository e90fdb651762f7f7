#pragma once
// A 64-bit hash over the simulation state: every object of the active and persistent scenes
// (name, activity, local placement), every component's enabled flag and registered fields,
// bodies' velocities, the clocks, what the player holds on every device and the preferences
// the run touched. Two runs that hash the
// same frame by frame played the same game; it covers fields generically, so new components
// are hashed without being listed here.
#include <cstdint>
#include <string>

#include "runtime/core/world.h"

namespace tw::app {

class TrackedPrefs;

uint64_t stateHash(const World& world, const TrackedPrefs* prefs);
// 16 lower-case hex digits: JSON numbers cannot carry 64 bits everywhere.
std::string hashText(uint64_t hash);

}  // namespace tw::app
