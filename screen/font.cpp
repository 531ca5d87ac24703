// The 8 x 16 character set, read from the console font and arranged in
// code page 437 order through the font's Unicode table.
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "screen_layer.h"
#include "textio.h"

namespace hs {

namespace {

// Code page 437 as the display shows it: the graphic symbols for 1..31 and
// 127, the accented letters, box drawing and mathematical signs above 127.
constexpr char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Look-alikes for symbols a font may list under a neighbouring code point.
char32_t Alternative(char32_t u) {
  // Zero means there is no look-alike, and LoadCharacterSet tests for it before a second lookup.
  // The two dots, 0x2219 and 0x00B7, point at each other, so a font that lists only one of them
  // still serves both code 249 and code 250.
  switch (u) {
    case 0x25C4: return 0x25C0;  // left-pointing pointer / triangle
    case 0x25BA: return 0x25B6;
    case 0x2219: return 0x00B7;
    case 0x00B7: return 0x2219;
    case 0x00A0: return 0x0020;
    case 0x03B2: return 0x00DF;
    case 0x00B5: return 0x03BC;
    case 0x2126: return 0x03A9;
    default: return 0;
  }
}

// Marked noreturn, so a check in Parse can call it as a plain statement and the lines after it may
// rely on the condition having held.
[[noreturn]] void BadFont(const std::string& path) { throw FileError("Bad font file: " + path); }

// Returns the whole unpacked file. zlib passes a file without a gzip header through unchanged, so
// an uncompressed font can be read as well.
std::string ReadGzip(const std::string& path) {
  if (!FileExists(path)) ThrowNotFound(path);
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) ThrowNotFound(path);
  std::string out;
  char buf[8192];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  // gzread gives 0 at the end of the data and a negative number on an error. The sign is kept here
  // so that the handle is closed before BadFont throws.
  const bool failed = n < 0;
  gzclose(f);
  if (failed) BadFont(path);
  return out;
}

// Reads four bytes, lowest first: 72 B5 4A 86 gives 0x864AB572. The step through uint8_t stops a
// signed char from spreading its sign bit over the upper bytes. The caller must have checked that
// p + 3 lies inside the string.
uint32_t Le32(const std::string& d, size_t p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(d[p])) | static_cast<uint32_t>(static_cast<uint8_t>(d[p + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[p + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[p + 3])) << 24;
}

// Decodes one UTF-8 sequence at d[p]; advances p. 0xFFFFFFFF when invalid.
char32_t NextUtf8(const std::string& d, size_t& p, size_t end) {
  // The caller guarantees p < end. At least this one byte is consumed even when the sequence turns
  // out invalid, so a loop over the table always advances.
  const uint8_t b = static_cast<uint8_t>(d[p++]);
  int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. E2 96 88 starts as 2, becomes 0x96 and ends as 0x2588.
  char32_t u = extra == 0 ? b : b & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (p >= end) return 0xFFFFFFFF;
    u = (u << 6) | (static_cast<uint8_t>(d[p++]) & 0x3F);
  }
  return u;
}

struct ParsedFont {
  std::vector<std::array<uint8_t, 16>> glyphs;
  std::map<char32_t, size_t> byUnicode;  // first glyph listing the code point
};

// Accepts both console font formats, PSF 1 and PSF 2, and brings them to one form. Anything but 8
// x 16 glyphs ends in BadFont.
ParsedFont Parse(const std::string& d, const std::string& path) {
  ParsedFont f;
  size_t count = 0, charSize = 0, offset = 0, height = 0;
  bool psf2 = false, hasTable = false;
  if (d.size() >= 4 && static_cast<uint8_t>(d[0]) == 0x36 && static_cast<uint8_t>(d[1]) == 0x04) {
    const uint8_t mode = static_cast<uint8_t>(d[2]);
    count = (mode & 0x01) ? 512 : 256;
    hasTable = (mode & 0x06) != 0;
    // PSF 1 glyphs are 8 pixels wide, one byte to a row, so the single size byte is both the
    // height and the bytes per glyph.
    charSize = height = static_cast<uint8_t>(d[3]);
    offset = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    // The glyphs start where the header says it ends, which need not be at byte 32.
    offset = Le32(d, 8);
    hasTable = (Le32(d, 12) & 1) != 0;
    count = Le32(d, 16);
    charSize = Le32(d, 20);
    height = Le32(d, 24);
    if (Le32(d, 28) != 8) BadFont(path);
  } else {
    BadFont(path);
  }
  // LoadCharacterSet indexes the glyphs with any code up to 255, hence at least 256 of them. The
  // size test keeps the copy below inside the data.
  if (height != 16 || charSize != 16 || count < 256 || offset + count * charSize > d.size()) BadFont(path);
  f.glyphs.resize(count);
  for (size_t g = 0; g < count; ++g)
    for (size_t r = 0; r < 16; ++r) f.glyphs[g][r] = static_cast<uint8_t>(d[offset + g * charSize + r]);
  if (!hasTable) return f;

  // The table follows the glyphs, with one entry list per glyph in glyph order. If it ends early,
  // the remaining glyphs simply stay unlisted.
  size_t p = offset + count * charSize;
  for (size_t g = 0; g < count && p < d.size(); ++g) {
    bool inSequence = false;  // combining sequences do not name a single code point
    if (!psf2) {
      while (p + 1 < d.size()) {
        const char32_t u = static_cast<uint8_t>(d[p]) | (static_cast<uint8_t>(d[p + 1]) << 8);
        p += 2;
        if (u == 0xFFFF) break;
        // From this mark to the end of the glyph's list only sequences follow, so nothing more is
        // recorded for the glyph. For single code points, emplace keeps the glyph that was entered
        // first.
        if (u == 0xFFFE) inSequence = true;
        else if (!inSequence) f.byUnicode.emplace(u, g);
      }
    } else {
      while (p < d.size()) {
        const uint8_t b = static_cast<uint8_t>(d[p]);
        // 0xFF and 0xFE cannot occur in valid UTF-8, so they serve as end and sequence marks and
        // are tested before any decoding.
        if (b == 0xFF) {
          ++p;
          break;
        }
        if (b == 0xFE) {
          ++p;
          inSequence = true;
          continue;
        }
        const char32_t u = NextUtf8(d, p, d.size());
        if (!inSequence && u != 0xFFFFFFFF) f.byUnicode.emplace(u, g);
      }
    }
  }
  return f;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t c) { return kCp437[c]; }

int UnicodeToCp437(char32_t u) {
  // Printable ASCII has the same code in both sets. Codes 1 to 31 and 127 are not searched, so the
  // symbol 0x263A gives -1, while 0x00E9 gives 130.
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  for (int c = 128; c < 256; ++c)
    if (kCp437[c] == u) return c;
  return -1;
}

CharacterGlyphs LoadCharacterSet(const std::string& path) {
  const ParsedFont f = Parse(ReadGzip(path), path);
  CharacterGlyphs out{};
  for (int c = 0; c < 256; ++c) {
    auto& dst = out[static_cast<size_t>(c)];
    if (c == 0) continue;  // code 0 draws as a blank
    if (f.byUnicode.empty()) {  // a font without a table is taken in its own order
      dst = f.glyphs[static_cast<size_t>(c)];
      continue;
    }
    const char32_t u = kCp437[c];
    auto it = f.byUnicode.find(u);
    // The exact code point wins over its look-alike. Code 17 asks for 0x25C4 first and takes
    // 0x25C0 only when the font does not list the former.
    if (it == f.byUnicode.end() && Alternative(u)) it = f.byUnicode.find(Alternative(u));
    if (it != f.byUnicode.end()) {
      dst = f.glyphs[it->second];
    } else if (u != 0x00A0) {
      // The font does not list the symbol: its own glyph at this code is
      // the best guess (console fonts keep the code page order).
      dst = f.glyphs[static_cast<size_t>(c)];
    }
  }
  return out;
}

// Loaded on the first call and kept for the rest of the run. If loading throws, the static stays
// uninitialised and the next call tries again.
const CharacterGlyphs& CharacterSet() {
  static const CharacterGlyphs set = LoadCharacterSet(kFontPath);
  return set;
}

}  // namespace hs
