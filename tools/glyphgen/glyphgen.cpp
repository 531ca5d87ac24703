// glyphgen: renders the chart wheel's glyph files from the astrological
// symbols of the DejaVu fonts.
//
// Writes, for every size code (the glyph cell size in pixels, "12" .. "32"):
//   ZGL<code>-1.DAT .. ZGL<code>-12.DAT  the zodiac signs Aries .. Pisces
//   ZGL<code>-SZ.DAT                     cell width and height, one a line
//   PGL<code>-1.DAT .. PGL<code>-14.DAT  the chart points SU .. VX
//   AGL<code>-1.DAT .. AGL<code>-14.DAT  the aspect kinds, in angle order
// each in the screen layer's planar image form (16-bit width and height,
// then four bit-planes a row). Ink pixels have colour 15, the rest 0; the
// wheel draws the ink in the colour its settings give.
//
// Symbols the fonts lack (sextile, sesquiquadrate) are drawn as strokes;
// the esoteric aspects use short letter signs as the symbol display does.
//
// and the GIF pictures of the HTML interpretation and report (pictures.cpp).
//
// Usage: glyphgen <font folder> <output folder> <AS1.DAT>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "glyph_render.h"
#include "textio.h"

namespace {

using glyphgen::Canvas;
using glyphgen::Fonts;
using glyphgen::IsLetters;
using glyphgen::kAspectSymbols;
using glyphgen::kPointSymbols;
using glyphgen::Symbol;

std::string PlanarImageBytes(const Canvas& c) {
  const int bpr = (c.w + 7) / 8;
  std::string out;
  out.push_back(static_cast<char>(c.w & 0xFF));
  out.push_back(static_cast<char>((c.w >> 8) & 0xFF));
  out.push_back(static_cast<char>(c.h & 0xFF));
  out.push_back(static_cast<char>((c.h >> 8) & 0xFF));
  for (int y = 0; y < c.h; ++y) {
    std::string row(static_cast<size_t>(bpr), '\0');
    for (int x = 0; x < c.w; ++x)
      if (c.at(x, y)) row[static_cast<size_t>(x / 8)] = static_cast<char>(row[static_cast<size_t>(x / 8)] | (0x80 >> (x % 8)));
    for (int plane = 0; plane < 4; ++plane) out += row;  // colour 15: all planes
  }
  return out;
}

bool Write(const std::string& path, const std::string& bytes) {
  if (hs::WriteRemadeFile(path, bytes)) return true;
  std::fprintf(stderr, "glyphgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: glyphgen <font folder> <output folder> <AS1.DAT>\n");
    return 2;
  }
  const std::string out = argv[2];
  try {
    Fonts fonts(argv[1]);
    for (char32_t cp : {0x2609u, 0x263Du, 0x260Au, 0x2648u, 0x2653u, 0x260Cu, 0x25A1u})
      if (!fonts.Has(cp)) throw std::runtime_error("the font lacks the astrological symbols");
    bool ok = true;
    for (int size = 12; size <= 32; size += 2) {
      const std::string code = std::to_string(size);
      for (int n = 1; n <= 12; ++n) {
        const Canvas c = Symbol(fonts, std::u32string(1, static_cast<char32_t>(0x2648 + n - 1)), size, false);
        ok &= Write(out + "/ZGL" + code + "-" + std::to_string(n) + ".DAT", PlanarImageBytes(c));
      }
      hs::LineWriter sz;
      sz.Number(size).Number(size);
      ok &= static_cast<bool>(hs::WriteRemadeFile(out + "/ZGL" + code + "-SZ.DAT", sz.Content()));
      for (int k = 1; k <= 14; ++k) {
        const Canvas p = Symbol(fonts, kPointSymbols[k], size, IsLetters(kPointSymbols[k]));
        ok &= Write(out + "/PGL" + code + "-" + std::to_string(k) + ".DAT", PlanarImageBytes(p));
        const Canvas a = Symbol(fonts, kAspectSymbols[k], size, IsLetters(kAspectSymbols[k]));
        ok &= Write(out + "/AGL" + code + "-" + std::to_string(k) + ".DAT", PlanarImageBytes(a));
      }
    }
    ok &= glyphgen::WritePictures(fonts, argv[3], out);
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glyphgen: %s\n", e.what());
    return 1;
  }
}
