/*
 * Keeps the object tree and its ownership: a parent owns its children, while a parentless object
 * is released from and adopted by its scene. Changes to name, tag, activity, parent and added
 * components are stored first and then reported to the world, so its handlers see the new state.
 * The interned ids must change together with their texts.
 */
#include "runtime/core/object.h"

#include "runtime/core/check.h"
#include "runtime/core/world.h"

namespace tw {

Object::Object(World& world, std::string name)
    : world_(world),
      name_(std::move(name)),
      nameId_(world.intern(name_)),
      tagId_(world.intern(tag_)),
      transform_(*this),
      anchor_(std::make_shared<Anchor>()) {
  anchor_->object = this;
}

void Object::setName(std::string name) {
  name_ = std::move(name);
  nameId_ = world_.intern(name_);
  world_.onRenamed(*this);  // the lookup index
}

void Object::setTag(std::string tag) {
  tag_ = std::move(tag);
  tagId_ = world_.intern(tag_);
  world_.onRenamed(*this);
}

Object::~Object() {
  // Holders of the shared anchor may outlive the object and learn from the null that it is gone.
  anchor_->object = nullptr;
  if (transform_.listedAsMoved()) world_.forgetMoved(*this);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.onActiveChanged(*this);
}

void Object::setParent(Object* newParent, bool keepWorldPlacement) {
  if (newParent == parent_) return;
  // A cycle would leave the subtree owning itself and make walks up the parents endless.
  TW_ASSERT(!newParent || (newParent != this && !newParent->isDescendantOf(*this)),
            "Object::setParent: '" + name_ + "' cannot become a child of itself or of its own descendant");
  // Read while the old parent is still set, since world placement depends on the chain of parents.
  const Vec3 p = transform_.position();
  const Quat q = transform_.rotation();
  const Vec3 s = transform_.lossyScale();

  std::unique_ptr<Object> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == this) {
        // Ownership moves out before the erase; erasing the owning pointer itself would delete
        // this object inside its own method.
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else if (scene_) {
    self = scene_->release(*this);
  }
  TW_ASSERT(self, "Object::setParent: '" + name_ + "' must be owned by a scene or a parent to be re-parented");

  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    // A child belongs to its parent's scene.
    std::function<void(Object&)> setScene = [&](Object& o) {
      o.scene_ = newParent->scene_;
      for (auto& c : o.children_) setScene(*c);
    };
    // The whole subtree is updated, as every descendant carries its own scene pointer.
    setScene(*this);
  } else if (scene_) {
    scene_->adopt(std::move(self));
  }
  if (keepWorldPlacement) {
    transform_.setPosition(p);
    transform_.setRotation(q);
    // The local scale must cancel the new parent's: world scale 6 under a parent of scale 2
    // becomes 3.
    const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3(1.0f);
    transform_.setLocalScale(s / ps);
  }
  // Its world placement follows a new chain of parents even where no transform was written.
  world_.noteMoved(*this);
  world_.onParentChanged(*this);
  // Before the activation steps: one of them may look something up, and the lists must already
  // be due for a full walk, not for a refile at the place the object left.
  world_.markStructureChanged();
  world_.onActiveChanged(*this);
}

// An object does not count as its own descendant, which is why setParent tests for itself
// separately.
bool Object::isDescendantOf(const Object& ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Object* Object::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

std::vector<Object*> Object::descendants() const {
  std::vector<Object*> out;
  forEachDescendant([&](Object& o) { out.push_back(&o); });
  return out;
}

std::string Object::path() const {
  // Builds from the root down: "Arm" under the root "Body" gives "/Body/Arm".
  std::string p = parent_ ? parent_->path() : std::string();
  p += '/';
  p += name_;
  return p;
}

Component& Object::addComponent(const TypeInfo& type) {
  TW_ASSERT(type.create, "Object::addComponent: type '" + type.name +
                            "' cannot be created (abstract?): add a concrete type derived from it");
  std::unique_ptr<Component> c = type.create();
  // Object and type are set before the world is told, because the component's accessors
  // dereference both.
  c->object_ = this;
  c->type_ = &type;
  // Taken before the move empties `c`; the component stays at its address even when the vector
  // grows.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.onComponentAdded(*this, ref);
  return ref;
}

void Object::removeComponent(Component& c) { world_.destroy(c); }

}  // namespace tw
