#pragma once
// A menu layer that keys and a pad can work: arrows or the d-pad move a focus highlight over
// its usable buttons, Enter or A presses the focused one, Escape or B goes back (its back
// button, or it closes itself). Only the menu drawn on top has the keys, so an open panel takes
// them from the screen beneath it.
#include <string_view>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/ui/button.h"

namespace tw {

class UiMenu : public Component {
 public:
  Ref<Button> back;          // pressed by Escape / B
  bool closeOnBack = false;  // with no back button: Escape / B hides this layer
  Ref<Button> focused;       // the highlighted button; empty until a key moves the focus
  // Buttons of this layer drawn on another one (the fuel buttons above the out-of-fuel panel).
  std::vector<Ref<Button>> alsoFocus;

  // The buttons that can take the focus now, in hierarchy order, then alsoFocus; a button
  // bound to nothing (a backdrop that only takes presses) never does.
  std::vector<Button*> focusable() const;
  // Moves the focus toward `direction` on screen (x right, y down); the first move only shows
  // the focus on the first button.
  void moveFocus(Vec2 direction);
  // Presses the focused button; false when there is none that can be used.
  bool pressFocused();
  // Escape / B: false when this menu has nowhere to go back to.
  bool goBack();
};

// The keys and pad buttons that move a menu's focus, with their direction on screen (y down).
struct MenuDirectionKey {
  std::string_view key;
  Vec2 direction;
};
inline constexpr MenuDirectionKey kMenuDirectionKeys[] = {
    {"up", {0, -1}},       {"down", {0, 1}},       {"left", {-1, 0}},       {"right", {1, 0}},
    {"pad:dpup", {0, -1}}, {"pad:dpdown", {0, 1}}, {"pad:dpleft", {-1, 0}}, {"pad:dpright", {1, 0}},
};

// The active menu drawn on top (the highest canvas sort order; later in hierarchy wins ties).
UiMenu* topMenu(const World& world);

// What a key does to a menu. Returns true when the key was a menu key and the menu used it.
bool applyMenuKey(World& world, std::string_view key);

void registerUiMenuType(TypeRegistry& types);

}  // namespace tw
