#pragma once
// The registry of component types: each type registers its public fields and its handlers by
// name. Scene files set fields by name through it, buttons call handlers through it, the
// console reads, writes and calls through it, and copies of templates copy fields through it.
// Everything a copy must carry over has to be a registered field.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/asset.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_limits.h"
#include "runtime/core/object.h"
#include "runtime/core/result.h"
#include "runtime/math/math.h"

namespace tw {

using Json = nlohmann::json;

// Turns a reference written in a scene file or a console command into an object.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual Object* resolveObject(std::string_view path) const = 0;
};

// Maps objects of a template to their copies, so references inside the template follow the copy.
struct RefRemap {
  std::unordered_map<const Object*, Object*> objects;
  Object* map(Object* o) const {
    if (!o) return nullptr;
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
};

// Hook bits: which steps a type overrides, so the world skips the rest.
enum HookBits : uint32_t {
  kHookFrame = 1u << 0,
  kHookPhysics = 1u << 1,
  kHookAfterFrame = 1u << 2,
};

// The numbers a field accepts (each element of a vector): from lo to hi, both included.
struct FieldLimits {
  double lo = 0;
  double hi = 0;
};

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages: "float", "vector", "reference to Object", ...
  // What one of its numbers measures ("m", "m/s", "kg", "s", "degrees", ...); empty for plain
  // numbers, flags and names. Range errors and the console's field listing show it.
  std::string unit;
  std::optional<FieldLimits> limits;
  std::function<Json(const Component&)> get;
  // Writes a value without looking at the limits; `set` is the checked way in.
  std::function<std::string(Component&, const Json&, const RefResolver&)> decode;
  // Checks `j` against the limits, then writes it. Returns an error text, empty on success.
  std::string set(Component& c, const Json& j, const RefResolver& r) const;
  std::function<void(const Component& from, Component& to, const RefRemap&)> copy;
  // Reference fields: the object referred to (a console path follows it without a lookup by name).
  std::function<Object*(const Component&)> target;
  // Data a development view rebuilds when it draws, which play never reads: the state hash
  // leaves it out, so switching such a view on changes no hash.
  bool viewOnly = false;
};

struct HandlerInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, std::optional<int>)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  uint32_t hooks = 0;
  std::size_t index = 0;  // its place among the registry's types, from 0: a key for flat tables

  const FieldInfo* field(std::string_view n) const;
  const HandlerInfo* handler(std::string_view n) const;
  bool isA(std::string_view typeName) const;
};

// ---- Field codecs: how each field type reads, writes and copies. ----

std::string objectPath(const Object* o);  // "/Root/Child" or empty
// Empty when every number in `j` (itself, or the elements of an array) lies in [lo, hi];
// otherwise what was expected, with the unit after the limits.
std::string checkLimits(const Json& j, double lo, double hi, std::string_view unit = {});
Component* componentOfTypeName(Object& o, std::string_view typeName);

template <class T, class Enable = void>
struct FieldCodec;

// Values that encode as themselves and copy by assignment; a codec adds its name and decode.
template <class T>
struct PlainCodec {
  static Json encode(const T& v) { return v; }
  static void copy(const T& a, T& b, const RefRemap&) { b = a; }
};

// A JSON number that T holds as a finite value: 1e39 is no float, and a cast would give
// infinity; 1e-50 would be stored as 0 and 1e-40 lose its precision, so a number that small is
// refused too (0 itself is fine).
template <class T>
std::string checkFinite(const Json& j) {
  if (!j.is_number()) return "expects a number";
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    return "expects a finite number, got " + j.dump();
  if (d != 0 && std::abs(d) < static_cast<double>(std::numeric_limits<T>::min()))
    return "expects 0 or a number not as small as " + j.dump() + " (it cannot be stored as it is)";
  return {};
}

template <class T>
struct NumberCodec : PlainCodec<T> {
  static constexpr const char* name = "number";
  static std::string decode(const Json& j, T& v, const RefResolver&) {
    if (std::string err = checkFinite<T>(j); !err.empty()) return err;
    v = static_cast<T>(j.get<double>());
    return {};
  }
};

template <>
struct FieldCodec<float> : NumberCodec<float> {};
template <>
struct FieldCodec<double> : NumberCodec<double> {};

template <>
struct FieldCodec<int> : PlainCodec<int> {
  static constexpr const char* name = "integer";
  static std::string decode(const Json& j, int& v, const RefResolver&) {
    // Whole numbers a 32-bit integer holds: 3 and 3.0 are fine, 3.5, 1e20 and 2^32 are not.
    if (!j.is_number()) return "expects an integer";
    const double d = j.get<double>();
    const bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= INT32_MAX : d >= INT32_MIN && d <= INT32_MAX;
    if (!inRange) return "expects an integer";  // before any cast: casting 1e20 is undefined
    if (!j.is_number_integer() && d != static_cast<double>(static_cast<int>(d))) return "expects an integer";
    v = j.is_number_integer() ? static_cast<int>(j.get<int64_t>()) : static_cast<int>(d);
    return {};
  }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
  static constexpr const char* name = "boolean";
  static std::string decode(const Json& j, bool& v, const RefResolver&) {
    if (!j.is_boolean()) return "expects true or false";
    v = j.get<bool>();
    return {};
  }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
  static constexpr const char* name = "string";
  static std::string decode(const Json& j, std::string& v, const RefResolver&) {
    if (!j.is_string()) return "expects a string";
    v = j.get<std::string>();
    return {};
  }
};

template <int N>
std::string decodeFloats(const Json& j, float* out) {
  if (!j.is_array() || j.size() != N) return "expects an array of " + std::to_string(N) + " numbers";
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return "expects an array of " + std::to_string(N) + " numbers";
    if (std::string err = checkFinite<float>(j[i]); !err.empty()) return "element " + std::to_string(i) + " " + err;
  }
  for (int i = 0; i < N; ++i) out[i] = static_cast<float>(j[i].get<double>());  // all or nothing
  return {};
}

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* name = "vector2";
  static Json encode(Vec2 v) { return Json::array({v.x, v.y}); }
  static std::string decode(const Json& j, Vec2& v, const RefResolver&) { return decodeFloats<2>(j, &v.x); }
  static void copy(const Vec2& a, Vec2& b, const RefRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* name = "vector";
  static Json encode(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static std::string decode(const Json& j, Vec3& v, const RefResolver&) { return decodeFloats<3>(j, &v.x); }
  static void copy(const Vec3& a, Vec3& b, const RefRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec4> {
  static constexpr const char* name = "colour";
  static Json encode(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
  static std::string decode(const Json& j, Vec4& v, const RefResolver&) {
    if (j.is_array() && j.size() == 3) {
      v.w = 1.0f;
      return decodeFloats<3>(j, &v.x);
    }
    return decodeFloats<4>(j, &v.x);
  }
  static void copy(const Vec4& a, Vec4& b, const RefRemap&) { b = a; }
};

// Rotations are written as Euler triples in degrees.
template <>
struct FieldCodec<Quat> {
  static constexpr const char* name = "rotation";
  static Json encode(Quat q) { return FieldCodec<Vec3>::encode(math::toEuler(q)); }
  static std::string decode(const Json& j, Quat& q, const RefResolver& r) {
    Vec3 e;
    std::string err = FieldCodec<Vec3>::decode(j, e, r);
    if (err.empty()) q = math::fromEuler(e);
    return err;
  }
  static void copy(const Quat& a, Quat& b, const RefRemap&) { b = a; }
};

template <class Kind>
struct FieldCodec<AssetName<Kind>> {
  static constexpr const char* name = "asset name";
  static Json encode(const AssetName<Kind>& a) { return a.name.empty() ? Json(nullptr) : Json(a.name); }
  static std::string decode(const Json& j, AssetName<Kind>& a, const RefResolver&) {
    if (j.is_null()) {
      a.name.clear();
      return {};
    }
    if (!j.is_string()) return "expects an asset name";
    a.name = j.get<std::string>();
    return {};
  }
  static void copy(const AssetName<Kind>& a, AssetName<Kind>& b, const RefRemap&) { b = a; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* name = "integer";
  static Json encode(E v) { return static_cast<int>(v); }
  static std::string decode(const Json& j, E& v, const RefResolver&) {
    // Read as 64 bits first: get<int> would wrap 4294967297 to 1.
    if (!j.is_number_integer()) return "expects an integer";
    const int64_t i = j.is_number_unsigned() && j.get<uint64_t>() > INT64_MAX ? INT64_MAX : j.get<int64_t>();
    constexpr int last = kEnumLast<E>;
    const int64_t lo = last >= 0 ? 0 : INT32_MIN, hi = last >= 0 ? last : INT32_MAX;
    if (i < lo || i > hi) return "expects an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    v = static_cast<E>(static_cast<int>(i));
    return {};
  }
  static void copy(const E& a, E& b, const RefRemap&) { b = a; }
};

// The object a reference field's value names: a path resolved through `resolver`, or nullptr for
// null (the field is cleared). Both reference codecs read their value through this.
inline Result<Object*> resolveReferencePath(const Json& j, const RefResolver& resolver) {
  if (j.is_null()) return static_cast<Object*>(nullptr);
  if (!j.is_string()) return Result<Object*>::failed("reference", "expects an object path or null");
  const std::string path = j.get<std::string>();
  Object* o = resolver.resolveObject(path);
  if (!o) return Result<Object*>::failed("reference", "no object at '" + path + "'");
  return o;
}

template <>
struct FieldCodec<Ref<Object>> {
  static constexpr const char* name = "object reference";
  static Json encode(const Ref<Object>& r) { return r ? Json(objectPath(r.get())) : Json(nullptr); }
  static std::string decode(const Json& j, Ref<Object>& r, const RefResolver& resolver) {
    Result<Object*> o = resolveReferencePath(j, resolver);
    if (!o) return o.failure().detail;
    r = *o;
    return {};
  }
  static void copy(const Ref<Object>& a, Ref<Object>& b, const RefRemap& m) { b = m.map(a.get()); }
  static Object* target(const Ref<Object>& r) { return r.get(); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* name = "component reference";
  static Json encode(const Ref<T>& r) { return r ? Json(objectPath(&r->object())) : Json(nullptr); }
  static std::string decode(const Json& j, Ref<T>& r, const RefResolver& resolver) {
    Result<Object*> o = resolveReferencePath(j, resolver);
    if (!o) return o.failure().detail;
    if (!*o) {
      r = nullptr;
      return {};
    }
    T* c = (*o)->getComponent<T>();
    if (!c) return "object '" + j.get<std::string>() + "' has no component of the expected type";
    r = c;
    return {};
  }
  static Object* target(const Ref<T>& r) { return r ? &r->object() : nullptr; }
  static void copy(const Ref<T>& a, Ref<T>& b, const RefRemap& m) {
    if (!a) {
      b = nullptr;
      return;
    }
    Object& from = a->object();
    Object* to = m.map(&from);
    if (to == &from) {
      b = a;
      return;
    }
    // Same position among the copy's components as among the template's.
    const auto& src = from.components();
    for (std::size_t i = 0; i < src.size(); ++i)
      if (src[i].get() == static_cast<const Component*>(a.get())) {
        b = dynamic_cast<T*>(to->components()[i].get());
        return;
      }
    b = nullptr;
  }
};

// An optional integer: null when absent (a button's handler argument).
template <>
struct FieldCodec<std::optional<int>> {
  static constexpr const char* name = "integer or null";
  static Json encode(const std::optional<int>& v) { return v ? Json(*v) : Json(nullptr); }
  static std::string decode(const Json& j, std::optional<int>& v, const RefResolver& r) {
    if (j.is_null()) {
      v.reset();
      return {};
    }
    int i = 0;
    std::string err = FieldCodec<int>::decode(j, i, r);
    if (err.empty()) v = i;
    return err;
  }
  static void copy(const std::optional<int>& a, std::optional<int>& b, const RefRemap&) { b = a; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* name = "array";
  static Json encode(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::encode(e));
    return a;
  }
  static std::string decode(const Json& j, std::vector<T>& v, const RefResolver& r) {
    if (!j.is_array()) return "expects an array";
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string err = FieldCodec<T>::decode(j[i], out[i], r);
      if (!err.empty()) return "element " + std::to_string(i) + " " + err;
    }
    v = std::move(out);
    return {};
  }
  static void copy(const std::vector<T>& a, std::vector<T>& b, const RefRemap& m) {
    b.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) FieldCodec<T>::copy(a[i], b[i], m);
  }
};

// ---- Registration ----

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<M>::name;
    f.get = [member](const Component& c) { return FieldCodec<M>::encode(static_cast<const T&>(c).*member); };
    f.decode = [member](Component& c, const Json& j, const RefResolver& r) {
      return FieldCodec<M>::decode(j, static_cast<T&>(c).*member, r);
    };
    f.copy = [member](const Component& from, Component& to, const RefRemap& m) {
      FieldCodec<M>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, m);
    };
    if constexpr (requires(const M& v) { FieldCodec<M>::target(v); })
      f.target = [member](const Component& c) { return FieldCodec<M>::target(static_cast<const T&>(c).*member); };
    last_ = replaceOrAdd(info_.fields, std::move(f));
    return *this;
  }

  // Limits the field registered last: every number written to it (each element of a vector)
  // must lie in [lo, hi], else the scene or console gets an error naming the field.
  TypeBuilder& range(double lo, double hi) { return limit(lo, hi); }
  // Sizes, radii and masses: from the smallest that still behaves (a body of 1e-40 kg makes
  // the physics divide by almost nothing) up to `hi`. Zero and negatives are refused.
  TypeBuilder& positive(double smallest, double hi) { return limit(smallest, hi); }
  // Names what the field registered last measures, as a short symbol ("m/s", "kg", "degrees").
  TypeBuilder& unit(std::string symbol) {
    info_.fields.at(last_).unit = std::move(symbol);
    return *this;
  }
  // Marks the field registered last as view-only (see FieldInfo::viewOnly).
  TypeBuilder& viewOnly() {
    info_.fields.at(last_).viewOnly = true;
    return *this;
  }

  // A field read and written through accessors (for values that need work when they change).
  template <class V, class G, class S>
  TypeBuilder& property(std::string name, G getter, S setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<V>::name;
    f.get = [getter](const Component& c) { return FieldCodec<V>::encode(getter(static_cast<const T&>(c))); };
    f.decode = [setter](Component& c, const Json& j, const RefResolver& r) {
      V v{};
      std::string err = FieldCodec<V>::decode(j, v, r);
      if (err.empty()) setter(static_cast<T&>(c), v);
      return err;
    };
    f.copy = [getter, setter](const Component& from, Component& to, const RefRemap& m) {
      V v{};
      FieldCodec<V>::copy(getter(static_cast<const T&>(from)), v, m);
      setter(static_cast<T&>(to), v);
    };
    if constexpr (requires(const V& v) { FieldCodec<V>::target(v); })
      f.target = [getter](const Component& c) { return FieldCodec<V>::target(getter(static_cast<const T&>(c))); };
    last_ = replaceOrAdd(info_.fields, std::move(f));
    return *this;
  }

  TypeBuilder& handler(std::string name, void (T::*fn)()) {
    info_.handlers.push_back({std::move(name), false, [fn](Component& c, std::optional<int>) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& handler(std::string name, void (T::*fn)(int)) {
    info_.handlers.push_back(
        {std::move(name), true, [fn](Component& c, std::optional<int> a) { (static_cast<T&>(c).*fn)(a.value_or(0)); }});
    return *this;
  }

 private:
  static std::size_t replaceOrAdd(std::vector<FieldInfo>& fields, FieldInfo f) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].name == f.name) {
        fields[i] = std::move(f);
        return i;
      }
    fields.push_back(std::move(f));
    return fields.size() - 1;
  }
  TypeBuilder& limit(double lo, double hi) {
    info_.fields.at(last_).limits = FieldLimits{lo, hi};
    return *this;
  }
  TypeInfo& info_;
  std::size_t last_ = 0;
};

class TypeRegistry {
 public:
  // Registers T under `name`; Base (a registered component type) lends its fields and handlers.
  template <class T, class Base = Component>
  TypeBuilder<T> add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "register component types only");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_same_v<Base, Component>) {
      const TypeInfo& b = of<Base>();
      info->base = &b;
      info->fields = b.fields;
      info->handlers = b.handlers;
    }
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) info->hooks |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) info->hooks |= kHookPhysics;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>) info->hooks |= kHookAfterFrame;
    TypeInfo& ref = *info;
    ref.index = types_.size();
    byType_[ref.type] = &ref;
    byName_[ref.name] = &ref;
    types_.push_back(std::move(info));
    return TypeBuilder<T>(ref);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const std::type_index& type) const;
  template <class T>
  const TypeInfo& of() const {
    const TypeInfo* t = find(std::type_index(typeid(T)));
    if (!t) unregistered(typeid(T).name());
    return *t;
  }
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

 private:
  [[noreturn]] static void unregistered(const char* typeName);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

}  // namespace tw
