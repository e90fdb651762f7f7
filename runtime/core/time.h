#pragma once
// The clocks of a run. Game time follows the global time scale; real time does not.
#include <cstdint>

namespace tw {

struct Time {
  static constexpr double kPhysicsStep = 0.02;      // seconds of game time per physics step
  static constexpr double kMaxFrameTime = 1.0 / 3;  // a long stall is not replayed as one huge step

  double timeScale = 1.0;  // 0 freezes physics, routines, waits, delayed calls and animation
  double gameTime = 0.0;   // seconds, scaled
  double realTime = 0.0;   // seconds, unscaled
  float frameTime = 0.0f;      // this frame's scaled duration (0 while the time scale is 0)
  float realFrameTime = 0.0f;  // this frame's unscaled duration, capped
  uint64_t frame = 0;          // frames started so far; the first frame is 1
  bool inPhysicsStep = false;

  // The duration a step should integrate over: the physics step inside physics steps,
  // the frame time everywhere else.
  float delta() const { return inPhysicsStep ? static_cast<float>(kPhysicsStep) : frameTime; }
};

}  // namespace tw
