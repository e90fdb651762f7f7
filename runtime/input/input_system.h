#pragma once
// Applies the input state to the world at the start of each frame: key bindings hold actions
// or HUD buttons, pointer presses go through the UI's hit test (one element per finger), and
// the on-screen stick and wheel show what the player is steering with.
#include <functional>
#include <map>
#include <string>
#include <set>

#include "runtime/core/world.h"
#include "runtime/input/bindings.h"
#include "runtime/input/input_state.h"
#include "runtime/ui/button.h"
#include "runtime/ui/menu_held_direction.h"
#include "runtime/ui/ui_pointer_router.h"

namespace tw {

class InputSystem : public WorldSystem {
 public:
  explicit InputSystem(InputBindings bindings = {});

  // Adds the system to the world and offers its state as the InputState service.
  static InputSystem& install(World& world, InputBindings bindings = {});

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  UiPointerRouter& router() { return router_; }
  const InputBindings& bindings() const { return bindings_; }
  void setBindings(InputBindings bindings);

  // Applies what the devices wrote since the last call. The console calls it after writing
  // the state, so its commands take effect at once, as a click does.
  void apply(World& world) { apply(world, 0.0f); }

  // The next key pressed goes to `answer` instead of its binding (remapping a key).
  void captureNextKey(std::function<void(const std::string& key)> answer) { capture_ = std::move(answer); }
  bool capturingKey() const { return capture_ != nullptr; }

  void onInput(World& world) override { apply(world, world.time().realFrameTime); }
  void onRender(World&) override { screenStarted_ = true; }
  void onSceneChanged(World& world) override;

  // False from a scene change until the new scene's first frame has run: until then its
  // start-up steps have not run and nothing of it has been drawn, so a press made meanwhile
  // was aimed at the screen before and reaches none of its buttons.
  bool screenStarted() const { return screenStarted_; }

 private:
  // `seconds`: real time since the last apply, for what repeats while it is held.
  void apply(World& world, float seconds);
  void applyKey(World& world, const KeyEvent& e);
  // Whether the key's button binding wins over the top menu: a press on a button of the open
  // panel, while the menu shows no focus yet.
  bool bindingGoesFirst(const World& world, const Binding* b) const;
  // The stick and held arrows move a menu's focus, as their first press and then repeating.
  void moveMenuFocus(World& world, float seconds);
  void showControls(World& world);

  InputState state_;
  InputBindings bindings_;
  UiPointerRouter router_;
  std::map<std::string, Ref<Button>, std::less<>> buttonsHeldByKeys_;
  std::function<void(const std::string&)> capture_;
  std::set<std::string, std::less<>> missingButtonsReported_;  // once per run and button
  MenuHeldDirection menuStick_;
  MenuHeldDirection menuKeys_;
  bool screenStarted_ = true;
};

// A button by object path ("/HUD/Pause") or object name, preferring one that can be used now.
Button* findButton(const World& world, std::string_view pathOrName);
// What a "press:" binding holds now: its target may list buttons separated by "|"
// ("ResumeButton|PauseButton"); the first one shown, interactable and not covered at its centre
// wins, so one key can resume while paused and pause otherwise. Null when none can be pressed.
Button* keyTarget(const World& world, std::string_view targets);

}  // namespace tw
