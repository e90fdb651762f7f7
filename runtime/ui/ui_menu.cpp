/*
 * Lets keys work a menu: a key goes to the topmost active menu and becomes a focus move, a press
 * of the focused button or a step back. The focus is a reference that outlives single calls, so
 * its button is checked for being usable again at each move and press.
 */
#include "runtime/ui/ui_menu.h"

#include <cmath>
#include <limits>

#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_tree.h"

namespace tw {
namespace {

Vec2 centreOf(const Button& b) {
  const UiRect* r = b.object().getComponent<UiRect>();
  return r ? r->screenRect().center() : Vec2(0.0f);
}

}  // namespace

std::vector<Button*> UiMenu::focusable() const {
  std::vector<Button*> out;
  const auto take = [&](Button* b) {
    if (b && b->canBeUsed() && !b->onClick.handler.empty()) out.push_back(b);
  };
  for (Button* b : object().getComponentsInChildren<Button>()) take(b);
  for (const Ref<Button>& b : alsoFocus) take(b.get());
  return out;
}

void UiMenu::moveFocus(Vec2 direction) {
  const std::vector<Button*> buttons = focusable();
  if (buttons.empty()) return;
  Button* from = focused.get();
  // A focused button that has become unusable restarts the focus at the first one, whatever the
  // direction.
  if (!from || !from->canBeUsed()) {
    focused = buttons.front();
    return;
  }
  // The nearest button ahead, with sideways distance counting double so a move keeps to its
  // row or column; buttons within 45 degrees of the direction come before any other.
  const Vec2 c = centreOf(*from);
  Button* best = nullptr;
  bool bestInCone = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 d = centreOf(*b) - c;
    const float ahead = d.x * direction.x + d.y * direction.y;
    // Drops buttons behind, level with or barely ahead of the focused one. A zero direction makes
    // this 0 for all of them, so the focus stays put.
    if (ahead <= 1.0f) continue;
    const float side = std::abs(d.x * direction.y - d.y * direction.x);
    const bool inCone = side <= ahead;
    // Moving right, a button at offset (100, 20) scores 100 + 40 = 140 and beats a closer one at
    // (60, 50), which scores 60 + 100 = 160.
    const float score = ahead + 2.0f * side;
    // Being in the cone outranks the score; on equal scores the earlier button in focusable order
    // stays.
    if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = b;
      bestInCone = inCone;
      bestScore = score;
    }
  }
  if (best) focused = best;
}

bool UiMenu::pressFocused() {
  Button* b = focused.get();
  if (!b || !b->canBeUsed()) return false;
  return b->click();
}

bool UiMenu::goBack() {
  // A back button that is missing or unusable falls through to closeOnBack.
  if (Button* b = back.get(); b && b->canBeUsed()) return b->click();
  if (closeOnBack) {
    object().setActive(false);
    return true;
  }
  return false;
}

UiMenu* topMenu(const World& world) {
  UiMenu* top = nullptr;
  // Later canvases overwrite earlier ones, so the last in draw order wins. A menu counts only if
  // it sits on the root canvas's own object.
  for (Canvas* c : rootCanvasesInDrawOrder(world))
    if (UiMenu* m = c->object().getComponent<UiMenu>(); m && m->isActiveAndEnabled()) top = m;
  return top;
}

bool applyMenuKey(World& world, std::string_view key) {
  UiMenu* menu = topMenu(world);
  if (!menu) return false;
  for (const MenuDirectionKey& m : kMenuDirectionKeys)
    if (key == m.key) {
      menu->moveFocus(m.direction);
      return true;
    }
  if (key == "return" || key == "keypad enter" || key == "pad:a") {
    if (!menu->focused) {
      // With nothing focused the direction is not read, so zero will do. The key counts as used
      // even if the menu has no button to focus.
      menu->moveFocus({0, 0});  // the first Enter shows where the focus is
      return true;
    }
    return menu->pressFocused();
  }
  if (key == "escape" || key == "pad:b") return menu->goBack();
  return false;
}

void registerUiMenuType(TypeRegistry& types) {
  types.add<UiMenu>("UiMenu")
      .field("back", &UiMenu::back)
      .field("closeOnBack", &UiMenu::closeOnBack)
      .field("alsoFocus", &UiMenu::alsoFocus)
      .field("focused", &UiMenu::focused);
}

}  // namespace tw
