#pragma once
// Turns logical-order UI text into what a left-to-right glyph renderer (ImGui) must draw:
// Arabic letters joined into their presentation forms and every line in visual order.

#include <string>
#include <string_view>

namespace tw::text {

struct ShapedLine {
  std::string utf8;          // visual order, left to right
  bool rightToLeft = false;  // the paragraph reads right to left: align it to the right
};

// The direction comes from the first strong character. Text without any right-to-left
// character is returned byte for byte. Each '\n'-separated line is its own paragraph, so
// lines keep their order; rightToLeft reports the direction of the first line that has one.
// Malformed UTF-8 in text that needs reordering comes back as U+FFFD.
ShapedLine shapeForDisplay(std::string_view utf8);

}  // namespace tw::text
