#pragma once
// Handles to scene objects and components that read as empty once their target is removed.
// The target owns an Anchor; removing it clears the anchor, never the handles, so a handle can
// outlive its target safely (no dangling pointers across frames).
#include <memory>
#include <type_traits>

namespace tw {

class Object;
class Component;

struct Anchor {
  Object* object = nullptr;        // set on an object's anchor
  Component* component = nullptr;  // set on a component's anchor
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) anchor_ = target->anchor();
  }
  template <class U>
  Ref(const Ref<U>& o) requires std::is_convertible_v<U*, T*> : anchor_(o.anchor_) {}

  T* get() const {
    if (!anchor_) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
      return anchor_->object;
    else
      return static_cast<T*>(anchor_->component);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { anchor_.reset(); }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace tw
