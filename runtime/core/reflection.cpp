/*
 * Answers lookups by name or C++ type in the component registry and holds number fields to their
 * limits. A checked write goes through FieldInfo::set, which runs checkLimits before the field's
 * decoder; errors travel back as text, and an empty string means success.
 */
#include "runtime/core/reflection.h"

#include <string>

#include "runtime/core/check.h"

namespace tw {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::handler(std::string_view n) const {
  for (const auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
  // The walk stops at a type registered directly on Component, whose base is null.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_index& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::unregistered(const char* typeName) {
  // of<T>() dereferences its lookup result right after this call, so control must not return from
  // here.
  checkFailed(__FILE__, __LINE__, "the component type is registered",
              std::string("component type ") + typeName +
                  " is not registered: call TypeRegistry::add<T>(\"Name\") in its module's registerTypes() "
                  "before creating it");
}

std::string objectPath(const Object* o) { return o ? o->path() : std::string(); }

namespace {

std::string formatLimit(double v) {
  // Whole limits print without decimals, 100 rather than 100.0; the 1e15 bound keeps the cast
  // within long long.
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return Json(v).dump();
}

}  // namespace

// Reports the first element out of range: [0.5, 3] with limits 0 to 1 and unit "m" gives "expects
// 0 to 1 m, got 3".
std::string checkLimits(const Json& j, double lo, double hi, std::string_view unit) {
  const auto fits = [&](const Json& n) {
    if (!n.is_number()) return true;  // the codec reports the type
    const double d = n.get<double>();
    return std::isfinite(d) && d >= lo && d <= hi;
  };
  const Json* bad = fits(j) ? nullptr : &j;
  if (j.is_array())
    for (const Json& e : j)
      if (!bad && !fits(e)) bad = &e;
  if (!bad) return {};
  return "expects " + formatLimit(lo) + " to " + formatLimit(hi) + (unit.empty() ? "" : " " + std::string(unit)) + ", got " + bad->dump();
}

std::string FieldInfo::set(Component& c, const Json& j, const RefResolver& r) const {
  if (limits)
    if (std::string err = checkLimits(j, limits->lo, limits->hi, unit); !err.empty()) return err;
  return decode(c, j, r);
}

Component* componentOfTypeName(Object& o, std::string_view typeName) {
  for (const auto& c : o.components())
    if (c->type().isA(typeName)) return c.get();
  return nullptr;
}

}  // namespace tw
