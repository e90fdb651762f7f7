#include "runtime/core/reflection.h"

#include <cstdio>
#include <cstdlib>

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
  std::fprintf(stderr,
               "component type %s is not registered: call TypeRegistry::add<T>(\"Name\") in its module's "
               "registerTypes() before creating it\n",
               typeName);
  std::abort();
}

std::string objectPath(const Object* o) { return o ? o->path() : std::string(); }

Component* componentOfTypeName(Object& o, std::string_view typeName) {
  for (const auto& c : o.components())
    if (c->type().isA(typeName)) return c.get();
  return nullptr;
}

}  // namespace tw
