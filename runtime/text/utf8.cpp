/*
 * Converts between UTF-8 and code points, putting U+FFFD in place of whatever is not valid.
 * Decoding repeats decodeOne(), which reports how many bytes it used, so the loop reaches the end
 * on any input.
 */
#include "runtime/text/utf8.h"

#include <algorithm>

namespace tw::text {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Surrogates, 0xD800 to 0xDFFF, are reserved for UTF-16 and are not characters on their own.
bool isScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

struct Decoded {
  char32_t codePoint;
  std::size_t length;  // bytes consumed; at least 1 so decoding always advances
};

// Reads one sequence starting at a valid index. The lead byte's high bits give the length and its
// low bits start the value; a stray continuation byte or a lead of 0xF8 and above uses up one
// byte.
Decoded decodeOne(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t length = 0;
  char32_t minimum = 0;  // the smallest value that needs this many bytes (rejects overlong forms)
  char32_t value = 0;
  if (lead < 0x80u) return {lead, 1};
  if ((lead & 0xE0u) == 0xC0u) { length = 2; minimum = 0x80; value = lead & 0x1Fu; }
  else if ((lead & 0xF0u) == 0xE0u) { length = 3; minimum = 0x800; value = lead & 0x0Fu; }
  else if ((lead & 0xF8u) == 0xF0u) { length = 4; minimum = 0x10000; value = lead & 0x07u; }
  else return {kReplacementCharacter, 1};

  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= s.size() || !isContinuation(static_cast<unsigned char>(s[at + i]))) {
      // Only the bytes before the offending one are consumed. E2 82 41 fails at i = 2, gives one
      // U+FFFD, and 41 is then decoded as 'A'.
      return {kReplacementCharacter, i};
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3Fu);
  }
  // C0 AF is rejected here: its value 0x2F is below the two-byte minimum 0x80.
  if (value < minimum || !isScalarValue(value)) return {kReplacementCharacter, length};
  return {value, length};
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = decodeOne(utf8, at);
    out.push_back(d.codePoint);
    at += d.length;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  // Enough for three bytes per code point; the string grows if many need four.
  out.reserve(codePoints.size() * 3);
  for (char32_t c : codePoints) {
    // Replacing first means the branches below see only encodable values; U+FFFD itself takes the
    // three-byte branch.
    if (!isScalarValue(c)) c = kReplacementCharacter;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// True for empty input as well.
bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<unsigned char>(b) < 0x80u; });
}

}  // namespace tw::text
