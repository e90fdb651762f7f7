#pragma once
// Plays a recording back: a headless run made from its header, fed its inputs and console
// actions at the frames they came in, to its last frame.
#include <string>

#include "app/game_app.h"
#include "app/replay/recording.h"

namespace tw::app {

// The options of a replay: `base` (content, hashing) with the recording's scene, seed, clock
// rate and starting preferences, headless and on memory preferences.
RunOptions replayOptions(const Recording& r, RunOptions base = {});
// Starts the recorded scene as a run from the command line does, then plays every event.
// Returns "" or what went wrong (a different build only warns through the log).
std::string playRecording(GameApp& app, const Recording& r);

}  // namespace tw::app
