// Scene files and templates: JSON read through the type registry, and copies of hierarchies.
//
// A scene file:  { "objects": [ OBJECT, ... ] }
// OBJECT:        { "name": "Tank", "tag": "PlayerCar", "layer": 0, "active": true,
//                  "position": [x,y,z], "euler": [a,b,c], "scale": [x,y,z],     (local)
//                  "template": "tank_a",        (optional: start from a copy of a template)
//                  "components": [ { "type": "CarPlane", "TakeOffSpeed": 40, ... } ],
//                  "set": { "CarPlane.TakeOffSpeed": 35, "Wheels/FL:WheelCollider.radius": 0.5 },
//                  "children": [ OBJECT, ... ] }
// References are object paths from the file's roots ("/Tank/Turret"), or "template:NAME".
#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/core/asset_path.h"
#include "runtime/core/json_text.h"
#include "runtime/core/world.h"

namespace tw {
namespace {

// Deeper hierarchies than any scene needs; every walk over objects recurses, so a file must not
// be able to ask for 100,000 levels.
constexpr int kMaxDepth = 64;
// Templates that start from templates, and so on.
constexpr std::size_t kMaxTemplateChain = 16;
// Scales beyond this (or its negative) overflow the matrices built from them.
constexpr double kMaxScale = 1.0e5;
// Names go into every path and message; a 10 MB one is damage, not a name.
constexpr std::size_t kMaxNameLength = 256;

// Field values wait here until every object of the file exists, so a component may refer to an
// object written later in the file. Both pointers are borrowed: the JSON document must outlive the
// build.
struct PendingFields {
  Component* component;
  const Json* json;        // the component's object in the file
  std::string objectPath;  // for messages
};

struct PendingSet {
  Object* object;
  const Json* json;
  std::string objectPath;
};

// Turns a reference in a file into an object. The scene being built is searched before the world,
// so a path that exists in both means the new object. A "template:" reference may load and build
// that template on the spot.
class BuildResolver : public RefResolver {
 public:
  BuildResolver(World& world, const Scene& scene) : world_(world), scene_(scene) {}
  Object* resolveObject(std::string_view path) const override {
    // "template:" is 9 characters long; what follows is the template's name.
    if (path.starts_with("template:")) return world_.findTemplate(path.substr(9));
    if (Object* o = scene_.findPath(path)) return o;
    return world_.findPath(path);
  }

 private:
  World& world_;
  const Scene& scene_;
};

// Returns an empty string on success, otherwise the reason, to which the callers add the object's
// path and the component or "set" key.
std::string applyField(Component& c, std::string_view field, const Json& value, const RefResolver& r) {
  const FieldInfo* f = c.type().field(field);
  if (!f) return "unknown field '" + std::string(field) + "'";
  std::string err = f->set(c, value, r);
  if (!err.empty()) return "field '" + std::string(field) + "' " + err;
  return {};
}

// Copies the hierarchy under `src` into new objects, recording the mapping for references.
std::unique_ptr<Object> cloneNode(World& world, const Object& src, RefRemap& remap) {
  // Only the object's own values are copied here. Its parent, active flag, components and children
  // are filled in by cloneDormant, which calls this once for each object of the tree.
  auto dst = std::make_unique<Object>(world, src.name());
  dst->setTag(src.tag());
  dst->setLayer(src.layer());
  remap.objects[&src] = dst.get();
  const Transform& st = src.transform();
  dst->transform().setLocalPosition(st.localPosition());
  dst->transform().setLocalRotation(st.localRotation());
  dst->transform().setLocalScale(st.localScale());
  return dst;
}

}  // namespace

// The parts of World that read files and copy hierarchies.
class SceneBuilder {
 public:
  SceneBuilder(World& world, Scene& target, std::string file) : world_(world), target_(target), file_(std::move(file)) {}

  // Works in three passes: create all objects, fill in component fields, then apply the "set"
  // entries. The order matters: references need the finished tree, and "set" has to come last to
  // override both a template's values and those under "components". A failure stops at once and
  // leaves the target scene partly built, so the caller must discard it.
  bool build(const Json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      return fail("", "expects an object with an \"objects\" array");
    for (const Json& o : doc["objects"]) {
      std::unique_ptr<Object> root = makeObject(o, nullptr, "", 1);
      if (!root) return false;
      target_.adopt(std::move(root));
    }
    BuildResolver resolver(world_, target_);
    for (const PendingFields& p : fields_) {
      for (auto it = p.json->begin(); it != p.json->end(); ++it) {
        // "type" chose the component in makeObject and is not one of its fields.
        if (it.key() == "type") continue;
        std::string err = applyField(*p.component, it.key(), it.value(), resolver);
        if (!err.empty()) return fail(p.objectPath, "component '" + p.component->type().name + "': " + err);
      }
    }
    // An object's entry is queued before those of its children, so where a parent and a child both
    // set the same field of the child, the child's own "set" wins.
    for (const PendingSet& s : sets_) {
      for (auto it = s.json->begin(); it != s.json->end(); ++it) {
        std::string err = applySet(*s.object, it.key(), it.value(), resolver);
        if (!err.empty()) return fail(s.objectPath, "set '" + it.key() + "': " + err);
      }
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& objectPath, const std::string& what) {
    error_ = file_ + ": " + (objectPath.empty() ? "" : "object '" + objectPath + "': ") + what;
    return false;
  }

  std::string applySet(Object& root, const std::string& key, const Json& value, const RefResolver& r) {
    // "Child/Path:Comp.field" or "Comp.field"
    Object* target = &root;
    std::string_view rest = key;
    // "Wheels/FL:WheelCollider.radius" splits at the colon into the path "Wheels/FL" and the rest
    // "WheelCollider.radius". The loop steps to child Wheels, then to its child FL, and the rest
    // is split at its first dot into component and field. Without a colon the target stays the
    // object that carries the "set".
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
      std::string_view path = rest.substr(0, colon);
      rest.remove_prefix(colon + 1);
      while (!path.empty() && target) {
        const std::size_t slash = path.find('/');
        target = target->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      }
      if (!target) return "no such child";
    }
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return "expects Component.field";
    Component* c = componentOfTypeName(*target, rest.substr(0, dot));
    if (!c) return "no component '" + std::string(rest.substr(0, dot)) + "'";
    return applyField(*c, rest.substr(dot + 1), value, r);
  }

  // Builds one object and, by recursion, its children. It returns null once any part fails, with
  // the reason already in error_. Component fields and "set" entries are only queued here, while
  // placement, tag, layer and active flag take effect at once.
  std::unique_ptr<Object> makeObject(const Json& j, Object* parent, const std::string& parentPath, int depth) {
    if (!j.is_object()) {
      fail(parentPath, "a child entry is not an object");
      return nullptr;
    }
    // Roots are built at depth 1, so 64 levels are accepted and an object on the 65th is refused
    // before anything is created for it.
    if (depth > kMaxDepth) return failNull(parentPath, "children nested deeper than " + std::to_string(kMaxDepth) + " levels");
    std::string name;
    if (j.contains("name")) {
      if (!j["name"].is_string()) return failNull(parentPath, "\"name\" expects a string, got " + std::string(j["name"].type_name()));
      name = j["name"].get<std::string>();
      if (name.size() > kMaxNameLength)
        return failNull(parentPath, "a name longer than " + std::to_string(kMaxNameLength) + " characters");
      // Paths are split at '/', so an object with a slash in its name could not be found by path.
      if (name.find('/') != std::string::npos) return failNull(parentPath, "the name '" + name + "' contains '/'");
    }
    std::unique_ptr<Object> obj;
    if (j.contains("template")) {
      if (!j["template"].is_string()) {
        fail(parentPath + "/" + name, "\"template\" expects a name");
        return nullptr;
      }
      const std::string tname = j["template"].get<std::string>();
      // This may read and build another file through a SceneBuilder of its own. The template comes
      // back complete, with its fields and "set" entries applied, before it is copied here.
      const Result<Object*> tmpl = world_.loadTemplate(tname);
      if (!tmpl) {
        fail(parentPath + "/" + name, "template '" + tname + "': " + tmpl.failure().detail);
        return nullptr;
      }
      // The object starts as a copy, so the keys read below change this object and leave the
      // shared template as it was. Without a "name" in the file it keeps the template root's name.
      obj = world_.cloneDormant(**tmpl);
      if (name.empty()) name = obj->name();
      obj->setName(name);
    } else {
      if (name.empty()) {
        fail(parentPath, "an object has no \"name\"");
        return nullptr;
      }
      obj = std::make_unique<Object>(world_, name);
    }
    const std::string path = parentPath + "/" + name;
    obj->parent_ = parent;
    // This covers only the object itself. Descendants copied from a template get their scene when
    // build adopts the finished root, which walks the whole tree.
    obj->scene_ = &target_;

    // Placement: each key optional, each a vector of three numbers.
    const BuildResolver resolver(world_, target_);
    using Setter = void (Transform::*)(Vec3);
    // A key that is left out keeps the value the object already has, which for a copy is the
    // template's. Position and scale are also checked against limits before they are stored.
    const std::pair<const char*, Setter> placement[] = {
        {"position", &Transform::setLocalPosition}, {"euler", &Transform::setLocalEuler}, {"scale", &Transform::setLocalScale}};
    for (const auto& [key, set] : placement) {
      if (!j.contains(key)) continue;
      Vec3 v;
      if (std::string err = FieldCodec<Vec3>::decode(j[key], v, resolver); !err.empty())
        return failNull(path, std::string("\"") + key + "\" " + err);
      if (set == &Transform::setLocalPosition)
        if (std::string err = checkLimits(j[key], -kWorldLimit, kWorldLimit); !err.empty())
          return failNull(path, std::string("\"") + key + "\" " + err + " (metres from the origin)");
      if (set == &Transform::setLocalScale)
        if (std::string err = checkLimits(j[key], -kMaxScale, kMaxScale); !err.empty())
          return failNull(path, std::string("\"") + key + "\" " + err);
      (obj->transform().*set)(v);
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return failNull(path, "\"tag\" expects a string");
      obj->setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
      // -1 stands for "no valid layer": a value that is neither an integer nor a string, such as
      // 2.5 or true, leaves it in place and fails the range check below.
      int layer = -1;
      if (j["layer"].is_number_integer()) layer = j["layer"].get<int>();
      else if (j["layer"].is_string()) layer = world_.layerIndex(j["layer"].get<std::string>());
      if (layer < 0 || layer > 31) return failNull(path, "\"layer\" expects a layer name or a number 0 to 31");
      obj->setLayer(layer);
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) return failNull(path, "\"active\" expects true or false");
      // A plain store with no activation steps: the object is still dormant and its fields have
      // not been read yet.
      obj->activeSelf_ = j["active"].get<bool>();
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) return failNull(path, "\"components\" expects an array");
      for (const Json& cj : j["components"]) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          return failNull(path, "a component entry needs a \"type\"");
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = world_.types().find(type);
        // A type can be registered without a create function; a file cannot ask for such a type.
        if (!info || !info->create) return failNull(path, "unknown component '" + type + "'");
        // Components listed here are added to any that came with the template's copy; to change
        // one of those, a file uses "set".
        Component& c = world_.attachDormant(*obj, *info);
        fields_.push_back({&c, &cj, path});
      }
    }
    if (j.contains("set")) {
      if (!j["set"].is_object()) return failNull(path, "\"set\" expects an object");
      // The raw pointer stays good when obj is returned and moved into its parent or the scene,
      // because moving a unique_ptr does not move the object.
      sets_.push_back({obj.get(), &j["set"], path});
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) return failNull(path, "\"children\" expects an array");
      for (const Json& cj : j["children"]) {
        std::unique_ptr<Object> child = makeObject(cj, obj.get(), path, depth + 1);
        // Returning null destroys this object and the children built so far, while fields_ and
        // sets_ may still point at them. That is why build must return on a null root without
        // reading either list.
        if (!child) return nullptr;
        obj->children_.push_back(std::move(child));
      }
    }
    return obj;
  }

  std::unique_ptr<Object> failNull(const std::string& path, const std::string& what) {
    fail(path, what);
    return nullptr;
  }

  World& world_;
  Scene& target_;
  std::string file_;
  std::string error_;
  std::vector<PendingFields> fields_;
  std::vector<PendingSet> sets_;
};

namespace {

// The steps a scene or template load names besides reading and parsing its file. Every detail
// starts with the file or the scene's name, so the detail alone is what the log shows.
constexpr const char* kLocateStep = "locate";
constexpr const char* kBuildStep = "build";

}  // namespace

// Works only from its arguments and touches no member of World; building the objects is left to
// buildRead. A failure travels inside the returned doc, and when no path could be found the file
// name is empty.
World::SceneRead World::readSceneFile(std::filesystem::path contentDir, std::string name) {
  // Scene names come from the console and from components: they may only pick a file in scenes/.
  const AssetPathResult where = assetPath(contentDir, "scenes", name, ".json");
  if (!where.ok())
    return {"", Result<Json>::failed(kLocateStep, "scene '" + name + "': " + where.failure().detail)};
  return {where->string(), readJsonFile(*where, /*comments=*/true)};
}

// A failed read is passed on unchanged, so the caller sees the step that really failed, not
// "build".
World::BuiltScene World::buildRead(const SceneRead& read, std::string name) {
  if (!read.doc) return read.doc.failure();
  return buildSceneFrom(*read.doc, read.file, std::make_unique<Scene>(*this, std::move(name), false));
}

World::BuiltScene World::buildScene(std::string_view name) {
  return buildRead(readSceneFile(config_.contentDir, std::string(name)), std::string(name));
}

// Owns the scene while it is being filled. On a failure or an exception the scene is destroyed on
// return together with its half-built objects, so callers receive either a complete dormant scene
// or a Failure.
World::BuiltScene World::buildSceneFrom(const Json& doc, const std::string& file, std::unique_ptr<Scene> scene) {
  SceneBuilder builder(*this, *scene, file);
  bool built = false;
  try {
    built = builder.build(doc);
  } catch (const std::exception& e) {
    // Every value is checked before it is read; this keeps a missed check one clear error.
    return BuiltScene::failed(kBuildStep, file + ": " + e.what());
  }
  if (!built) return BuiltScene::failed(kBuildStep, builder.error());
  return BuiltScene(std::move(scene));
}

// The new scene is built completely before switchTo is called, so bad JSON leaves the current
// scene running. With no file to point to, the scene's name takes its place in error messages.
Result<void> World::loadSceneFromJson(std::string_view name, const Json& doc) {
  requireOutsideFrame("loadSceneFromJson");
  BuiltScene scene = buildSceneFrom(doc, std::string(name), std::make_unique<Scene>(*this, std::string(name), false));
  if (!scene) return scene.failure();
  switchTo(std::move(scene).value());
  return {};
}

// The form for callers that can only use a pointer: the reason for a failure goes to the log and
// the caller gets null.
Object* World::findTemplate(std::string_view name) {
  const Result<Object*> found = loadTemplate(name);
  if (!found) {
    log_.error("template '" + std::string(name) + "': " + found.failure().detail);
    return nullptr;
  }
  return *found;
}

Result<Object*> World::loadTemplate(std::string_view name) {
  using Found = Result<Object*>;
  // Each template is built once and shared afterwards. Only successful builds enter the index, so
  // a failed one is read again on the next request, and one still being built is not found here.
  if (auto it = templateIndex_.find(name); it != templateIndex_.end()) return it->second;
  // A template that starts from itself, directly or through others, would build forever.
  const auto chain = [this, name] {
    std::string s;
    for (const std::string& t : templateChain_) s += t + " -> ";
    return s + std::string(name);
  };
  // templateChain_ holds the templates being built right now, outermost first. If a starts from b
  // and b from a, the second request for a finds it in the chain and reports "a -> b -> a".
  if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end())
    return Found::failed(kBuildStep, "templates include each other: " + chain());
  if (templateChain_.size() >= kMaxTemplateChain)
    return Found::failed(kBuildStep, "templates nest deeper than " + std::to_string(kMaxTemplateChain) + ": " + chain());
  const AssetPathResult where = assetPath(config_.contentDir, "templates", name, ".json");
  if (!where.ok()) return Found::failed(kLocateStep, where.failure().detail);
  const std::filesystem::path& file = *where;
  const Result<Json> doc = readJsonFile(file, /*comments=*/true);
  if (!doc) return doc.failure();
  return registerTemplate(name, *doc, file.string());
}

Result<Object*> World::registerTemplate(std::string_view name, const Json& doc, const std::string& file) {
  // The name is on the chain only while its file is being built. buildSceneFrom turns standard
  // exceptions into failures, so the pop below is reached before any of the early returns.
  templateChain_.emplace_back(name);
  BuiltScene built = buildSceneFrom(doc, file, std::make_unique<Scene>(*this, "template:" + std::string(name), false));
  templateChain_.pop_back();
  if (!built) return built.failure();
  if ((*built)->roots().empty()) return Result<Object*>::failed(kBuildStep, file + ": a template needs one root object");
  // The first root is the template; further roots in the file stay in the holder scene but are not
  // indexed.
  Object* root = (*built)->roots().front().get();
  templateIndex_.emplace(std::string(name), root);
  // The holder keeps the dormant scene alive, and with it the object that templateIndex_ points
  // to.
  templateHolders_.push_back(std::move(built).value());
  return root;
}

// Creates the component and links it to its object and type, without running any lifecycle step.
// The type must have a create function, which makeObject checks beforehand.
Component& World::attachDormant(Object& o, const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->object_ = &o;
  c->type_ = &type;
  Component& ref = *c;
  o.components_.push_back(std::move(c));
  return ref;
}

// Copies in two passes. The first creates every object and component and records each source
// object with its copy in remap; the second copies the fields. With one pass, a field on Tank that
// refers to its child Turret would be copied before Turret's copy existed, and could not be
// redirected to it.
std::unique_ptr<Object> World::cloneDormant(const Object& src) {
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> comps;
  std::function<std::unique_ptr<Object>(const Object&, Object*)> copy = [&](const Object& s, Object* parent) {
    std::unique_ptr<Object> d = cloneNode(*this, s, remap);
    d->activeSelf_ = s.activeSelf();
    d->parent_ = parent;
    for (const auto& c : s.components()) comps.emplace_back(c.get(), &attachDormant(*d, c->type()));
    for (const auto& child : s.children()) d->children_.push_back(copy(*child, d.get()));
    return d;
  };
  std::unique_ptr<Object> root = copy(src, nullptr);
  for (auto& [from, to] : comps) {
    for (const FieldInfo& f : from->type().fields) f.copy(*from, *to, remap);
    to->enabled_ = from->enabled_;
  }
  return root;
}

// Passes on the original's world position and rotation, so the copy appears where the original
// stands, even under a different parent.
Object& World::instantiate(const Object& original, Object* parent) {
  const Transform& t = original.transform();
  return instantiate(original, t.position(), t.rotation(), parent);
}

Object& World::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  std::unique_ptr<Object> copy = cloneDormant(original);
  // Taken before copy is moved away below; the object's address does not change.
  Object& o = *copy;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(std::move(copy));
    // adopt does this walk for a root; a copy placed under a parent needs its own, so that the
    // whole tree belongs to the parent's scene.
    std::function<void(Object&)> setScene = [&](Object& x) {
      x.scene_ = parent->scene_;
      for (auto& c : x.children_) setScene(*c);
    };
    setScene(o);
  } else {
    o.parent_ = nullptr;
    active_->adopt(std::move(copy));
  }
  // Position and rotation are given in world space, so they are set only after the parent is
  // known.
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
  // The copy's creation steps run now; its start-up steps before its first step.
  onActiveChanged(o);
  return o;
}

}  // namespace tw
