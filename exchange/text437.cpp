/*
 * Converts text between UTF-8 and code page 437, and reduces either to folded or upper-case forms.
 * Text passes one character at a time through a code point: NextCodePoint decodes UTF-8,
 * Cp437ToUnicode maps a page byte above 127, and BaseLetter supplies the unaccented letter where
 * one is needed. Both folding functions end in FoldChar, so "Zürich" folds alike from either
 * encoding. No state is kept between calls.
 */
#include "text437.h"

#include <cstdint>

#include "screen_layer.h"

namespace hs::chartin {

namespace {

// Base letters of U+00C0..U+00FF and U+0100..U+017F.
constexpr std::string_view kLatin1Base = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
// The subscript is the code point minus 0x100: "ř", U+0159, is entry 89, 'r'. A ligature gets one
// letter, so "œ" becomes 'o'.
constexpr std::string_view kLatinABase =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// BaseLetter subscripts both tables unchecked, so their sizes must match its two ranges.
static_assert(kLatin1Base.size() == 64 && kLatinABase.size() == 128);

// The ASCII letter a Latin letter is written as without its accent; 0 when
// there is none.
char BaseLetter(char32_t u) {
  if (u < 0x80) return static_cast<char>(u);
  if (u >= 0xC0 && u <= 0xFF) return kLatin1Base[u - 0xC0];
  if (u >= 0x100 && u <= 0x17F) return kLatinABase[u - 0x100];
  if (u == 0x2018 || u == 0x2019) return '\'';
  if (u == 0x2013 || u == 0x2014) return '-';
  // Zero leaves the choice to the caller: Utf8ToCp437 writes "?", FoldChar a blank, and UpperCp437
  // keeps the byte.
  return 0;
}

// Decodes one UTF-8 sequence at `at` (moved past it); a broken sequence
// gives U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& at) {
  const auto b = static_cast<unsigned char>(s[at++]);
  if (b < 0x80) return b;
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte. "ü" is C3 BC: extra is 1, C3 & 1F gives 3, and the
  // next byte makes it 3 << 6 | 3C = FC.
  char32_t u = b & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so decoding resumes with it.
    if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
  }
  return u;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

char FoldChar(char32_t u) {
  const char base = BaseLetter(u);
  if (base >= 'A' && base <= 'Z') return static_cast<char>(base - 'A' + 'a');
  if ((base >= 'a' && base <= 'z') || (base >= '0' && base <= '9')) return base;
  return ' ';
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t u = NextCodePoint(utf8, at);
    if (u < 0x20 || u == 0x7F) {
      out += ' ';
      continue;
    }
    // The no-break space sits at 255 in the page, outside the range promised for the result, so it
    // becomes a plain blank.
    const int c = u == 0xA0 ? ' ' : UnicodeToCp437(u);
    if (c >= 0x20 && c != 0x7F && c != 0xFF) {
      out += static_cast<char>(c);
    } else if (const char base = BaseLetter(u); base >= 0x20) {
      out += base;
    } else {
      out += '?';
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    AppendUtf8(out, b < 0x80 ? static_cast<char32_t>(b) : Cp437ToUnicode(b));
  }
  return out;
}

std::string FoldedUtf8(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) out += FoldChar(NextCodePoint(utf8, at));
  return out;
}

std::string FoldedCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    out += FoldChar(b < 0x80 ? static_cast<char32_t>(b) : Cp437ToUnicode(b));
  }
  return out;
}

std::string UpperCp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 'a' && b <= 'z') {
      out += static_cast<char>(b - 'a' + 'A');
      continue;
    }
    if (b < 0x80) {
      out += c;
      continue;
    }
    const char32_t u = Cp437ToUnicode(b);
    const char base = BaseLetter(u);
    if (base >= 'a' && base <= 'z') {
      // The capital in the code page, or the plain capital.
      const char32_t capital = u >= 0xE0 && u <= 0xFE ? u - 0x20 : u;
      // Latin-1 capitals lie 0x20 below their small letters. "ü" FC gives DC, which the page has;
      // "ó" F3 gives D3, which it lacks, so the plain 'O' is used.
      const int code = capital != u ? UnicodeToCp437(capital) : -1;
      out += code >= 0x80 ? static_cast<char>(code) : static_cast<char>(base - 'a' + 'A');
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace hs::chartin
