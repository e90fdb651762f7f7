#include "runtime/input/input_system.h"

#include <algorithm>
#include <utility>

#include "runtime/ui/flight_stick.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_pointer_router.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"
#include "runtime/ui/ui_steering_wheel.h"

namespace tw {

InputSystem::InputSystem(InputBindings bindings) : bindings_(std::move(bindings)) {
  state_.invertStickPitch = bindings_.invertStickPitch;
}

InputSystem& InputSystem::install(World& world, InputBindings bindings) {
  InputSystem& s = world.addSystem(std::make_unique<InputSystem>(std::move(bindings)));
  world.setService<InputState>(&s.state());
  return s;
}

void InputSystem::setBindings(InputBindings bindings) {
  // Held inputs were counted under the old bindings, and their lifts would be read under the
  // new ones: drop them all, so nothing stays held that no key can let go of.
  state_.releaseAll();
  state_.takeKeyEvents();
  state_.releaseAllActions();
  for (auto& [key, button] : buttonsHeldByKeys_)
    if (button) button->release();
  buttonsHeldByKeys_.clear();
  bindings_ = std::move(bindings);
  state_.invertStickPitch = bindings_.invertStickPitch;
}

Button* findButton(const World& world, std::string_view pathOrName) {
  if (pathOrName.starts_with("/")) {
    Object* o = world.findPath(pathOrName);
    return o ? o->getComponent<Button>() : nullptr;
  }
  Button* any = nullptr;
  Button* usable = nullptr;
  world.forEachObject([&](Object& o) {
    if (o.name() != pathOrName) return true;
    if (Button* b = o.getComponent<Button>()) {
      if (!any) any = b;
      if (b->canBeUsed()) usable = b;
    }
    return usable == nullptr;
  });
  return usable ? usable : any;
}

namespace {

// A key holds a button like a finger would, so it reaches only what a finger could: a button
// covered at its centre by a panel above it is out of reach.
bool reachable(const World& world, Button& b) {
  const UiRect* rect = b.object().getComponent<UiRect>();
  if (!rect) return true;
  return hitTest(world, rect->screenRect(viewportSize(world)).center()) == &b;
}

}  // namespace

Button* keyTarget(const World& world, std::string_view targets) {
  while (!targets.empty()) {
    const std::size_t bar = targets.find('|');
    Button* b = findButton(world, targets.substr(0, bar));
    if (b && b->canBeUsed() && reachable(world, *b)) return b;
    targets = bar == std::string_view::npos ? std::string_view() : targets.substr(bar + 1);
  }
  return nullptr;
}

namespace {

// Whether any of the "A|B" alternatives names a button in the scene, usable or not.
bool anyButtonExists(const World& world, std::string_view targets) {
  while (!targets.empty()) {
    const std::size_t bar = targets.find('|');
    if (findButton(world, targets.substr(0, bar))) return true;
    targets = bar == std::string_view::npos ? std::string_view() : targets.substr(bar + 1);
  }
  return false;
}

}  // namespace

void InputSystem::applyKey(World& world, const KeyEvent& e) {
  if (e.down && capture_) {
    // A key being remapped: the press is the answer, not a command.
    auto answer = std::exchange(capture_, nullptr);
    answer(e.name);
    return;
  }
  // A menu on screen takes the arrows, Enter and Escape for its focus; a press it used does
  // nothing else. A key bound to a button the open panel shows (Return for its OK, Escape for
  // RESUME) presses that button as before, until the player has moved the focus.
  const Binding* b = bindings_.find(e.name);
  if (e.down && screenStarted_ && !bindingGoesFirst(world, b) && applyMenuKey(world, e.name)) return;
  if (!b) return;
  if (b->kind == Binding::Kind::Action) {
    // Held actions follow the keys on every frame, or a key let go now would stay held.
    if (e.down) state_.pressAction(b->target);
    else state_.releaseAction(b->target);
    return;
  }
  if (e.down) {
    if (!screenStarted_) return;
    Button* button = keyTarget(world, b->target);
    if (!button && !missingButtonsReported_.contains(b->target) && !anyButtonExists(world, b->target)) {
      missingButtonsReported_.insert(b->target);
      world.log().warning("key " + e.name + " presses '" + b->target + "', and no such button is in this scene");
    }
    if (!button) return;
    button->press();
    buttonsHeldByKeys_[e.name] = button;
    return;
  }
  auto it = buttonsHeldByKeys_.find(e.name);
  if (it == buttonsHeldByKeys_.end()) return;
  Button* button = it->second.get();
  buttonsHeldByKeys_.erase(it);
  // Letting go of the key is letting go of a finger over the button: a click.
  if (button && button->held()) {
    button->release();
    button->click();
  }
}

bool InputSystem::bindingGoesFirst(const World& world, const Binding* b) const {
  if (!b || b->kind == Binding::Kind::Action) return false;
  const UiMenu* menu = topMenu(world);
  if (!menu || menu->focused) return false;
  Button* target = keyTarget(world, b->target);
  const std::vector<Button*> onPanel = menu->focusable();
  return target && std::find(onPanel.begin(), onPanel.end(), target) != onPanel.end();
}

void InputSystem::apply(World& world, float seconds) {
  for (const KeyEvent& e : state_.takeKeyEvents()) applyKey(world, e);
  moveMenuFocus(world, seconds);
  for (const PointerEvent& e : state_.takePointerEvents()) {
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        if (screenStarted_) router_.down(world, e.id, e.position);
        break;
      case PointerEvent::Kind::Move: router_.move(world, e.id, e.position); break;
      case PointerEvent::Kind::Up: router_.up(world, e.id, e.position); break;
    }
  }
  showControls(world);
}

void InputSystem::moveMenuFocus(World& world, float seconds) {
  if (!screenStarted_) return;
  // A held arrow or d-pad button: its press moved the focus already (applyMenuKey), so only
  // its repeats come from here.
  Vec2 key{0.0f};
  for (const MenuDirectionKey& k : kMenuDirectionKeys)
    if (state_.keyHeld(k.key)) {
      key = k.direction;
      break;
    }
  const Vec2 keyMove = menuKeys_.update(key, seconds, /*firstMoveDone=*/true);
  const Vec2 stickMove =
      menuStick_.update(menuStick_.stickDirection({state_.padStickX(), state_.padStickY()}), seconds);
  // Play flies with the same stick: a scene without menus costs no walk over its canvases.
  if (keyMove == Vec2(0.0f) && stickMove == Vec2(0.0f)) return;
  if (world.componentsOfType<UiMenu>().empty()) return;
  UiMenu* menu = topMenu(world);
  if (!menu) return;
  if (keyMove != Vec2(0.0f)) menu->moveFocus(keyMove);
  if (stickMove != Vec2(0.0f)) menu->moveFocus(stickMove);
}

void InputSystem::showControls(World& world) {
  // A finger on an on-screen control overrides keys and pad until it lifts.
  std::optional<Vec2> touchStick;
  const auto sticks = world.componentsOfType<FlightStick>();
  for (FlightStick* s : sticks)
    if (!touchStick && s->isActiveAndEnabled()) touchStick = s->dragValue();
  state_.setTouchStick(touchStick);
  // While the world is frozen (every panel that covers the stick freezes it) keys and the pad
  // leave the stick centred, so the plane it steers does not turn under a pause.
  const Vec2 stick = world.time().timeScale > 0.0 ? state_.stick() : Vec2(0.0f);
  for (FlightStick* s : sticks)
    if (s->isActiveAndEnabled()) s->setShown(stick);

  std::optional<float> touchSteer;
  const auto wheels = world.componentsOfType<UiSteeringWheel>();
  for (UiSteeringWheel* w : wheels)
    if (!touchSteer && w->isActiveAndEnabled()) touchSteer = w->dragSteer();
  state_.setTouchSteer(touchSteer);
  for (UiSteeringWheel* w : wheels)
    if (w->isActiveAndEnabled()) w->setShown(state_.steer());
}

void InputSystem::onSceneChanged(World&) {
  // The buttons fingers and keys were holding are gone with the old scene, and so is whoever
  // asked for the next key.
  router_.cancelAll();
  capture_ = nullptr;
  screenStarted_ = false;
  // A stick still held into the new screen waits the full pause before it moves the focus.
  menuStick_.restartPause();
  menuKeys_.restartPause();
  buttonsHeldByKeys_.clear();
  state_.setTouchStick(std::nullopt);
  state_.setTouchSteer(std::nullopt);
}

}  // namespace tw
