/*
 * Turns a recording's header into run options and then drives an app through its events.
 * replayOptions serves the making of the app, playRecording the run itself. Frames advance only as
 * far as the next event needs, so each input lands between the same two frames as when it was
 * recorded.
 */
#include "app/replay/replayer.h"

#include "app/mode_start.h"
#include "runtime/input/input_system.h"
#include "runtime/prefs/int_store.h"

namespace tw::app {

RunOptions replayOptions(const Recording& r, RunOptions base) {
  base.headless = true;
  base.memoryPrefs = true;
  base.dataDir.reset();
  base.logFile.reset();  // a replay keeps the player's last logs
  base.scene = r.scene;
  base.seed = r.seed;
  base.fps = r.fps;
  base.initialPrefs = r.prefs;
  return base;
}

std::string playRecording(GameApp& app, const Recording& r) {
  World& world = app.world();
  if (r.build != TW_VERSION)
    world.log().warning("this recording was made by build " + r.build + ", not " + TW_VERSION +
                        ": it may play differently");
  (void)prepareModeStart(*world.service<prefs::IntStore>(), r.scene);
  // An empty name means the run had no start scene, so the events play on the world as it stands.
  if (!r.scene.empty()) {
    const Result<void> loaded = world.loadSceneNow(r.scene);
    if (!loaded) return "start scene: " + loaded.failure().detail;
  }
  // Without an input system the device events are passed over, while console, viewport and frame
  // time events still apply.
  InputSystem* input = world.system<InputSystem>();
  using K = RecordedEvent::Kind;
  // An event at frame 3 waits until the frame count is 3 and applies before the next frame runs;
  // others at frame 3 follow with no frame between them. Once the run asks to quit, the remaining
  // events are dropped.
  for (const RecordedEvent& e : r.events) {
    while (world.time().frame < e.frame && !world.quitRequested()) app.runFrame();
    if (world.quitRequested()) break;
    InputState* state = input ? &input->state() : nullptr;
    const Vec2 at{static_cast<float>(e.x), static_cast<float>(e.y)};
    switch (e.kind) {
      case K::Console: (void)app.console().execute(e.text); break;
      case K::Key: if (state) state->setKey(e.text, e.id != 0); break;
      case K::PointerDown: if (state) state->pointerDown(e.id, at); break;
      case K::PointerMove: if (state) state->pointerMove(e.id, at); break;
      case K::PointerUp: if (state) state->pointerUp(e.id, at); break;
      case K::Stick: if (state) state->setStick(at); break;
      case K::Tilt: if (state) state->setTilt(at.x); break;
      case K::Viewport: app.viewport().size = at; break;
      case K::FrameTime: app.setNextFrameSeconds(e.x); break;
    }
  }
  while (world.time().frame < r.endFrame && !world.quitRequested()) app.runFrame();
  return {};
}

}  // namespace tw::app
