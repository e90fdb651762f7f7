#pragma once
// The editor view: an overlay of the level data that play uses but never shows. When it is on,
// it gathers, at each frame's render step, the reset path, the AI vehicles' and the motorbikes'
// waypoint loops (with a line from each vehicle to the waypoint it heads for), the flying
// craft's lines and their END volumes, and the current level's checkpoints with their numbers,
// into a DebugLines the world offers as a service (the renderer draws its segments, the window
// its labels). It only reads the scene, so play is the same with it on or off.
#include "runtime/core/world_system.h"
#include "runtime/render/debug_lines.h"

namespace tw {
class World;
}

namespace tw::game {

// One colour per kind of data, so crossing paths stay apart.
namespace editor_colours {
inline constexpr Vec4 kAiLoop{1.0f, 0.55f, 0.1f, 1.0f};
inline constexpr Vec4 kBikeLoop{0.2f, 1.0f, 0.55f, 1.0f};
inline constexpr Vec4 kCraftLine{0.45f, 0.8f, 1.0f, 1.0f};
inline constexpr Vec4 kEndVolume{1.0f, 0.3f, 0.9f, 1.0f};
}  // namespace editor_colours

// Adds everything the view shows in `world` now to `out` (appends; the caller clears).
void gatherEditorView(World& world, DebugLines& out);

class EditorView : public WorldSystem {
 public:
  bool on() const { return on_; }
  // Switching on gathers at once, so a picture taken before the next frame shows the overlay.
  void setOn(World& world, bool on);
  const DebugLines& lines() const { return lines_; }
  DebugLines& lines() { return lines_; }

  void onRender(World& world) override;
  void onSceneChanged(World&) override { lines_.clear(); }

 private:
  bool on_ = false;
  DebugLines lines_;
};

// Adds the view to the world (off) and offers its lines as the world's DebugLines.
EditorView& installEditorView(World& world);

}  // namespace tw::game
