// The drawing shared by both backends: every pixel operation works on the
// frame of palette indices; the backends only show it and read the input.
#include "screen_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

namespace hs {

namespace {

// A cell is 8 pixels wide so that one glyph row fills exactly one 64-bit word, which the fast path
// of DrawGlyph depends on.
constexpr int kCellW = 8;
constexpr int kCellH = 16;

// The standard 16-colour defaults of the display adapter, levels 0..63.
constexpr std::array<std::array<uint8_t, 3>, 16> kDefaultPalette = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

inline bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
// Levels are clamped while colours wrap: a level of 70 becomes 63, but colour 17 becomes 1.
inline uint8_t Level(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 63)); }
inline uint8_t Colour(int c) { return static_cast<uint8_t>(c & 15); }

// The text row that a text drawn with its top at pixel row y is recorded
// in: the nearest cell row.
inline int RowOfY(int y) { return y < 0 ? 0 : (y + kCellH / 2) / kCellH + 1; }

}  // namespace

// The sizes set here are the ones that all index arithmetic below assumes; PutSnapshot refuses a
// snapshot that would change them.
ScreenLayer::ScreenLayer()
    : frame_(static_cast<size_t>(kScreenWidth * kScreenHeight), 0),
      palette_(kDefaultPalette),
      cells_(static_cast<size_t>(kTextRows * kTextCols)) {}

// ------------------------------------------------------------ text in cells

void ScreenLayer::SetTextColour(int fg) { textColour_ = fg & 15; }

void ScreenLayer::PutText(int row, int col, std::string_view text) {
  // Like the display's text output: cells wrap to the next row after
  // column 80; nothing is written below row 30.
  int r = row, c = col;
  for (unsigned char ch : text) {
    // The wrap is tested before a character is drawn, not after the one before it. Text that ends
    // in column 80 therefore leaves cursorCol_ at 81 with the row unchanged.
    if (c > kTextCols) {
      c = 1;
      ++r;
    }
    if (r < 1 || r > kTextRows) break;
    // Columns left of the screen are skipped but still counted: text started at column -1 shows
    // its third character in column 1.
    if (c >= 1) {
      const int y = kCellH * (r - 1);
      DrawGlyph(kCellW * (c - 1), y, ch, textColour_, 0);
      RecordCell(y, c, ch, textColour_, 0);
    }
    ++c;
  }
  cursorRow_ = r;
  cursorCol_ = c;
}

// The text record is reset together with the pixels so that ScreenText agrees with the frame. The
// palette and the text colour stay as they were.
void ScreenLayer::ClearScreen() {
  ++changes_;
  std::fill(frame_.begin(), frame_.end(), 0);
  std::fill(cells_.begin(), cells_.end(), TextCell{});
  cursorRow_ = cursorCol_ = 1;
}

// ------------------------------------------------------ text over graphics

void ScreenLayer::DrawText(int y, int col, std::string_view text, int colour) {
  // A background of -1 keeps the pixels between the strokes of each glyph.
  DrawTextOnBackground(y, col, text, colour & 15, -1);
}

// The text colour is in the low byte and the background in the next one: 0x0107 draws colour 7 on
// background 1. The background taken from here is never negative, so this form always paints the
// whole cell.
void ScreenLayer::DrawTextOnBackground(int y, int col, std::string_view text, int colours) {
  DrawTextOnBackground(y, col, text, colours & 255, (colours >> 8) & 255);
}

void ScreenLayer::DrawTextOnBackground(int y, int col, std::string_view text, int colour, int background) {
  int c = col;
  for (unsigned char ch : text) {
    // Nothing stops the text at the bottom edge; DrawGlyph cuts the pixels there and RecordCell
    // drops rows outside the table.
    if (c > kTextCols) {  // continues at column 1, one text line lower
      c = 1;
      y += kCellH;
    }
    DrawGlyph(kCellW * (c - 1), y, ch, colour & 15, background < 0 ? -1 : (background & 15));
    RecordCell(y, c, ch, colour & 15, background < 0 ? -1 : (background & 15));
    ++c;
  }
}

// A glyph that lies wholly on the screen is written a row at a time without checks; one that
// crosses an edge goes pixel by pixel through PutPixel, which drops what is outside. Both routes
// must give the same pixels. Only the frame is written, so callers record the character themselves
// with RecordCell.
void ScreenLayer::DrawGlyph(int x, int y, uint8_t ch, int colour, int background) {
  ++changes_;
  const auto& glyph = CharacterSet()[ch];
  const uint8_t fg = Colour(colour);
  if (x >= 0 && y >= 0 && x + kCellW <= kScreenWidth && y + kCellH <= kScreenHeight) {
    // A glyph row of 8 pixels is written as one 8-byte word: its bits
    // spread to a byte mask, the colours repeated in every byte.
    static const std::array<uint64_t, 256> kRowMask = [] {
      std::array<uint64_t, 256> m{};
      for (unsigned bits = 0; bits < 256; ++bits) {
        uint8_t bytes[kCellW];
        // The mask is built as bytes in memory order and then copied into the word, so the
        // leftmost pixel is at the lowest address whatever the byte order of the machine. Bits
        // 0x81 give 0xFF in the first and last byte and 0 between.
        for (int gx = 0; gx < kCellW; ++gx) bytes[gx] = (bits & (0x80u >> gx)) ? 0xFF : 0;
        std::memcpy(&m[bits], bytes, sizeof bytes);
      }
      return m;
    }();
    constexpr uint64_t kEveryByte = 0x0101010101010101ull;
    // The product repeats the colour in each byte: 5 becomes 0x0505050505050505. Colours are at
    // most 15, so no byte carries into the next.
    const uint64_t fgWord = fg * kEveryByte;
    uint8_t* row = &frame_[static_cast<size_t>(y * kScreenWidth + x)];
    if (background >= 0) {
      const uint64_t bgWord = Colour(background) * kEveryByte;
      for (int gy = 0; gy < kCellH; ++gy, row += kScreenWidth) {
        const uint64_t mask = kRowMask[glyph[static_cast<size_t>(gy)]];
        const uint64_t out = (fgWord & mask) | (bgWord & ~mask);
        std::memcpy(row, &out, sizeof out);
      }
    } else {
      for (int gy = 0; gy < kCellH; ++gy, row += kScreenWidth) {
        const unsigned bits = glyph[static_cast<size_t>(gy)];
        // An empty glyph row changes nothing when the background is kept, so the read and write
        // back are saved.
        if (!bits) continue;
        const uint64_t mask = kRowMask[bits];
        uint64_t out;
        // memcpy rather than a pointer cast, because x need not be a multiple of 8 and the word
        // may be unaligned.
        std::memcpy(&out, row, sizeof out);
        out = (fgWord & mask) | (out & ~mask);
        std::memcpy(row, &out, sizeof out);
      }
    }
    return;
  }
  for (int gy = 0; gy < kCellH; ++gy) {
    const unsigned bits = glyph[static_cast<size_t>(gy)];
    for (int gx = 0; gx < kCellW; ++gx) {
      if (bits & (0x80u >> gx))
        PutPixel(x + gx, y + gy, fg);
      else if (background >= 0)
        PutPixel(x + gx, y + gy, background);
    }
  }
}

void ScreenLayer::RecordCell(int y, int col, uint8_t ch, int fg, int bg) {
  // The text may lie between cell rows, so the nearest is taken: y 7 gives row 1, y 8 gives row 2.
  // A negative y gives row 0, and y 472 gives row 31; both are dropped by the next test.
  const int row = RowOfY(y);
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return;
  TextCell& cell = cells_[static_cast<size_t>((row - 1) * kTextCols + (col - 1))];
  cell.ch = ch;
  cell.fg = static_cast<uint8_t>(fg & 15);
  // The background is kept signed so that -1, text over graphics, stays distinct from colours
  // 0..15.
  cell.bg = static_cast<int16_t>(bg);
}

// ----------------------------------------------------------------- graphics

void ScreenLayer::PutPixel(int x, int y, int colour) {
  // The counter rises with the call, even when the pixel is off the screen or already has that
  // colour.
  ++changes_;
  if (OnScreen(x, y)) frame_[static_cast<size_t>(y * kScreenWidth + x)] = Colour(colour);
}

void ScreenLayer::PutPixels(int x, int y, const uint8_t* colours, int n) {
  ++changes_;
  if (y < 0 || y >= kScreenHeight) return;
  // The indices are cut, not x, so each colour keeps its place: x = -3 starts with colours[3] at
  // column 0, and x = 636 with n = 10 draws the first four.
  const int from = std::max(0, -x), to = std::min(n, kScreenWidth - x);
  uint8_t* row = &frame_[static_cast<size_t>(y * kScreenWidth)];
  for (int i = from; i < to; ++i) row[x + i] = Colour(colours[i]);
}

int ScreenLayer::GetPixel(int x, int y) const {
  // Points outside read as colour 0, which lets SaveRect take a rectangle that hangs over the
  // edge.
  return OnScreen(x, y) ? frame_[static_cast<size_t>(y * kScreenWidth + x)] : 0;
}

void ScreenLayer::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  ++changes_;
  const uint8_t c = Colour(colour);
  if (y1 == y2) {  // the common case of panels and menus
    if (y1 < 0 || y1 >= kScreenHeight) return;
    // The ends may come in either order. A line wholly beside the screen ends with a > b and draws
    // nothing: 700..800 gives a = 700, b = 639.
    int a = std::max(std::min(x1, x2), 0), b = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (a <= b) std::fill_n(&frame_[static_cast<size_t>(y1 * kScreenWidth + a)], b - a + 1, c);
    return;
  }
  // Bresenham, both end points included.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  // dy is kept negative, so err starts as the sum of both. From (0,0) to (4,2), dx = 4, dy = -2
  // and err = 2, and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  if (OnScreen(x1, y1) && OnScreen(x2, y2)) {
    // Every pixel of a line between two points on the screen is on it.
    uint8_t* p = &frame_[static_cast<size_t>(y1 * kScreenWidth + x1)];
    const int stepY = sy * kScreenWidth;
    for (;;) {
      *p = c;
      if (x == x2 && y == y2) break;
      // Both tests below use this one value, taken before err changes; a diagonal step is the case
      // where both pass.
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
        p += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
        p += stepY;
      }
    }
    return;
  }
  // The whole line is walked and PutPixel drops what is outside. Cutting the end points first
  // would change the slope and so the pixels that are seen.
  for (;;) {
    PutPixel(x, y, c);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The mask is w x h bytes, row by row, and any byte but 0 is ink; the caller must supply all of
// them. Pixels without ink keep their colour, and the text record is not touched.
void ScreenLayer::DrawInk(int x, int y, int w, int h, const uint8_t* ink, int colour) {
  ++changes_;
  if (w <= 0 || h <= 0) return;
  const uint8_t c = Colour(colour);
  // The part of the mask on the screen.
  const int ax = std::max(0, -x), bx = std::min(w, kScreenWidth - x);
  // With y = -2 and h = 5 the rows 2..4 of the mask are drawn, on screen rows 0..2.
  const int ay = std::max(0, -y), by = std::min(h, kScreenHeight - y);
  for (int my = ay; my < by; ++my) {
    const uint8_t* src = ink + static_cast<size_t>(my) * static_cast<size_t>(w);
    uint8_t* dst = &frame_[static_cast<size_t>((y + my) * kScreenWidth + x)];
    for (int mx = ax; mx < bx; ++mx)
      if (src[mx]) dst[mx] = c;
  }
}

// Both corners belong to the outline and may come in any order, since DrawLine accepts either
// direction.
void ScreenLayer::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x1, y2, x2, y2, colour);
  DrawLine(x1, y1, x1, y2, colour);
  DrawLine(x2, y1, x2, y2, colour);
}

void ScreenLayer::FillBox(int x1, int y1, int x2, int y2, int colour) {
  ++changes_;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int ax = std::max(x1, 0), bx = std::min(x2, kScreenWidth - 1);
  const int ay = std::max(y1, 0), by = std::min(y2, kScreenHeight - 1);
  // A box wholly off the screen must leave here, before its corner is used as an index.
  if (ax > bx || ay > by) return;
  const uint8_t c = Colour(colour);
  // Each row as a range of pointers: g++ expands a fill whose length it
  // knows to be short (here at most 640) into a string instruction that
  // is several times slower than the C library's for rows this long.
  uint8_t* first = &frame_[static_cast<size_t>(ay * kScreenWidth + ax)];
  uint8_t* last = first + (bx - ax + 1);
  for (int y = ay; y <= by; ++y, first += kScreenWidth, last += kScreenWidth) std::fill(first, last, c);
  // Text cells the box covers entirely no longer show their character.
  const int r1 = (ay + kCellH - 1) / kCellH + 1, r2 = (by + 1) / kCellH;
  // The bounds are rounded inwards to whole cells: pixels 4..23 cover columns 2..3 only. A box too
  // small for a whole cell gives c1 > c2, so the loop does nothing. As the box is already cut to
  // the screen, the cell indices stay in the table.
  const int c1 = (ax + kCellW - 1) / kCellW + 1, c2 = (bx + 1) / kCellW;
  for (int r = r1; r <= r2; ++r)
    for (int col = c1; col <= c2; ++col)
      cells_[static_cast<size_t>((r - 1) * kTextCols + (col - 1))] = TextCell{' ', 0, static_cast<int16_t>(c)};
}

void ScreenLayer::DrawCircle(int cx, int cy, int radius, int colour) {
  ++changes_;
  if (radius < 0) return;
  const uint8_t c = Colour(colour);
  // Two opposite corners of the enclosing square are enough: if both are on the screen, so is
  // everything between them.
  const bool inside = OnScreen(cx - radius, cy - radius) && OnScreen(cx + radius, cy + radius);
  // Midpoint circle, eight-way symmetric.
  int x = radius, y = 0, err = 1 - radius;
  // One eighth of the circle is walked and mirrored, until x falls below y. Radius 3 visits (3,0),
  // (3,1), (2,2); radius 0 draws just the centre.
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    if (inside) {
      // A circle whose square is on the screen needs no pixel checked.
      for (const auto& p : pts) frame_[static_cast<size_t>((cy + p[1]) * kScreenWidth + cx + p[0])] = c;
    } else {
      for (const auto& p : pts) PutPixel(cx + p[0], cy + p[1], c);
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void ScreenLayer::FloodFill(int x, int y, int colour, int border) {
  ++changes_;
  // Fills the 4-connected area around (x, y) that is bounded by pixels of
  // the border colour (pixels of other colours inside are painted over).
  if (!OnScreen(x, y)) return;
  const uint8_t b = Colour(border), c = Colour(colour);
  if (GetPixel(x, y) == b) return;
  // The frame alone cannot tell a painted pixel from one still to be painted, as the fill colour
  // usually differs from the border. Without this record the rows would keep pushing each other
  // for ever.
  std::vector<uint8_t> seen(frame_.size(), 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  // No bounds are checked here; callers must pass a point on the screen.
  auto open = [&](int px, int py) {
    const size_t i = static_cast<size_t>(py * kScreenWidth + px);
    return !seen[i] && frame_[i] != b;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // A point can be pushed from several rows and be filled by the time it is popped.
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < kScreenWidth - 1 && open(r + 1, sy)) ++r;
    for (int px = l; px <= r; ++px) {
      const size_t i = static_cast<size_t>(sy * kScreenWidth + px);
      seen[i] = 1;
      frame_[i] = c;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      // Only the first pixel of each open run is pushed, since the run is widened both ways when
      // popped. Open pixels at 3, 4, 5 and 8 push 3 and 8. This keeps the stack small.
      bool inRun = false;
      for (int px = l; px <= r; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) stack.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

void ScreenLayer::SetPalette(int attribute, int red, int green, int blue) {
  ++changes_;
  palette_[static_cast<size_t>(attribute & 15)] = {Level(red), Level(green), Level(blue)};
}

// Red is the lowest byte, then green, then blue: 0x002A15 sets red 21, green 42, blue 0. Bytes
// above 63 are clamped by SetPalette.
void ScreenLayer::SetPaletteValue(int attribute, long value) {
  SetPalette(attribute, static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
             static_cast<int>((value >> 16) & 0xFF));
}

std::array<uint8_t, 3> ScreenLayer::PaletteEntry(int attribute) const {
  return palette_[static_cast<size_t>(attribute & 15)];
}

// ---------------------------------------------------------- planar images

PlanarImage ScreenLayer::SaveRect(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const int bpr = (w + 7) / 8;
  // A header of four bytes, width and height with the low byte first, then for each row its four
  // planes of bpr bytes. A 10 x 2 rectangle has bpr 2 and takes 4 + 2 * 4 * 2 = 20 bytes.
  PlanarImage img(4 + static_cast<size_t>(h) * 4 * static_cast<size_t>(bpr), 0);
  img[0] = static_cast<uint8_t>(w & 0xFF);
  img[1] = static_cast<uint8_t>((w >> 8) & 0xFF);
  img[2] = static_cast<uint8_t>(h & 0xFF);
  img[3] = static_cast<uint8_t>((h >> 8) & 0xFF);
  size_t p = 4;
  for (int row = 0; row < h; ++row) {
    for (int plane = 0; plane < 4; ++plane, p += static_cast<size_t>(bpr)) {
      for (int col = 0; col < w; ++col) {
        if (GetPixel(x1 + col, y1 + row) & (1 << plane))
          img[p + static_cast<size_t>(col / 8)] |= static_cast<uint8_t>(0x80u >> (col % 8));
      }
    }
  }
  return img;
}

void ScreenLayer::RestoreRect(int x, int y, const PlanarImage& image, PutMode mode) {
  ++changes_;
  if (image.size() < 4) return;
  const int w = image[0] | (image[1] << 8), h = image[2] | (image[3] << 8);
  // A width of 0 makes this 0, hence the lower limit of 1 in the division below.
  const int bpr = (w + 7) / 8;
  // A short image draws the rows it holds.
  const int rows = std::min<long>(h, static_cast<long>((image.size() - 4) / (4 * static_cast<size_t>(std::max(bpr, 1)))));
  for (int row = 0; row < rows; ++row) {
    const size_t base = 4 + static_cast<size_t>(row) * 4 * static_cast<size_t>(bpr);
    const int py = y + row;
    // Skipped, not ended: rows above the screen can be followed by visible ones.
    if (py < 0 || py >= kScreenHeight) continue;
    for (int col = 0; col < w; ++col) {
      const int px = x + col;
      if (px < 0 || px >= kScreenWidth) continue;
      const uint8_t mask = static_cast<uint8_t>(0x80u >> (col % 8));
      uint8_t c = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (image[base + static_cast<size_t>(plane * bpr + col / 8)] & mask) c |= static_cast<uint8_t>(1 << plane);
      uint8_t& dst = frame_[static_cast<size_t>(py * kScreenWidth + px)];
      // Drawing the same image twice with Xor at the same place brings the old pixels back.
      dst = mode == PutMode::Xor ? static_cast<uint8_t>(dst ^ c) : c;
    }
  }
}

// The rows and planes are laid out as in SaveRect, but without the size header.
std::vector<uint8_t> ScreenLayer::ReadScreen() const {
  constexpr int bpl = kScreenWidth / 8;
  std::vector<uint8_t> out(static_cast<size_t>(kScreenHeight) * 4 * bpl, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* src = &frame_[static_cast<size_t>(y * kScreenWidth)];
    for (int plane = 0; plane < 4; ++plane) {
      uint8_t* dst = &out[static_cast<size_t>((y * 4 + plane) * bpl)];
      for (int x = 0; x < kScreenWidth; ++x)
        if (src[x] & (1 << plane)) dst[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return out;
}

// ------------------------------------------------------------------ stamps

namespace {

// A screen to record a Stamp on: its frame and cells start as values no
// drawing writes, so that what the drawing set stands out.
class ScratchScreen : public ScreenLayer {
 public:
  static constexpr uint8_t kUnset = 0x10;    // drawing writes colours 0..15
  static constexpr int16_t kUnsetCell = -2;  // backgrounds are -1 or 0..15
  // The frame is filled directly because the drawing calls would mask 0x10 down to colour 0.
  ScratchScreen() {
    std::fill(frame_.begin(), frame_.end(), kUnset);
    std::fill(cells_.begin(), cells_.end(), TextCell{' ', 0, kUnsetCell});
  }
  const std::vector<TextCell>& Cells() const { return cells_; }
  // Input and timing do nothing here, so a drawing that hides the mouse or waits can be recorded
  // without a display.
  std::string ReadKey() override { return ""; }
  int MouseReset() override { return 0; }
  void MouseShow() override {}
  void MouseHide() override {}
  MouseInfo MouseState() override { return {}; }
  void MouseMoveTo(int, int) override {}
  uint32_t Ticks() override { return 0; }
  void CapsLockOff() override {}
  void Idle() override {}
  double Seconds() override { return 0; }
  void Wait(double) override {}
};

}  // namespace

// The drawing is run on a scratch screen, and whatever no longer has the unset value is kept as
// runs of pixels and single cells. Pixels drawn in colour 0 count as drawn, so a ClearScreen
// inside makes the stamp cover the whole frame. Palette changes are not recorded.
Stamp Stamp::Record(const std::function<void(ScreenLayer&)>& draw) {
  ScratchScreen scratch;
  draw(scratch);
  Stamp st;
  const std::vector<uint8_t>& f = scratch.Frame();
  for (uint32_t y = 0; y < static_cast<uint32_t>(kScreenHeight); ++y) {
    const uint32_t row = y * kScreenWidth;
    for (uint32_t x = 0; x < static_cast<uint32_t>(kScreenWidth);) {
      if (f[row + x] == ScratchScreen::kUnset) {
        ++x;
        continue;
      }
      const uint32_t start = x;
      while (x < static_cast<uint32_t>(kScreenWidth) && f[row + x] != ScratchScreen::kUnset) ++x;
      // The offset into pixels_ is taken before the insert below, so it points at the run's first
      // pixel. Drawing columns 5..7 of the top row first gives a run at 5 of length 3 from 0; the
      // next run starts from 3. Runs end at the row's edge.
      st.runs_.push_back(Run{row + start, x - start, static_cast<uint32_t>(st.pixels_.size())});
      st.pixels_.insert(st.pixels_.end(), f.begin() + row + start, f.begin() + row + x);
    }
  }
  // Text over graphics has background -1, which differs from the unset -2, so it is kept too.
  const std::vector<TextCell>& cells = scratch.Cells();
  for (uint32_t i = 0; i < cells.size(); ++i)
    if (cells[i].bg != ScratchScreen::kUnsetCell) st.cells_.emplace_back(i, cells[i]);
  st.runs_.shrink_to_fit();
  st.pixels_.shrink_to_fit();
  return st;
}

size_t Stamp::Bytes() const {
  // Capacity is counted, not size, as that is the memory held; the Stamp object itself is not
  // included.
  return runs_.capacity() * sizeof(Run) + pixels_.capacity() + cells_.capacity() * sizeof(cells_[0]);
}

void ScreenLayer::PutStamp(const Stamp& stamp) {
  ++changes_;
  uint8_t* frame = frame_.data();
  const uint8_t* pixels = stamp.pixels_.data();
  // No clipping is needed, as the runs were recorded on a frame of the same size. Pixels between
  // the runs keep what was on the screen.
  for (const Stamp::Run& r : stamp.runs_) std::copy_n(pixels + r.from, r.length, frame + r.at);
  for (const auto& [i, cell] : stamp.cells_) cells_[i] = cell;
}

// ------------------------------------------------------------- text record

const TextCell& ScreenLayer::Cell(int row, int col) const {
  // Static, because the function returns a reference that must outlive the call.
  static const TextCell kOutside{};
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return kOutside;
  return cells_[static_cast<size_t>((row - 1) * kTextCols + (col - 1))];
}

std::string ScreenLayer::RowText(int row, int col, int len) const {
  std::string s;
  for (int c = col; c < col + len; ++c) s += static_cast<char>(Cell(row, c).ch);
  return s;
}

std::string ScreenLayer::ScreenText() const {
  std::string s;
  for (int r = 1; r <= kTextRows; ++r) {
    if (r > 1) s += '\n';
    s += RowText(r);
  }
  return s;
}

uint32_t TicksAtTimeOfDay(double secondsSinceMidnight) {
  double t = std::fmod(secondsSinceMidnight, 86400.0);
  // The test is written as a negation so that NaN, which fails every comparison, also gets here
  // and becomes 0. Of the others, -1 becomes 86399.
  if (!(t >= 0)) t = t < 0 ? t + 86400.0 : 0.0;  // before midnight, or not a number
  const double ticks = std::floor(t * kTicksPerSecond);
  // A tiny negative time plus 86400 can round to a full day; the limit keeps the result below
  // kTicksInADay.
  return ticks < kTicksInADay ? static_cast<uint32_t>(ticks) : kTicksInADay - 1;
}

std::unique_ptr<ScreenLayer> OpenScreen(const ScreenFactory& openScreen, std::ostream& err) {
  try {
    return openScreen();
  } catch (const NoDisplay& e) {
    err << "no display: " << e.what() << "\n";
    return nullptr;
  }
}

// The cursor position and the text colour are not part of a snapshot, so putting it back leaves
// them alone.
ScreenLayer::Snapshot ScreenLayer::TakeSnapshot() const { return Snapshot{frame_, palette_, cells_}; }

void ScreenLayer::PutSnapshot(const Snapshot& snapshot) {
  // A snapshot of another size, such as an empty one, is ignored as a whole, without counting a
  // change.
  if (snapshot.frame.size() != frame_.size() || snapshot.cells.size() != cells_.size()) return;
  frame_ = snapshot.frame;
  palette_ = snapshot.palette;
  cells_ = snapshot.cells;
  ++changes_;
}

}  // namespace hs
