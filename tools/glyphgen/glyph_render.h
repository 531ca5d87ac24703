// Rendering helpers of the glyph generator: an ink canvas, the DejaVu
// fonts through FreeType, and supersampled strokes for the symbols the
// fonts lack. Used by the glyph files and the interpretation pictures.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphgen {

// A square ink canvas: true = ink.
struct Canvas {
  int w = 0, h = 0;
  std::vector<uint8_t> ink;
  Canvas(int width, int height) : w(width), h(height), ink(static_cast<size_t>(width * height), 0) {}
  uint8_t& at(int x, int y) { return ink[static_cast<size_t>(y * w + x)]; }
  uint8_t at(int x, int y) const { return ink[static_cast<size_t>(y * w + x)]; }
  bool Empty() const { return std::none_of(ink.begin(), ink.end(), [](uint8_t v) { return v != 0; }); }
};

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive ink bounds
  int W() const { return x1 - x0 + 1; }
  int H() const { return y1 - y0 + 1; }
};

inline Box InkBox(const Canvas& c) {
  Box b{c.w, c.h, -1, -1};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.at(x, y)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// Copies the ink of src into a cell of w x h, centred.
inline Canvas CentreInCell(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  const Box b = InkBox(src);
  if (b.x1 < b.x0) return out;
  const int ox = (w - b.W()) / 2 - b.x0;
  const int oy = (h - b.H()) / 2 - b.y0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      const int tx = x + ox, ty = y + oy;
      if (src.at(x, y) && tx >= 0 && ty >= 0 && tx < w && ty < h) out.at(tx, ty) = 1;
    }
  return out;
}

class Fonts {
 public:
  explicit Fonts(const std::string& dir) {
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType could not start");
    // Regular for the large sizes, bold where thin strokes would break up.
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      FT_Face f = nullptr;
      const std::string path = dir + "/" + name;
      if (FT_New_Face(lib_, path.c_str(), 0, &f)) throw std::runtime_error("Font not found: " + path);
      faces_.push_back(f);
    }
  }
  ~Fonts() {
    for (FT_Face f : faces_) FT_Done_Face(f);
    FT_Done_FreeType(lib_);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool Has(char32_t cp) const { return FT_Get_Char_Index(faces_[0], cp) != 0; }

  // Renders text (one line, code points) at pixel size px into a canvas
  // large enough for it; bold picks the bold face.
  Canvas Render(const std::u32string& text, int px, bool bold) const {
    FT_Face f = faces_[bold ? 1 : 0];
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
    const int W = px * static_cast<int>(text.size() + 1) + 8, H = px * 2 + 8;
    Canvas c(W, H);
    int penX = 4;
    const int baseline = px + 4;
    for (char32_t cp : text) {
      if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
      const FT_GlyphSlot g = f->glyph;
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned col = 0; col < bm.width; ++col) {
          const uint8_t* row = bm.buffer + static_cast<long>(r) * bm.pitch;
          const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[col / 8] & (0x80 >> (col % 8))) != 0
                                                              : row[col] >= 128;
          const int x = penX + g->bitmap_left + static_cast<int>(col);
          const int y = baseline - g->bitmap_top + static_cast<int>(r);
          if (on && x >= 0 && y >= 0 && x < W && y < H) c.at(x, y) = 1;
        }
      penX += static_cast<int>(g->advance.x >> 6);
    }
    return c;
  }

  // The largest rendering of text whose ink fits maxW x maxH.
  Canvas Fit(const std::u32string& text, int maxW, int maxH, bool bold) const {
    for (int px = maxH * 2; px >= 4; --px) {
      Canvas c = Render(text, px, bold);
      const Box b = InkBox(c);
      if (b.x1 >= b.x0 && b.W() <= maxW && b.H() <= maxH) return c;
    }
    return Canvas(1, 1);
  }

 private:
  FT_Library lib_ = nullptr;
  std::vector<FT_Face> faces_;
};

// Supersampled strokes in pixel coordinates, resolved into a mask.
class Pen {
 public:
  Pen(int w, int h) : w_(w), h_(h), grid_(w * kSub, h * kSub) {}
  void Line(double x1, double y1, double x2, double y2, double width) {
    const double r = width * kSub / 2.0;
    const double ax = x1 * kSub, ay = y1 * kSub, bx = x2 * kSub, by = y2 * kSub;
    const double dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-9);
    Scan(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
         [&](double px, double py) {
           const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
           const double qx = ax + t * dx - px, qy = ay + t * dy - py;
           return qx * qx + qy * qy <= r * r;
         });
  }
  void Ring(double cx, double cy, double radius, double width) {
    const double ro = (radius + width / 2) * kSub, ri = std::max(0.0, radius - width / 2) * kSub;
    const double x = cx * kSub, y = cy * kSub;
    Scan(x - ro, y - ro, x + ro, y + ro, [&](double px, double py) {
      const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
      return d2 <= ro * ro && d2 >= ri * ri;
    });
  }
  void Disc(double cx, double cy, double radius) { Ring(cx, cy, radius / 2, radius); }
  // An arc from angle a to b (radians, counter-clockwise from the right).
  void Arc(double cx, double cy, double radius, double a, double b, double width) {
    const int steps = 48;
    for (int i = 0; i < steps; ++i) {
      const double t1 = a + (b - a) * i / steps, t2 = a + (b - a) * (i + 1) / steps;
      Line(cx + radius * std::cos(t1), cy - radius * std::sin(t1), cx + radius * std::cos(t2),
           cy - radius * std::sin(t2), width);
    }
  }
  // Down to pixels: a pixel is ink when at least 6 of its 16 samples are.
  Canvas Result() const {
    Canvas c(w_, h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int n = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) n += grid_.at(x * kSub + sx, y * kSub + sy);
        c.at(x, y) = n >= 6 ? 1 : 0;
      }
    return c;
  }

 private:
  template <class Inside>
  void Scan(double x0, double y0, double x1, double y1, Inside inside) {
    const int gx0 = std::max(0, static_cast<int>(x0)), gy0 = std::max(0, static_cast<int>(y0));
    const int gx1 = std::min(grid_.w - 1, static_cast<int>(x1) + 1), gy1 = std::min(grid_.h - 1, static_cast<int>(y1) + 1);
    for (int y = gy0; y <= gy1; ++y)
      for (int x = gx0; x <= gx1; ++x)
        if (inside(x + 0.5, y + 0.5)) grid_.at(x, y) = 1;
  }
  static constexpr int kSub = 4;
  int w_, h_;
  Canvas grid_;
};

// Stroke drawing for the symbols the fonts lack, in cell units 0..1.
class Strokes {
 public:
  explicit Strokes(int size) : size_(size), pen_(size, size) {}
  // Width in cell pixels.
  void Line(double x1, double y1, double x2, double y2, double width) {
    pen_.Line(x1 * size_, y1 * size_, x2 * size_, y2 * size_, width);
  }
  Canvas Result() const { return pen_.Result(); }

 private:
  int size_;
  Pen pen_;
};

inline double StrokeWidth(int size) { return std::max(1.0, size / 9.0); }


inline Canvas Sextile(int size) {
  Strokes s(size);
  const double w = StrokeWidth(size);
  for (int k = 0; k < 3; ++k) {
    const double a = k * 3.14159265358979 / 3 + 3.14159265358979 / 2;
    s.Line(0.5 - 0.42 * std::cos(a), 0.5 - 0.42 * std::sin(a), 0.5 + 0.42 * std::cos(a),
           0.5 + 0.42 * std::sin(a), w);
  }
  return s.Result();
}

inline Canvas Sesquiquadrate(int size) {
  Strokes s(size);
  const double w = StrokeWidth(size);
  // A square with a stroke leaving its upper right corner.
  const double a = 0.12, b = 0.62;
  s.Line(a, 0.88 - (b - a), a, 0.88, w);
  s.Line(a, 0.88, b, 0.88, w);
  s.Line(b, 0.88, b, 0.88 - (b - a), w);
  s.Line(b, 0.88 - (b - a), a, 0.88 - (b - a), w);
  s.Line(b, 0.88 - (b - a), 0.9, 0.1, w);
  return s.Result();
}

// The symbol of each chart point (1..14) and aspect kind (1..14). Letters
// stand for the points without a planet sign and for the esoteric kinds.
inline const std::u32string kPointSymbols[15] = {U"",       U"\u2609", U"\u263D", U"\u263F", U"\u2640",
                                          U"\u2642", U"\u2643", U"\u2644", U"\u2645", U"\u2646",
                                          U"\u2647", U"\u260A", U"AC",     U"MC",     U"Vx"};
inline const std::u32string kAspectSymbols[15] = {U"",   U"\u260C", U"\u22BB", U"sQ",     U"\u2220",
                                           U"S",  U"*",      U"Q",      U"\u25A1", U"bS",
                                           U"\u25B3", U"#",  U"bQ",     U"\u22BC", U"\u260D"};

inline Canvas Symbol(const Fonts& fonts, const std::u32string& text, int size, bool isText) {
  if (text == U"*") return Sextile(size);
  if (text == U"#") return Sesquiquadrate(size);
  // Small cells take the bold face so that no stroke vanishes; letter signs
  // are bold at every size so that they match the weight of the symbols.
  const bool bold = isText || size <= 18;
  const int inset = size >= 16 ? 1 : 0;
  const int maxW = size - inset, maxH = isText ? size * 3 / 4 : size - inset;
  return CentreInCell(fonts.Fit(text, maxW, maxH, bold), size, size);
}

inline bool IsLetters(const std::u32string& t) {
  return std::all_of(t.begin(), t.end(), [](char32_t c) { return c < 0x80 && c != U'*' && c != U'#'; });
}


// The pictures the HTML interpretation names, as GIF files (pictures.cpp).
bool WritePictures(const Fonts& fonts, const std::string& as1Path, const std::string& out);

}  // namespace glyphgen
