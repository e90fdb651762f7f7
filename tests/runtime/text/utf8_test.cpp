/*
 * Checks that decoding turns malformed UTF-8 into U+FFFD without losing the valid characters
 * around it, and that encoding and decoding undo each other.
 */
#include "runtime/text/utf8.h"

#include <gtest/gtest.h>

namespace tw::text {
namespace {

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::u32string expected;

  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeUtf8 : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, ReplacesEachMalformedSequenceAndResumes) {
  EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

// A bad sequence gives one U+FFFD, not one per byte: C0 AF, an overlong slash, yields a single
// one. Literals such as "\xE9" "A" are split because a hex escape would otherwise take the A as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8,
    testing::Values(
        DecodeCase{"WellFormedMix", "a\xD8\xB3\xE9\x96\x8B\xF0\x9F\x98\x80", U"a\u0633\u958B\U0001F600"},
        DecodeCase{"TruncatedAtEnd", "\xD9\x84\xE9\x96", U"\u0644\uFFFD"},
        DecodeCase{"MissingContinuationKeepsNextChar", "\xE9" "A", U"\uFFFDA"},
        DecodeCase{"StrayContinuation", "\x80" "b", U"\uFFFDb"},
        DecodeCase{"Overlong", "\xC0\xAF", U"\uFFFD"},
        DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
        DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
        DecodeCase{"InvalidLead", "\xFF", U"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeUtf8, RoundTripsEveryLengthAndReplacesNonScalars) {
  const std::u32string text = U"a\u00E9\u0633\uFEFC\u958B\U0001F600";
  EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
  // A surrogate and a value just past U+10FFFF each become EF BF BD, the encoding of U+FFFD.
  EXPECT_EQ(encodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tw::text
