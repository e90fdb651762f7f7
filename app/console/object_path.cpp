/*
 * Turns the text path of a command into one object, or into a failure that says which part did not
 * fit. resolvePath splits the path at each @: resolveBase finds the starting object by its prefix,
 * and every later part follows a reference field from the object reached so far. Nothing is
 * cached, so each call searches the world as it is now.
 */
#include "app/console/object_path.h"

#include <charconv>
#include <optional>

#include "runtime/ui/button.h"

namespace tw::console {
namespace {

PathResult notFound(std::string why) { return PathResult::failed("find object", std::move(why)); }

PathResult findButton(World& world, std::string_view binding) {
  // Comp.Method or Comp.Method(7)
  std::optional<int> arg;
  // Keeps the whole binding for messages, while name loses the bracketed number.
  std::string_view name = binding;
  if (const auto open = binding.find('('); open != std::string_view::npos) {
    if (binding.back() != ')') return notFound("bad handler path 'handler:" + std::string(binding) + "'");
    // For A.B(7) the bracket is at 3 and the size is 6, so one character from position 4 is taken:
    // 7.
    const std::string_view num = binding.substr(open + 1, binding.size() - open - 2);
    int v = 0;
    // Parsing must use up all the text, so 7x and empty brackets are both refused.
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec != std::errc() || p != num.data() + num.size())
      return notFound("bad handler argument in 'handler:" + std::string(binding) + "'");
    arg = v;
    name = binding.substr(0, open);
  }
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return notFound("handler path needs Component.Method: '" + std::string(binding) + "'");
  const std::string_view comp = name.substr(0, dot), method = name.substr(dot + 1);
  Object* found = nullptr;
  // Returning true goes on to the next object and false stops the search, so the first matching
  // button wins.
  world.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy() || o.markedForRemoval()) return true;
    for (Button* b : o.getComponents<Button>())
      if (b->onClick.component == comp && b->onClick.handler == method && (!arg || b->onClick.argument == arg)) {
        found = &o;
        return false;
      }
    return true;
  });
  if (!found) return notFound("no active button bound to " + std::string(binding));
  return found;
}

PathResult resolveBase(World& world, std::string_view p) {
  if (p.starts_with("tag:")) {
    Object* o = world.findWithTag(p.substr(4));
    return o ? PathResult(o) : notFound("no active object tagged '" + std::string(p.substr(4)) + "'");
  }
  if (p.starts_with("name:")) {
    Object* o = world.find(p.substr(5));
    return o ? PathResult(o) : notFound("no active object named '" + std::string(p.substr(5)) + "'");
  }
  if (p.starts_with("type:")) {
    const std::string_view type = p.substr(5);
    // Checked first so that a misspelt type is reported as unknown and not as merely absent from
    // the scene.
    if (!world.types().find(type)) return notFound("unknown component type '" + std::string(type) + "'");
    Object* found = nullptr;
    world.forEachObject([&](Object& o) {
      if (o.activeInHierarchy() && !o.markedForRemoval() && componentOfTypeName(o, type)) found = &o;
      return found == nullptr;
    });
    return found ? PathResult(found) : notFound("no active object with a " + std::string(type));
  }
  if (p.starts_with("handler:")) return findButton(world, p.substr(8));
  if (p.starts_with("/")) {
    Object* o = world.findPath(p);
    return o ? PathResult(o) : notFound("no object at '" + std::string(p) + "'");
  }
  return notFound("bad object path '" + std::string(p) + "' (use /A/B, tag:, name:, type: or handler:)");
}

}  // namespace

PathResult resolvePath(World& world, std::string_view path) {
  const auto at = path.find('@');
  PathResult r = resolveBase(world, path.substr(0, at));
  if (!r || at == std::string_view::npos) return r;
  std::string_view rest = path.substr(at + 1);
  // An empty rest ends the walk, so a trailing @ has no effect.
  while (!rest.empty()) {
    const auto next = rest.find('@');
    const std::string_view hop = rest.substr(0, next);
    const auto dot = hop.find('.');
    if (dot == std::string_view::npos) return notFound("'@" + std::string(hop) + "' needs Component.field");
    Component* c = componentOfTypeName(**r, hop.substr(0, dot));
    if (!c) return notFound((*r)->path() + " has no " + std::string(hop.substr(0, dot)));
    const FieldInfo* f = c->type().field(hop.substr(dot + 1));
    if (!f) return notFound(c->type().name + " has no field '" + std::string(hop.substr(dot + 1)) + "'");
    // Follow the reference itself: its path would name the first of same-named siblings.
    if (!f->target) return notFound(std::string(hop) + " is not a reference");
    Object* o = f->target(*c);
    // Stops on an unset reference, so r holds a real object whenever the next turn dereferences
    // it.
    if (!o) return notFound(std::string(hop) + " is not a reference that is set");
    r = o;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  return r;
}

}  // namespace tw::console
