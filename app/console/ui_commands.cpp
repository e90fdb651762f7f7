// Console commands that work the UI through the same path as a pointer: a click is a press and
// a lift at the centre of the button's rectangle, through the hit test a finger goes through,
// so a hidden, non-interactable or covered button cannot be clicked.
#include <cmath>

#include "app/console/console.h"
#include "app/console/object_path.h"
#include "runtime/core/result.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::console {
namespace {

// Far from any device's ids, so a console click never lifts a real finger.
constexpr int kConsolePointerId = -1000;

// What a command acts on, or why there is none; the detail is the console's reply.
template <class T>
using Found = tw::Result<T*>;

template <class T>
Found<T> componentAt(Context& ctx, const std::string& path, const char* what) {
  const Found<Object> o = resolvePath(ctx.world, path);
  if (!o) return o.failure();
  T* c = (*o)->template getComponent<T>();
  if (!c) return Found<T>::failed("find component", (*o)->path() + " is not " + what);
  return c;
}

Found<InputSystem> inputSystem(Context& ctx) {
  InputSystem* s = ctx.world.system<InputSystem>();
  if (!s) return Found<InputSystem>::failed("find input", "this run has no input system");
  return s;
}

bool parseFloat(const std::string& word, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// A command "NAME P" that works on the component of type T at P.
template <class T, class F>
void addComponentCommand(Console& console, const std::string& name, const char* what, F run) {
  console.add(name, name + " P", [name, what, run](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: " + name + " P");
    const Found<T> found = componentAt<T>(ctx, a[0], what);
    if (!found) return Result::fail(found.failure().detail);
    T* c = *found;
    return run(*c);
  });
}

// A command that writes the input state and applies it at once.
template <class F>
Command inputCommand(F write) {
  return [write](Context& ctx, const Args& a) {
    const Found<InputSystem> inputFound = inputSystem(ctx);
    if (!inputFound) return Result::fail(inputFound.failure().detail);
    InputSystem* input = *inputFound;
    Result r = write(input->state(), a);
    if (r.ok) input->apply(ctx.world);
    return r;
  };
}

Result click(Context& ctx, const Args& a) {
  if (a.size() != 1) return Result::fail("usage: click P");
  const Found<Button> buttonFound = componentAt<Button>(ctx, a[0], "a button");
  if (!buttonFound) return Result::fail(buttonFound.failure().detail);
  Button* b = *buttonFound;
  const std::string path = b->object().path();
  if (!b->isActiveAndEnabled()) return Result::fail(path + " is hidden");
  if (!b->interactable) return Result::fail(path + " is not interactable");
  const UiRect* rect = b->object().getComponent<UiRect>();
  if (!rect) return Result::fail(path + " has no UiRect: a pointer cannot reach it");
  const Found<InputSystem> inputFound = inputSystem(ctx);
  if (!inputFound) return Result::fail(inputFound.failure().detail);
  InputSystem* input = *inputFound;
  if (!input->screenStarted()) return Result::fail(path + ": its screen has not run its first frame yet (run a frame first)");

  const Vec2 viewport = viewportSize(ctx.world);
  const Vec2 at = rect->screenRect(viewport).center();
  if (at.x < 0 || at.y < 0 || at.x > viewport.x || at.y > viewport.y)
    return Result::fail(path + " is off screen");
  UiPointerTarget* top = hitTest(ctx.world, at);
  if (top != b) {
    return Result::fail(path + " is covered by " + (top ? top->object().path() : std::string("nothing that takes presses")) +
                        " at its centre");
  }
  if (!b->onClick.canInvoke(ctx.world))
    return Result::fail(path + ": its click reached no handler (" + b->onClick.describe() + ")");
  input->router().down(ctx.world, kConsolePointerId, at);
  input->router().up(ctx.world, kConsolePointerId, at);
  return Result::action();
}

// Where P is on screen, [x, y, w, h] in drawable pixels from the top left: what real input
// (xdotool, a browser's touch) aims at. Headless, the same layout at the configured size.
Result rect(Context& ctx, const Args& a) {
  if (a.size() != 1) return Result::fail("usage: rect P");
  const Found<Object> objectFound = resolvePath(ctx.world, a[0]);
  if (!objectFound) return Result::fail(objectFound.failure().detail);
  Object* o = *objectFound;
  const UiRect* r = o->getComponent<UiRect>();
  if (!r) return Result::fail(o->path() + " has no UiRect: it is not laid out on screen");
  const ScreenRect s = r->screenRect(viewportSize(ctx.world));
  const Vec2 size = s.size();
  return Result::query(Json::array({s.min.x, s.min.y, size.x, size.y}));
}

}  // namespace

void addUiCommands(Console& console) {
  console.add("click", "click P", click);
  console.add("rect", "rect P", rect);
  addComponentCommand<Button>(console, "press", "a button", [](Button& b) {
    if (!b.canBeUsed()) return Result::fail(b.object().path() + " is hidden or not interactable");
    b.press();
    return Result::action();
  });
  addComponentCommand<Button>(console, "release", "a button", [](Button& b) {
    b.release();
    return Result::action();
  });
  addComponentCommand<Button>(console, "interactable", "a button", [](Button& b) { return Result::query(b.interactable); });
  addComponentCommand<Button>(console, "held", "a button", [](Button& b) { return Result::query(b.held()); });
  addComponentCommand<UiText>(console, "text", "a text", [](UiText& t) { return Result::query(t.text()); });
  addComponentCommand<UiImage>(console, "fill", "a filled image (UiImage)",
                               [](UiImage& i) { return Result::query(i.fillAmount()); });
  console.add("stick", "stick X Y", inputCommand([](InputState& state, const Args& a) {
    float x = 0, y = 0;
    if (a.size() != 2 || !parseFloat(a[0], x) || !parseFloat(a[1], y)) return Result::fail("usage: stick X Y (numbers)");
    state.setStick({x, y});
    return Result::action();
  }));
  console.add("key", "key NAME down|up", inputCommand([](InputState& state, const Args& a) {
    if (a.size() < 2 || (a.words.back() != "down" && a.words.back() != "up"))
      return Result::fail("usage: key NAME down|up");
    std::string name = a[0];
    for (std::size_t i = 1; i + 1 < a.size(); ++i) name += " " + a[i];  // "Left Shift"
    state.setKey(name, a.words.back() == "down");
    return Result::action();
  }));
  console.add("tilt", "tilt X", inputCommand([](InputState& state, const Args& a) {
    float x = 0;
    if (a.size() != 1 || !parseFloat(a[0], x)) return Result::fail("usage: tilt X (a number in [-1,1])");
    state.setTilt(x);
    return Result::action();
  }));
  console.add("texture", "texture P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: texture P");
    const Found<Object> objectFound = resolvePath(ctx.world, a[0]);
    if (!objectFound) return Result::fail(objectFound.failure().detail);
    Object* o = *objectFound;
    auto name = [](const TextureName& t) { return t.empty() ? Json(nullptr) : Json(t.name); };
    if (auto* raw = o->getComponent<UiRawImage>()) return Result::query(name(raw->texture));
    if (auto* img = o->getComponent<UiImage>()) return Result::query(name(img->texture));
    if (auto* b = o->getComponent<Button>()) return Result::query(name(b->texture));
    return Result::fail(o->path() + " has no image or button");
  });
}

}  // namespace tw::console
