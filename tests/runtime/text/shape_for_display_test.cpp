#include "runtime/text/shape_for_display.h"

#include <gtest/gtest.h>

#include "runtime/text/utf8.h"

namespace tw::text {
namespace {

// Expected strings are written as presentation-form code points, left to right as drawn.
struct ShapeCase {
  const char* name;
  std::string_view logical;
  std::u32string visual;
  bool rightToLeft;

  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeForDisplay : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeForDisplay, JoinsAndReordersLikeAReaderSeesIt) {
  const ShapedLine shaped = shapeForDisplay(GetParam().logical);
  EXPECT_EQ(decodeUtf8(shaped.utf8), GetParam().visual);
  EXPECT_EQ(shaped.rightToLeft, GetParam().rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Arabic, ShapeForDisplay,
    testing::Values(
        // beh initial, yeh medial, teh final; drawn right to left.
        ShapeCase{"JoinedWord", "بيت", U"\uFE96\uFEF4\uFE91", true},
        // reh joins only to the letter before it, so hah starts a new initial form.
        ShapeCase{"NonJoiningLetterBreaksTheWord", "مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3", true},
        // lam + alef become one final lam-alef; the filler FriBidi leaves must be gone.
        ShapeCase{"LamAlefLigature", "سلام", U"\uFEE1\uFEFC\uFEB3", true},
        ShapeCase{"LamAlefAlone", "لا", U"\uFEFB", true},
        ShapeCase{"DigitsKeepTheirOrder", "عدد 25", U"25 \uFEA9\uFEAA\uFECB", true},
        ShapeCase{"LatinRunInsideArabic", "بيت ABC", U"ABC \uFE96\uFEF4\uFE91", true},
        ShapeCase{"ParenthesesAreMirrored", "(بيت)", U"(\uFE96\uFEF4\uFE91)", true},
        ShapeCase{"ArabicInsideLatinParagraph", "Hi سلام!", U"Hi \uFEE1\uFEFC\uFEB3!", false},
        // Each line is its own paragraph: the lines must not trade places.
        ShapeCase{"LinesKeepTheirOrder", "بيت\nسلام", U"\uFE96\uFEF4\uFE91\n\uFEE1\uFEFC\uFEB3", true},
        ShapeCase{"NeutralFirstLineTakesDirectionFromNext", "12\nبيت", U"12\n\uFE96\uFEF4\uFE91", true},
        // A truncated sequence at the end must not be read past; it shows as U+FFFD.
        ShapeCase{"TruncatedUtf8", "سلا\xD9", U"\uFFFD\uFEFC\uFEB3", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PassThroughCase {
  const char* name;
  std::string_view text;

  friend void PrintTo(const PassThroughCase& c, std::ostream* os) { *os << c.name; }
};

class PassThrough : public testing::TestWithParam<PassThroughCase> {};

TEST_P(PassThrough, LeftToRightTextIsReturnedByteForByte) {
  const ShapedLine shaped = shapeForDisplay(GetParam().text);
  EXPECT_EQ(shaped.utf8, GetParam().text);
  EXPECT_FALSE(shaped.rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PassThrough,
    testing::Values(PassThroughCase{"Empty", ""}, PassThroughCase{"Ascii", "Start game (2/3)"},
                    PassThroughCase{"Spanish", "¿Empezar partida?"},
                    PassThroughCase{"TraditionalChinese", "開始遊戲"},
                    PassThroughCase{"Japanese", "ゲーム開始"}, PassThroughCase{"Korean", "게임 시작"},
                    PassThroughCase{"MalformedUtf8", "bad \xFF byte"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::text
