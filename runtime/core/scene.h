#pragma once
// A set of root objects. A live scene runs its objects' lifecycle; a dormant one (templates,
// a scene being loaded in the background) only holds them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;
class World;

class Scene {
 public:
  Scene(World& world, std::string name, bool live) : world_(world), name_(std::move(name)), live_(live) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool live() const { return live_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  Object* findRoot(std::string_view name) const;
  // Resolves "/Root/Child/Grandchild" (leading slash optional) among this scene's objects.
  Object* findPath(std::string_view path) const;

  // Takes ownership of a root; used by loaders and the world.
  Object& adopt(std::unique_ptr<Object> root);
  std::unique_ptr<Object> release(Object& root);

 private:
  friend class World;
  World& world_;
  std::string name_;
  bool live_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace tw
