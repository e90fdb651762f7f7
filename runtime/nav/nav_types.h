#pragma once
namespace tw {
class TypeRegistry;
// Registers NavWalkable and NavAgent with their fields.
void registerNavTypes(TypeRegistry& types);
}  // namespace tw
