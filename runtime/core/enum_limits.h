#pragma once
// The last value of an enum whose values run 0, 1, ... without gaps, so a scene file or the
// console cannot set a value the code has no case for. Specialise next to the enum:
//   template <> inline constexpr int tw::kEnumLast<Shape> = static_cast<int>(Shape::Ring);
// An enum without one takes any 32-bit integer.
namespace tw {

template <class E>
inline constexpr int kEnumLast = -1;

}  // namespace tw
