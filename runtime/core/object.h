#pragma once
// A scene object: name, tag, layer, active flag, transform, components and children.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"

namespace tw {

class Scene;
class World;
struct TypeInfo;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool markedForRemoval() const { return removalMarked_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* child(std::size_t i) const { return children_[i].get(); }
  // Re-parents; keeps the world placement unless told otherwise. nullptr makes it a root of its scene.
  void setParent(Object* parent, bool keepWorldPlacement = true);
  bool isDescendantOf(const Object& ancestor) const;
  Object* findChild(std::string_view name) const;
  // Descendants (not this object) depth-first in child order.
  template <class F>
  void forEachDescendant(F&& f) const {
    for (const auto& c : children_) {
      f(*c);
      c->forEachDescendant(f);
    }
  }
  std::vector<Object*> descendants() const;
  // "/Root/Child": names from the root of its scene.
  std::string path() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component& addComponent(const TypeInfo& type);
  template <class T>
  T& addComponent();
  // Marks a component for removal at the end of the frame.
  void removeComponent(Component& c);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then descendants depth-first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  friend class World;
  friend class Scene;
  friend class SceneBuilder;

  World& world_;
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  uint32_t nameId_ = 0, tagId_ = 0;  // interned by the world: its lookup index is kept by these
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // also false while its scene is not live
  bool removalMarked_ = false;
  // The world's bookkeeping for its step lists, written while they are filed (also from its
  // const lookups): the place in hierarchy order, the last place in its subtree, which full
  // walk numbered it, and whether its subtree waits to be filed again.
  mutable uint32_t listKey_ = 0, listKeyEnd_ = 0, listNumbering_ = 0;
  mutable bool listRefileDue_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  std::shared_ptr<Anchor> anchor_;
};

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& c : children_)
    if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeSelf_) return out;
  out = getComponents<T>();
  for (const auto& c : children_) {
    auto more = c->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace tw
