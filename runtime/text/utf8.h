#pragma once
// UTF-8 <-> code points, for handing text to FriBidi.
// FriBidi's own UTF-8 reader trusts its input and reads past the end of a truncated sequence,
// so text from tables is decoded here, where malformed bytes become U+FFFD instead.

#include <string>
#include <string_view>

namespace tw::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Every malformed or truncated sequence, overlong form, surrogate or value above U+10FFFF
// becomes one U+FFFD; decoding then resumes at the next byte that can start a sequence.
std::u32string decodeUtf8(std::string_view utf8);

// Code points that are not valid scalar values are written as U+FFFD.
std::string encodeUtf8(std::u32string_view codePoints);

bool isAscii(std::string_view bytes);

}  // namespace tw::text
