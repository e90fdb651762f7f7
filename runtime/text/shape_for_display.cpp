/*
 * Converts logical-order text to the order and letter forms a left-to-right renderer can draw.
 * shapeForDisplay() returns early when there is nothing right-to-left; otherwise it decodes to
 * code points, splits at newlines, runs each line through FriBidi and encodes the joined result.
 * Working on code points matters because FriBidi's arrays hold one entry per character, not per
 * byte.
 */
#include "runtime/text/shape_for_display.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "runtime/text/utf8.h"

namespace tw::text {
namespace {

// Lam-alef ligatures leave this zero-width no-break space where the alef was; no font draws
// it, so ImGui would show its fallback glyph.
constexpr char32_t kLigatureFiller = U'\uFEFF';

bool needsBidi(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) {
    return FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c))) != 0;
  });
}

struct ParagraphResult {
  std::u32string visual;
  bool rightToLeft = false;
  bool hasStrongDirection = false;
};

// One paragraph through FriBidi: levels -> joining -> shaping -> reordering.
// Returns the logical text unchanged if FriBidi fails (it only fails when out of memory).
ParagraphResult shapeParagraph(std::u32string_view logical) {
  ParagraphResult result{std::u32string(logical), false, false};
  // FriBidi takes lengths as int, so a longer line is returned unshaped, as is an empty one.
  if (logical.empty() || logical.size() > static_cast<std::size_t>(INT_MAX)) return result;

  const auto length = static_cast<FriBidiStrIndex>(logical.size());
  std::vector<FriBidiChar> chars(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());

  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  // ON leaves the direction open: FriBidi takes it from the first strong character, falls back to
  // left-to-right, and writes the outcome back into this variable.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    return result;
  }
  result.rightToLeft = FRIBIDI_IS_RTL(direction) != 0;
  // Tells a line that really is left-to-right from one that merely defaulted to it, such as a line
  // of digits.
  result.hasStrongDirection = std::any_of(types.begin(), types.end(), [](FriBidiCharType t) {
    return FRIBIDI_IS_STRONG(t) != 0;
  });

  // Joining and shaping look at logical neighbours, so they must finish before the line is
  // reordered. Each call works in place on the arrays the previous one filled.
  fribidi_get_joining_types(chars.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
  if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                           nullptr) == 0) {
    return result;
  }

  // Cleared only now, so the early returns above still hand back the logical text. Dropping the
  // fillers can make the result shorter than the input.
  result.visual.clear();
  for (FriBidiChar c : chars) {
    if (c != kLigatureFiller) result.visual.push_back(static_cast<char32_t>(c));
  }
  return result;
}

}  // namespace

ShapedLine shapeForDisplay(std::string_view utf8) {
  if (isAscii(utf8)) return {std::string(utf8), false};
  const std::u32string logical = decodeUtf8(utf8);
  if (!needsBidi(logical)) return {std::string(utf8), false};

  std::u32string visual;
  visual.reserve(logical.size());
  bool rightToLeft = false;
  bool directionKnown = false;
  std::u32string_view rest = logical;
  while (true) {
    const std::size_t end = rest.find(U'\n');
    // On the last line end is npos and substr takes all that remains. Text ending in '\n' gives a
    // final empty paragraph, so the newline is kept.
    const ParagraphResult paragraph = shapeParagraph(rest.substr(0, end));
    visual += paragraph.visual;
    // The first line with a strong character decides for the whole text: with "123" above an
    // Arabic line, the digits are passed over and the result is right-to-left.
    if (!directionKnown && paragraph.hasStrongDirection) {
      rightToLeft = paragraph.rightToLeft;
      directionKnown = true;
    }
    if (end == std::u32string_view::npos) break;
    visual.push_back(U'\n');
    rest.remove_prefix(end + 1);
  }
  return {encodeUtf8(visual), rightToLeft};
}

}  // namespace tw::text
