#pragma once
// A line (or lines) of screen text: counters like "05/09", clocks like "01:20", captions.
// Drawn in the font of its language; right-to-left text is shaped and right-aligned.
#include <string>

#include "runtime/core/world.h"
#include "runtime/text/shape_for_display.h"

namespace tw {

enum class UiTextAlign { Left, Center, Right };

template <>
struct FieldCodec<UiTextAlign> {
  static constexpr const char* name = "alignment";
  static Json encode(UiTextAlign a) {
    return a == UiTextAlign::Left ? "left" : a == UiTextAlign::Center ? "center" : "right";
  }
  static std::string decode(const Json& j, UiTextAlign& a, const RefResolver&) {
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "left") a = UiTextAlign::Left;
    else if (s == "center") a = UiTextAlign::Center;
    else if (s == "right") a = UiTextAlign::Right;
    else return "expects \"left\", \"center\" or \"right\"";
    return {};
  }
  static void copy(const UiTextAlign& a, UiTextAlign& b, const RefRemap&) { b = a; }
};

class UiText : public Component {
 public:
  float fontSize = 32.0f;  // reference units
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  UiTextAlign alignment = UiTextAlign::Center;
  // Culture code of its font ("ja", "ar-EG"); empty: the game's language setting.
  std::string language;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // The text as it is drawn (visual order, Arabic joined), shaped once per change.
  const text::ShapedLine& shaped() const;

 private:
  std::string text_;
  mutable text::ShapedLine shaped_;
  mutable bool shapedValid_ = false;
};

void registerUiTextType(TypeRegistry& types);

}  // namespace tw
