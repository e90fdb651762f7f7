#pragma once
// Counting a collected checkpoint toward the career level's target. The career controller and
// the results component are found on the camera object by type name and reached through their
// registered fields and handlers, so the tank does not depend on the career code.
#include <string>
#include <string_view>

namespace tw::game {

class CarPlane;

// Counts it when the run is a career run, the camera and its career controller exist and the
// tag counts in the stored level; writes the counter text and ends the level at the target.
void countCheckpoint(CarPlane& plane, std::string_view tag);

// "05/09": each number with at least two digits.
std::string formatCounter(int current, int target);

}  // namespace tw::game
