// The pictures of the HTML interpretation (and the small point and sign
// pictures of the report lines) as GIF files: symbols from the DejaVu fonts
// and figures drawn with supersampled strokes, coloured ink on a white
// ground that is marked transparent, so they sit cleanly on a white page or
// a tinted box.
//
// The names come from the interpretation's own picture rules
// (InterpretationPictures, EntryPictures) over the AS1.DAT tables, so every
// picture the interpretation can name is drawn.
#include <gif_lib.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>

#include "analysis.h"
#include "glyph_render.h"
#include "interp.h"
#include "interp_internal.h"
#include "tables.h"
#include "textio.h"

namespace glyphgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Palette: 0 the white ground (transparent), then the inks.
enum Ink : uint8_t { kWhite, kText, kFire, kEarth, kAir, kWater, kPlanet, kBlue, kGreen, kPurple, kGrey, kRing, kGold };
constexpr std::array<std::array<uint8_t, 3>, 16> kPalette = {{
    {255, 255, 255}, {40, 40, 40},   {204, 51, 51},  {51, 136, 51},  {176, 136, 0}, {51, 102, 204},
    {34, 51, 136},   {85, 85, 204},  {0, 170, 51},   {187, 102, 187}, {136, 136, 136}, {200, 200, 210},
    {214, 160, 20},  {0, 0, 0},      {0, 0, 0},      {0, 0, 0}}};

// Element of sign s (1..12): fire, earth, air, water.
Ink SignInk(int s) {
  static constexpr Ink kByElement[4] = {kFire, kEarth, kAir, kWater};
  return kByElement[(s - 1) % 4];
}
// The fixed aspect colours of the report by kind.
Ink AspectInk(int kind) {
  static constexpr Ink kByKind[15] = {kBlue, kBlue, kGreen, kPurple, kBlue, kPurple, kGreen, kPurple,
                                      kBlue, kPurple, kGreen, kBlue, kPurple, kGrey, kBlue};
  return kind >= 1 && kind <= 14 ? kByKind[kind] : kBlue;
}

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), kWhite) {}
  int W() const { return w_; }
  int H() const { return h_; }
  // Ink of mask, its top left corner at (x, y).
  void Put(const Canvas& mask, int x, int y, Ink ink) {
    for (int yy = 0; yy < mask.h; ++yy)
      for (int xx = 0; xx < mask.w; ++xx)
        if (mask.at(xx, yy) && x + xx >= 0 && y + yy >= 0 && x + xx < w_ && y + yy < h_)
          px_[static_cast<size_t>((y + yy) * w_ + x + xx)] = ink;
  }
  // The ink of a symbol or text fitted into the box (x, y, w, h), centred.
  void Text(const Fonts& fonts, const std::u32string& text, int x, int y, int w, int h, Ink ink, bool bold) {
    Put(CentreInCell(fonts.Fit(text, w, h, bold), w, h), x, y, ink);
  }
  std::string Gif() const;

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

int AppendBytes(GifFileType* gif, const GifByteType* bytes, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  return n;
}

std::string Picture::Gif() const {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
  if (gif == nullptr) return {};
  GifColorType colours[16];
  for (size_t i = 0; i < 16; ++i) colours[i] = {kPalette[i][0], kPalette[i][1], kPalette[i][2]};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifSetGifVersion(gif, true);  // the transparent ground needs GIF89a
  bool ok = map != nullptr && EGifPutScreenDesc(gif, w_, h_, 4, kWhite, map) == GIF_OK;
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, kWhite};
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, w_, h_, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<size_t>(w_));
  for (int y = 0; ok && y < h_; ++y) {
    for (int x = 0; x < w_; ++x) row[static_cast<size_t>(x)] = px_[static_cast<size_t>(y * w_ + x)];
    ok = EGifPutLine(gif, row.data(), w_) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok ? out : std::string();
}

// A point on a circle: angle in degrees counter-clockwise from the left
// (the Ascendant side, as charts are drawn).
struct Xy {
  double x, y;
};
Xy OnCircle(double cx, double cy, double r, double degrees) {
  const double a = (180.0 + degrees) * kPi / 180.0;
  return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

// ---------------------------------------------------------------- drawers

using Drawer = std::function<Picture(const Fonts&)>;

Picture SymbolPicture(const Fonts& fonts, const std::u32string& symbol, int size, Ink ink) {
  Picture p(size, size);
  if (symbol == U"*" || symbol == U"#") {
    p.Put(symbol == U"*" ? Sextile(size) : Sesquiquadrate(size), 0, 0, ink);
    return p;
  }
  const int inset = std::max(1, size / 10);
  p.Text(fonts, symbol, inset, inset, size - 2 * inset, size - 2 * inset, ink, IsLetters(symbol) || size <= 18);
  return p;
}
Picture SignPicture(const Fonts& fonts, int sign, int size) {
  return SymbolPicture(fonts, std::u32string(1, static_cast<char32_t>(0x2648 + sign - 1)), size, SignInk(sign));
}
Picture PointPicture(const Fonts& fonts, int point, int size) {
  return SymbolPicture(fonts, kPointSymbols[point], size, kPlanet);
}
Picture AspectPicture(const Fonts& fonts, int kind, int size) {
  return SymbolPicture(fonts, kAspectSymbols[kind], size, AspectInk(kind));
}
Picture HousePicture(const Fonts& fonts, int house) {
  Picture p(32, 32);
  Pen pen(32, 32);
  pen.Ring(16, 16, 14, 1.6);
  p.Put(pen.Result(), 0, 0, kGrey);
  std::u32string digits;
  for (char c : std::to_string(house)) digits.push_back(static_cast<char32_t>(c));
  p.Text(fonts, digits, 8, 9, 16, 14, kText, true);
  return p;
}

// The ten planets of a chart shape as dots on a ring (degrees), with the
// handle planets marked by a line to the centre.
Picture ShapePicture(const std::vector<double>& planets, const std::vector<double>& handles) {
  constexpr int kSize = 64;
  Picture p(kSize, kSize);
  Pen ring(kSize, kSize), dots(kSize, kSize), lines(kSize, kSize);
  ring.Ring(32, 32, 26, 1.4);
  for (double d : handles) {
    const Xy a = OnCircle(32, 32, 26, d);
    lines.Line(32, 32, a.x, a.y, 1.4);
  }
  for (double d : planets) {
    const Xy a = OnCircle(32, 32, 26, d);
    dots.Disc(a.x, a.y, 3.2);
  }
  p.Put(ring.Result(), 0, 0, kRing);
  p.Put(lines.Result(), 0, 0, kGrey);
  p.Put(dots.Result(), 0, 0, kPlanet);
  return p;
}
std::vector<double> Spread(double from, double to, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(n == 1 ? from : from + (to - from) * i / (n - 1));
  return out;
}
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Picture ShapeOf(int code) {
  switch (code) {
    case 1:  // two opposed groups
      return ShapePicture(Join(Spread(10, 60, 5), Spread(190, 240, 5)), {});
    case 2: case 3: case 4:  // nine within 140 degrees, a handle opposite
      return ShapePicture(Join(Spread(200, 340, 9), {90}), {90});
    case 5:  // the handle off one end
      return ShapePicture(Join(Spread(220, 350, 9), {100}), {100});
    case 6: case 7: case 8:  // a half circle and a handle
      return ShapePicture(Join(Spread(185, 355, 9), {90}), {90});
    case 9: case 11:  // irregular groups
      return ShapePicture({10, 22, 30, 120, 132, 150, 230, 242, 256, 300}, {});
    case 10:  // two thirds, evenly
      return ShapePicture(Spread(60, 300, 10), {});
    case 12:  // one half
      return ShapePicture(Spread(180, 360, 10), {});
    case 13:  // about a third
      return ShapePicture(Spread(200, 320, 10), {});
    case 14:  // a quarter
      return ShapePicture(Spread(230, 310, 10), {});
    default:  // uneven
      return ShapePicture({5, 15, 70, 95, 100, 180, 200, 250, 262, 330}, {});
  }
}

// An element triangle: up for fire and air, down for earth and water, with
// a bar for earth and air.
void ElementTriangle(Pen& pen, double cx, double cy, double r, int element) {
  const bool up = element == 1 || element == 3;
  const double s = up ? 1 : -1;
  const Xy top{cx, cy - s * r}, left{cx - r * 0.9, cy + s * r * 0.6}, right{cx + r * 0.9, cy + s * r * 0.6};
  const double w = std::max(1.4, r / 7);
  pen.Line(top.x, top.y, left.x, left.y, w);
  pen.Line(left.x, left.y, right.x, right.y, w);
  pen.Line(right.x, right.y, top.x, top.y, w);
  if (element == 2 || element == 3) pen.Line(cx - r * 0.75, cy - s * r * 0.05, cx + r * 0.75, cy - s * r * 0.05, w);
}
constexpr Ink kElementInk[5] = {kText, kFire, kEarth, kAir, kWater};
Picture ElementPicture(int element) {  // 0 = the four together
  Picture p(64, 64);
  for (int e = 1; e <= 4; ++e) {
    if (element != 0 && e != element) continue;
    Pen pen(64, 64);
    if (element == 0) ElementTriangle(pen, 16 + 32 * ((e - 1) % 2), 16 + 32 * ((e - 1) / 2), 12, e);
    else ElementTriangle(pen, 32, 34, 26, e);
    p.Put(pen.Result(), 0, 0, kElementInk[e]);
  }
  return p;
}
// Cardinal: an arrow; fixed: a square; mutable: a wave.
void QualitySign(Pen& pen, double cx, double cy, double r, int quality) {
  const double w = std::max(1.4, r / 7);
  if (quality == 1) {
    pen.Line(cx - r, cy, cx + r, cy, w);
    pen.Line(cx + r, cy, cx + r * 0.35, cy - r * 0.6, w);
    pen.Line(cx + r, cy, cx + r * 0.35, cy + r * 0.6, w);
  } else if (quality == 2) {
    pen.Line(cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy - r * 0.8, w);
    pen.Line(cx + r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8, w);
    pen.Line(cx + r * 0.8, cy + r * 0.8, cx - r * 0.8, cy + r * 0.8, w);
    pen.Line(cx - r * 0.8, cy + r * 0.8, cx - r * 0.8, cy - r * 0.8, w);
  } else {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
      const double t1 = -1 + 2.0 * i / steps, t2 = -1 + 2.0 * (i + 1) / steps;
      pen.Line(cx + r * t1, cy - r * 0.45 * std::sin(t1 * 2 * kPi), cx + r * t2, cy - r * 0.45 * std::sin(t2 * 2 * kPi), w);
    }
  }
}
constexpr Ink kQualityInk[4] = {kText, kFire, kWater, kEarth};
Picture QualityPicture(int quality) {  // 0 = the three together
  Picture p(64, 64);
  for (int q = 1; q <= 3; ++q) {
    if (quality != 0 && q != quality) continue;
    Pen pen(64, 64);
    if (quality == 0) QualitySign(pen, 32, 12 + 20 * (q - 1), 9, q);
    else QualitySign(pen, 32, 32, 24, q);
    p.Put(pen.Result(), 0, 0, kQualityInk[q]);
  }
  return p;
}

// A pattern's points on a ring and the aspects of its kinds between them.
Picture PatternPicture(int pattern) {
  constexpr int kSize = 64;
  const hs::PatternInfo& info = hs::PatternTable(pattern);
  std::vector<double> at = {0};
  for (int e = 1; e <= info.angleCount; ++e) at.push_back(info.angle[static_cast<size_t>(e)]);
  // The figure is drawn with its reference point at the top.
  for (double& d : at) d = d - 90.0;
  Picture p(kSize, kSize);
  Pen ring(kSize, kSize), dots(kSize, kSize);
  ring.Ring(32, 32, 26, 1.2);
  p.Put(ring.Result(), 0, 0, kRing);
  static constexpr int kAngleOfKind[15] = {0, 0, 30, 36, 45, 51, 60, 72, 90, 103, 120, 135, 144, 150, 180};
  for (size_t i = 0; i < at.size(); ++i)
    for (size_t j = i + 1; j < at.size(); ++j) {
      double sep = std::fmod(std::fabs(at[i] - at[j]), 360.0);
      if (sep > 180) sep = 360 - sep;
      for (char letter : info.kinds) {
        const int kind = letter - 64;
        if (kind < 1 || kind > 14 || std::fabs(sep - kAngleOfKind[kind]) > 1.0) continue;
        Pen line(kSize, kSize);
        const Xy a = OnCircle(32, 32, 26, at[i]), b = OnCircle(32, 32, 26, at[j]);
        line.Line(a.x, a.y, b.x, b.y, 1.6);
        p.Put(line.Result(), 0, 0, AspectInk(kind));
      }
    }
  for (size_t i = 0; i < at.size(); ++i) {
    const Xy a = OnCircle(32, 32, 26, at[i]);
    dots.Disc(a.x, a.y, i == 0 && info.apex ? 4.0 : 3.0);
  }
  p.Put(dots.Result(), 0, 0, kPlanet);
  return p;
}

// ------------------------------------------------------- section pictures

Picture ZodiacWheel(const Fonts& fonts, int size, int firstSign, int signs) {
  Picture p(size, signs == 12 ? size : size / 2 + size / 8);
  const double c = size / 2.0, r = size * 0.36, glyph = size * 0.16;
  Pen ring(p.W(), p.H());
  if (signs == 12) {
    ring.Ring(c, c, size * 0.47, 1.4);
    ring.Ring(c, c, size * 0.25, 1.4);
  } else {
    ring.Arc(c, c, size * 0.47, 0, kPi, 1.4);
    ring.Arc(c, c, size * 0.25, 0, kPi, 1.4);
    ring.Line(c - size * 0.47, c, c + size * 0.47, c, 1.4);
  }
  for (int k = 0; k <= signs; ++k) {
    const double a = kPi * (signs == 12 ? k * 30.0 : k * 30.0) / 180.0;
    if (signs != 12 && k == signs) break;
    ring.Line(c + size * 0.25 * std::cos(a), c - size * 0.25 * std::sin(a), c + size * 0.47 * std::cos(a),
              c - size * 0.47 * std::sin(a), 1.2);
  }
  p.Put(ring.Result(), 0, 0, kRing);
  for (int k = 0; k < signs; ++k) {
    const int sign = (firstSign - 1 + k) % 12 + 1;
    // Aries at the left, the signs following counter-clockwise; the half
    // wheel shows the first six above its horizon, left to right.
    const double degrees = signs == 12 ? 180.0 + 15.0 + 30.0 * k : 180.0 - 15.0 - 30.0 * k;
    const double a = kPi * degrees / 180.0;
    const double x = c + r * std::cos(a), y = c - r * std::sin(a);
    p.Text(fonts, std::u32string(1, static_cast<char32_t>(0x2648 + sign - 1)), static_cast<int>(x - glyph / 2),
           static_cast<int>(y - glyph / 2), static_cast<int>(glyph), static_cast<int>(glyph), SignInk(sign), size < 80);
  }
  return p;
}

Picture ChartTypeSection() {
  return ShapePicture(Join(Spread(185, 355, 9), {90}), {90});
}

// A row of n signs, 32 pixels apart, drawn by sign(pen, x, y, r, k).
template <class Sign>
Picture SignRow(int n, double r, const Ink* inks, Sign sign) {
  Picture p(32 * n, 40);
  for (int k = 1; k <= n; ++k) {
    Pen pen(p.W(), p.H());
    sign(pen, 16 + 32 * (k - 1), 20, r, k);
    p.Put(pen.Result(), 0, 0, inks[k]);
  }
  return p;
}
Picture ElementsSection() { return SignRow(4, 12, kElementInk, ElementTriangle); }
Picture QualitiesSection() { return SignRow(3, 11, kQualityInk, QualitySign); }

// The horizon with the Sun rising over it.
Picture AscendSection() {
  Picture p(96, 56);
  Pen horizon(96, 56), sun(96, 56), rays(96, 56);
  horizon.Line(4, 40, 92, 40, 2.0);
  sun.Arc(48, 40, 16, 0, kPi, 2.2);
  for (int k = 1; k <= 5; ++k) {
    const double a = kPi * k / 6;
    rays.Line(48 + 21 * std::cos(a), 40 - 21 * std::sin(a), 48 + 28 * std::cos(a), 40 - 28 * std::sin(a), 1.8);
  }
  p.Put(horizon.Result(), 0, 0, kText);
  p.Put(sun.Result(), 0, 0, kGold);
  p.Put(rays.Result(), 0, 0, kGold);
  return p;
}

// "AC" with an arrow rising from the horizon.
Picture RisingSection(const Fonts& fonts) {
  Picture p(56, 56);
  Pen pen(56, 56);
  pen.Line(6, 44, 50, 44, 2.0);
  pen.Line(40, 40, 40, 10, 2.0);
  pen.Line(40, 10, 34, 18, 2.0);
  pen.Line(40, 10, 46, 18, 2.0);
  p.Put(pen.Result(), 0, 0, kText);
  p.Text(fonts, U"AC", 4, 18, 28, 20, kFire, true);
  return p;
}

// The twelve houses: a wheel with its spokes and the angles stressed.
Picture HousesSection(const Fonts& fonts) {
  Picture p(96, 96);
  Pen thin(96, 96), axes(96, 96);
  thin.Ring(48, 48, 44, 1.4);
  thin.Ring(48, 48, 20, 1.4);
  for (int k = 0; k < 12; ++k) {
    const double a = kPi * k / 6;
    (k % 3 == 0 ? axes : thin).Line(48 + 20 * std::cos(a), 48 - 20 * std::sin(a), 48 + 44 * std::cos(a),
                                    48 - 44 * std::sin(a), k % 3 == 0 ? 2.2 : 1.2);
  }
  p.Put(thin.Result(), 0, 0, kRing);
  p.Put(axes.Result(), 0, 0, kGrey);
  for (int h = 1; h <= 12; ++h) {
    // House 1 below the Ascendant at the left, counting counter-clockwise.
    const double a = kPi * (180.0 + 15.0 + 30.0 * (h - 1)) / 180.0;
    std::u32string digits;
    for (char c : std::to_string(h)) digits.push_back(static_cast<char32_t>(c));
    p.Text(fonts, digits, static_cast<int>(48 + 32 * std::cos(a) - 6), static_cast<int>(48 - 32 * std::sin(a) + 1 - 6),
           12, 10, kText, true);
  }
  p.Text(fonts, kPointSymbols[1], 38, 38, 20, 20, kPlanet, false);
  return p;
}

// A wheel with a trine, a square and an opposition drawn across it.
Picture AspectsSection() {
  Picture p(80, 80);
  Pen ring(80, 80);
  ring.Ring(40, 40, 36, 1.4);
  p.Put(ring.Result(), 0, 0, kRing);
  const struct {
    double a, b;
    int kind;
  } lines[] = {{0, 120, 10}, {120, 240, 10}, {240, 360, 10}, {30, 210, 14}, {60, 150, 8}};
  for (const auto& l : lines) {
    Pen pen(80, 80);
    const Xy a = OnCircle(40, 40, 36, l.a), b = OnCircle(40, 40, 36, l.b);
    pen.Line(a.x, a.y, b.x, b.y, 1.8);
    p.Put(pen.Result(), 0, 0, AspectInk(l.kind));
  }
  return p;
}

// A grand trine and a T-square in one wheel.
Picture PatternsSection() {
  Picture p(80, 80);
  Pen ring(80, 80), dots(80, 80);
  ring.Ring(40, 40, 36, 1.4);
  p.Put(ring.Result(), 0, 0, kRing);
  const double trine[] = {90, 210, 330}, square[] = {0, 180, 270};
  for (int k = 0; k < 3; ++k) {
    Pen t(80, 80), s(80, 80);
    const Xy a = OnCircle(40, 40, 36, trine[k]), b = OnCircle(40, 40, 36, trine[(k + 1) % 3]);
    t.Line(a.x, a.y, b.x, b.y, 1.8);
    p.Put(t.Result(), 0, 0, AspectInk(10));
    const Xy c = OnCircle(40, 40, 36, square[k]), d = OnCircle(40, 40, 36, square[(k + 1) % 3]);
    s.Line(c.x, c.y, d.x, d.y, 1.8);
    p.Put(s.Result(), 0, 0, AspectInk(8));
  }
  for (double d : {90.0, 210.0, 330.0, 0.0, 180.0, 270.0}) {
    const Xy a = OnCircle(40, 40, 36, d);
    dots.Disc(a.x, a.y, 3.4);
  }
  p.Put(dots.Result(), 0, 0, kPlanet);
  return p;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool WritePictures(const Fonts& fonts, const std::string& as1Path, const std::string& out) {
  hs::SharedTables t;
  hs::LoadAs1(as1Path, t);
  hs::LoadPatternNames(as1Path, t);
  std::map<std::string, Drawer> drawers;
  auto add = [&](const std::string& name, Drawer d) { drawers.emplace(name, std::move(d)); };
  auto pictures = [&](int section, const std::string& code) { return hs::interp::EntryPictures(section, code); };
  auto point = [&](int p) { return t.PointNames[static_cast<size_t>(p)].substr(0, 2); };

  // Section pictures, by the names of the section table.
  const std::map<std::string, Drawer> sections = {
      {"zw-colr2.gif", [](const Fonts& f) { return ZodiacWheel(f, 96, 1, 12); }},
      {"chtype3.gif", [](const Fonts&) { return ChartTypeSection(); }},
      {"elem.gif", [](const Fonts&) { return ElementsSection(); }},
      {"qual.gif", [](const Fonts&) { return QualitiesSection(); }},
      {"ascend.gif", [](const Fonts&) { return AscendSection(); }},
      {"rising.gif", [](const Fonts& f) { return RisingSection(f); }},
      {"halfzod.gif", [](const Fonts& f) { return ZodiacWheel(f, 112, 1, 6); }},
      {"pla-hous.gif", [](const Fonts& f) { return HousesSection(f); }},
      {"aspects.gif", [](const Fonts&) { return AspectsSection(); }},
      {"pattern.gif", [](const Fonts&) { return PatternsSection(); }},
  };
  for (const auto& s : hs::interp::AllSections())
    for (std::string_view name : s.pictures)
      if (!name.empty() && sections.count(std::string(name))) add(std::string(name), sections.at(std::string(name)));

  // Entry pictures, drawn for the code that names them.
  for (int c = 1; c <= hs::kShapeCodes; ++c)
    add(pictures(2, hs::Trim(hs::ChartShapeName(c)))[0], [c](const Fonts&) { return ShapeOf(c); });
  add(pictures(3, "BA")[0], [](const Fonts&) { return ElementPicture(0); });
  add(pictures(4, "BA")[0], [](const Fonts&) { return QualityPicture(0); });
  for (int e = 1; e <= 4; ++e)
    add(pictures(3, std::string("FI EA AI WA").substr(static_cast<size_t>(3 * e - 3), 2) + "-EM")[0],
        [e](const Fonts&) { return ElementPicture(e); });
  for (int q = 1; q <= 3; ++q)
    add(pictures(4, std::string("CA FI MU").substr(static_cast<size_t>(3 * q - 3), 2) + "-EM")[0],
        [q](const Fonts&) { return QualityPicture(q); });
  for (int s = 1; s <= hs::kSignCount; ++s) {
    const auto asc = pictures(22, t.SignNames[static_cast<size_t>(s)]);
    add(asc[0], [s](const Fonts& f) { return SignPicture(f, s, 32); });
    add(asc[1], [](const Fonts& f) { return PointPicture(f, 12, 32); });
    add(pictures(23, point(1) + " " + hs::SignCode(s))[1], [s](const Fonts& f) { return SignPicture(f, s, 32); });
  }
  for (int p = 1; p <= 13; ++p)
    add(pictures(23, point(p) + " AR")[0], [p](const Fonts& f) { return PointPicture(f, p, 32); });
  for (int h = 1; h <= 12; ++h)
    add(pictures(25, point(1) + " " + hs::PadLeft(std::to_string(h), 2))[1],
        [h](const Fonts& f) { return HousePicture(f, h); });
  for (int k = 1; k <= hs::kAspectKinds; ++k)
    add(pictures(26, t.PointNames[1] + " " + t.AspectMenuNames[static_cast<size_t>(k)] + " " + t.PointNames[2])[1],
        [k](const Fonts& f) { return AspectPicture(f, k, 32); });
  for (int q = 1; q <= hs::kPatternCount; ++q)
    add(pictures(28, t.PatternNames[static_cast<size_t>(q)])[0], [q](const Fonts&) { return PatternPicture(q); });
  // The small point and sign pictures of the report's position and aspect
  // lines: "p" / "z" + the two-letter code + "1.gif".
  for (int p = 1; p <= hs::kPointCount; ++p)
    add(Lower("P" + hs::PointCode(p) + "1.gif"), [p](const Fonts& f) { return PointPicture(f, p, 16); });
  for (int s = 1; s <= hs::kSignCount; ++s)
    add(Lower("Z" + hs::SignCode(s) + "1.gif"), [s](const Fonts& f) { return SignPicture(f, s, 16); });

  bool ok = true;
  for (const std::string& name : hs::InterpretationPictures(t))
    if (!drawers.count(name)) {
      std::fprintf(stderr, "glyphgen: no drawing for %s\n", name.c_str());
      ok = false;
    }
  for (const auto& [name, draw] : drawers) {
    const std::string gif = draw(fonts).Gif();
    if (gif.empty() || !hs::WriteRemadeFile(out + "/" + name, gif)) {
      std::fprintf(stderr, "glyphgen: cannot write %s\n", name.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace glyphgen
