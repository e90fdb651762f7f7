/*
 * Keeps a text beside its shaped form: setText only marks the shaped line stale, and the next
 * shaped() call rebuilds it.
 */
#include "runtime/ui/ui_text.h"

namespace tw {

void UiText::setText(std::string text) {
  // Setting an equal text every frame costs no reshaping.
  if (text == text_) return;
  text_ = std::move(text);
  shapedValid_ = false;
}

const text::ShapedLine& UiText::shaped() const {
  if (!shapedValid_) {
    shaped_ = text::shapeForDisplay(text_);
    shapedValid_ = true;
  }
  return shaped_;
}

void registerUiTextType(TypeRegistry& types) {
  // Loaded text goes through setText, so it also drops the cached line.
  types.add<UiText>("UiText")
      .property<std::string>(
          "text", [](const UiText& t) { return t.text(); }, [](UiText& t, const std::string& v) { t.setText(v); })
      .field("fontSize", &UiText::fontSize).positive(1, 1000).unit("px")
      .field("color", &UiText::color)
      .field("alignment", &UiText::alignment)
      .field("language", &UiText::language);
}

}  // namespace tw
