#pragma once
// Which checkpoint colours count in which career level. Tags are tested in this order; a
// checkpoint of any other colour is still collected and sounds, but does not count.
#include <array>
#include <string_view>

namespace tw::game {

inline constexpr std::array<std::string_view, 6> kCheckpointTags = {
    "CheckPoint", "RedCheckPoint", "GreenCheckPoint", "YellowCheckPoint", "BlueCheckPoint", "PinkCheckPoint"};

// The first checkpoint tag equal to `tag`, or -1.
int checkpointTagIndex(std::string_view tag);
// Whether a checkpoint with that tag counts in `level` (the stored level number; the rows with
// an upper bound also cover 0 and negative numbers).
bool checkpointCounts(std::string_view tag, int level);

}  // namespace tw::game
