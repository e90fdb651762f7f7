/*
 * Keeps a scene's root objects and finds them by name or path. Adopting a root takes ownership and
 * points its whole tree at this scene; releasing one hands ownership back to the caller. Among
 * roots of the same name, the first adopted is found.
 */
#include "runtime/core/scene.h"

#include <functional>

#include "runtime/core/object.h"

namespace tw {

Scene::~Scene() = default;

Object* Scene::findRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

Object* Scene::findPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  Object* o = nullptr;
  bool first = true;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // For "/Tank/Turret", "Tank" is sought among the roots, then "Turret" among Tank's children.
    // An empty path or "/" never gets here and gives null.
    o = first ? findRoot(part) : o->findChild(part);
    first = false;
    if (!o) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return o;
}

Object& Scene::adopt(std::unique_ptr<Object> root) {
  Object& ref = *root;
  std::function<void(Object&)> setScene = [&](Object& o) {
    o.scene_ = this;
    for (auto& c : o.children_) setScene(*c);
  };
  setScene(ref);
  ref.parent_ = nullptr;
  roots_.push_back(std::move(root));
  return ref;
}

std::unique_ptr<Object> Scene::release(Object& root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == &root) {
      std::unique_ptr<Object> out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  return nullptr;
}

}  // namespace tw
