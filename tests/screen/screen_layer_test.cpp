// The shared drawing primitives, on the memory backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "scratch_folder.h"
#include "screen_memory.h"

namespace hs {
namespace {

// Counts pixels of exactly this colour over the whole frame. The tests draw in a colour the screen
// does not yet hold, so the count also exposes stray pixels that checks of single points would
// miss.
int CountColour(const ScreenLayer& s, int colour) {
  int n = 0;
  for (uint8_t p : s.Frame()) n += p == colour;
  return n;
}

// Two points: the ends of a line, or opposite corners of a box in the box tests below.
struct LineCase {
  int x1, y1, x2, y2;
};

TEST(DrawLine, IncludesBothEndPoints) {
  const LineCase cases[] = {{10, 10, 20, 10}, {20, 10, 10, 10}, {5, 5, 5, 40},   {5, 40, 5, 5},
                            {0, 0, 639, 479}, {639, 0, 0, 479}, {100, 100, 103, 150}, {7, 7, 7, 7}};
  for (const auto& c : cases) {
    MemoryScreen s;
    s.DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(s.GetPixel(c.x1, c.y1), 9) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(s.GetPixel(c.x2, c.y2), 9) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    // A line has one pixel per step of its longer axis.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    // For (100, 100) to (103, 150) the longer axis is y, so 51 pixels are expected. A higher count
    // would mean doubled steps, a lower one gaps.
    EXPECT_EQ(CountColour(s, 9), steps) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, ClipsAtTheScreenEdge) {
  MemoryScreen s;
  s.DrawLine(-50, 10, 700, 10, 3);
  EXPECT_EQ(CountColour(s, 3), 640);
  s.DrawLine(-10, -10, 10, 10, 4);
  EXPECT_EQ(s.GetPixel(0, 0), 4);
  // The line passes through (-1, -1), yet reading a point off the screen gives 0 and does not
  // reach outside the frame.
  EXPECT_EQ(s.GetPixel(-1, -1), 0);
}

// A line worked by hand: (0, 0) to (5, 2) sets (0, 0), (1, 0), (2, 1),
// (3, 1), (4, 2) and (5, 2). Drawn at each corner of the screen (both ends
// on it) and pushed past each edge (the part on the screen), it sets the
// same pixels moved with it, and no others.
TEST(DrawLine, SetsTheSamePixelsOnTheScreenAndAcrossItsEdges) {
  // Each y is 2x/5 rounded to the nearest row: x = 2 gives 0.8, so row 1, and x = 4 gives 1.6, so
  // row 2.
  const std::pair<int, int> kPixels[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
  // The first four offsets fit the line exactly into the corners (634 + 5 = 639, 477 + 2 = 479).
  // At (-3, 100) the pixels from x = 3 on remain, three of them; at (639, 479) just the first.
  // Clipping must not restart the line at the edge, since that could shift where it steps to the
  // next row.
  const std::pair<int, int> kOffsets[] = {{0, 0},     {634, 0},   {0, 477},  {634, 477}, {300, 200},
                                          {-3, 100},  {637, 100}, {200, -1}, {200, 478}, {-4, -2},
                                          {636, 478}, {-5, 0},    {639, 479}};
  for (const auto& [ox, oy] : kOffsets) {
    MemoryScreen s;
    s.DrawLine(ox, oy, ox + 5, oy + 2, 9);
    int onScreen = 0;
    for (const auto& [x, y] : kPixels) {
      const int px = ox + x, py = oy + y;
      if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight) continue;
      ++onScreen;
      EXPECT_EQ(s.GetPixel(px, py), 9) << "line at " << ox << "," << oy << ": pixel " << px << "," << py;
    }
    // The loop above proves that the expected pixels are there; the equal count proves that there
    // are no others.
    EXPECT_EQ(CountColour(s, 9), onScreen) << "line at " << ox << "," << oy;
  }
}

TEST(DrawInk, SetsTheMaskedPixelsAndClipsAtTheEdges) {
  // A 3 x 2 mask with a hole: ink at (0,0) (2,0) (1,1).
  const uint8_t ink[] = {1, 0, 1, 0, 1, 0};
  struct Case {
    int x, y, pixels;
  };
  // The mask is stored row by row, one byte a pixel, so its rows are 1 0 1 and 0 1 0. At x = -1
  // the left column is lost and two pixels stay; at y = -1 just the middle pixel of the second row
  // stays; at x = -3 the whole mask is off the screen.
  const Case cases[] = {{10, 10, 3}, {-1, 10, 2}, {-2, 10, 1}, {638, 10, 2}, {10, -1, 1}, {10, 479, 2}, {-3, 0, 0}};
  for (const Case& c : cases) {
    MemoryScreen s;
    s.DrawInk(c.x, c.y, 3, 2, ink, 4);
    EXPECT_EQ(CountColour(s, 4), c.pixels) << c.x << "," << c.y;
    for (auto [mx, my] : {std::pair{0, 0}, {2, 0}, {1, 1}}) {
      const int px = c.x + mx, py = c.y + my;
      if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) {
        EXPECT_EQ(s.GetPixel(px, py), 4) << c.x << "," << c.y << ": " << px << "," << py;
      }
    }
  }
}

// Pixels and text cells of two screens alike.
void ExpectSameScreens(const ScreenLayer& a, const ScreenLayer& b, const std::string& what) {
  // Cells are compared as well as pixels because the drawing calls change both, and two screens
  // can look alike while their recorded text differs.
  EXPECT_TRUE(a.Frame() == b.Frame()) << what << ": pixels differ";
  for (int r = 1; r <= kTextRows; ++r)
    for (int c = 1; c <= kTextCols; ++c) {
      const TextCell &x = a.Cell(r, c), &y = b.Cell(r, c);
      EXPECT_TRUE(x.ch == y.ch && x.fg == y.fg && x.bg == y.bg) << what << ": cell " << r << "," << c;
    }
}

// Something to draw over: lines of every colour and some text.
void Scribble(ScreenLayer& s) {
  // The multipliers scatter the ends over the screen, and i % 16 includes colour 0. Fixed
  // arithmetic gives both screens of a comparison the same picture.
  for (int i = 0; i < 60; ++i) s.DrawLine((i * 37) % 640, (i * 91) % 480, (i * 53) % 640, (i * 17) % 480, i % 16);
  s.DrawTextOnBackground(16 * 3, 5, "under the stamp", 14, 2);
  s.DrawText(16 * 20, 40, "more text", 11);
}

// Each drawing is recorded once, then made directly on one screen and put as a stamp on another
// that started alike. The two must end the same, on a blank screen and on a scribbled one.
TEST(Stamp, PutsBackWhatTheDrawingSetOverAnyScreen) {
  const uint8_t ink[] = {1, 1, 0, 1};
  struct Case {
    const char* name;
    std::function<void(ScreenLayer&)> draw;
  };
  const Case cases[] = {
      {"lines and circles across the edges",
       [](ScreenLayer& s) {
         s.DrawLine(-40, 30, 700, 300, 5);
         // Colour 0 is a drawn colour, not a gap: over the scribbled screen this line must erase
         // what it crosses. On a blank screen a stamp that dropped it would go unnoticed.
         s.DrawLine(10, 10, 600, 470, 0);
         s.DrawCircle(320, 240, 200, 9);
         s.DrawCircle(630, 5, 40, 12);
       }},
      {"boxes that cover text cells",
       [](ScreenLayer& s) {
         // Filling a box also forgets the text cells it covers, so the stamp has to carry cleared
         // cells as well as pixels.
         s.FillBox(0, 0, 479, 479, 6);
         s.FillBox(500, 100, 520, 101, 0);
         s.DrawBox(5, 5, 100, 100, 1);
       }},
      {"text over graphics and on a background",
       [](ScreenLayer& s) {
         s.DrawText(40, 3, "AR", 15);
         // Eleven of the eighteen characters fit in columns 70 to 80; the other seven go on at
         // column 1 of the next row.
         s.DrawTextOnBackground(16 * 10, 70, "past column eighty", 14, 1);
         // The first argument is the top pixel line, so this text loses its upper five lines at
         // the screen edge.
         s.DrawText(-5, 1, "cut", 7);
       }},
      {"ink masks", [&ink](ScreenLayer& s) { s.DrawInk(-1, 200, 2, 2, ink, 3), s.DrawInk(300, 300, 2, 2, ink, 0); }},
  };
  for (const Case& c : cases) {
    const Stamp stamp = Stamp::Record(c.draw);
    EXPECT_FALSE(stamp.Empty()) << c.name;
    for (bool scribbled : {false, true}) {
      MemoryScreen drawn, stamped;
      if (scribbled) Scribble(drawn), Scribble(stamped);
      c.draw(drawn);
      const uint64_t before = stamped.ChangeCount();
      stamped.PutStamp(stamp);
      // Putting a stamp must register as a change of the screen, just as drawing does.
      EXPECT_GT(stamped.ChangeCount(), before) << c.name;
      ExpectSameScreens(drawn, stamped, std::string(c.name) + (scribbled ? " over a drawn screen" : ""));
    }
  }
  EXPECT_TRUE(Stamp::Record([](ScreenLayer&) {}).Empty());
}

TEST(FillBox, CornersInAnyOrder) {
  const LineCase orders[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
  for (const auto& c : orders) {
    MemoryScreen s;
    s.FillBox(c.x1, c.y1, c.x2, c.y2, 5);
    // Both corners belong to the box: 10 to 30 and 20 to 40 are 21 pixels each way, 441 in all.
    EXPECT_EQ(CountColour(s, 5), 21 * 21) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(s.GetPixel(10, 20), 5);
    EXPECT_EQ(s.GetPixel(30, 40), 5);
    EXPECT_EQ(s.GetPixel(9, 20), 0);
    EXPECT_EQ(s.GetPixel(31, 40), 0);
  }
}

TEST(DrawBox, OutlineOnly) {
  MemoryScreen s;
  s.DrawBox(50, 60, 10, 20, 2);
  // Top and bottom rows take 41 pixels each; the sides add 39 each, because their end pixels are
  // already in those rows.
  EXPECT_EQ(CountColour(s, 2), 2 * 41 + 2 * 39);
  EXPECT_EQ(s.GetPixel(30, 40), 0);
  EXPECT_EQ(s.GetPixel(10, 20), 2);
  EXPECT_EQ(s.GetPixel(50, 60), 2);
}

TEST(DrawBox, CornersInAnyOrder) {
  const LineCase orders[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}, {5, 5, 5, 9}};
  for (const auto& c : orders) {
    MemoryScreen s;
    s.DrawBox(c.x1, c.y1, c.x2, c.y2, 2);
    const int w = std::abs(c.x2 - c.x1) + 1, h = std::abs(c.y2 - c.y1) + 1;
    // A box one pixel wide or high is a plain line. For (5, 5) to (5, 9) that is 5 pixels, where
    // the outline formula would count 8.
    const int expected = w == 1 || h == 1 ? w * h : 2 * w + 2 * (h - 2);
    EXPECT_EQ(CountColour(s, 2), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    for (auto [x, y] : {std::pair{c.x1, c.y1}, {c.x2, c.y2}, {c.x1, c.y2}, {c.x2, c.y1}})
      EXPECT_EQ(s.GetPixel(x, y), 2) << "corner " << x << "," << y;
  }
}

TEST(DrawCircle, RadiusZeroAndTheScreenEdge) {
  MemoryScreen s;
  s.DrawCircle(50, 60, 0, 3);
  EXPECT_EQ(CountColour(s, 3), 1);
  EXPECT_EQ(s.GetPixel(50, 60), 3);
  // A circle round a corner keeps the part on the screen.
  s.DrawCircle(0, 0, 30, 4);
  // The circle's centre is itself the corner pixel, so a quarter of the outline is left, including
  // its two end points on the screen's edges.
  EXPECT_EQ(s.GetPixel(30, 0), 4);
  EXPECT_EQ(s.GetPixel(0, 30), 4);
  s.DrawCircle(639, 479, 10, 5);
  EXPECT_EQ(s.GetPixel(629, 479), 5);
  EXPECT_EQ(s.GetPixel(639, 469), 5);
  // Left, right, top and bottom points are equally far from the centre.
  MemoryScreen t;
  t.DrawCircle(100, 100, 7, 6);
  int n = 0;
  for (int y = 90; y <= 110; ++y)
    for (int x = 90; x <= 110; ++x)
      if (t.GetPixel(x, y) == 6) {
        ++n;
        // The centre is at x = 100, so 200 - x is the mirrored column. Swapping x and y works
        // because the centre has equal coordinates; the two checks together give all eight
        // symmetries of the circle.
        EXPECT_EQ(t.GetPixel(200 - x, y), 6);  // mirrored left to right
        EXPECT_EQ(t.GetPixel(y, x), 6);        // round, not oval
      }
  // Without a minimum count, an empty screen would pass the loop above.
  EXPECT_GT(n, 30);
}

TEST(DrawCircle, PointsAtTheRadius) {
  MemoryScreen s;
  s.DrawCircle(320, 240, 100, 6);
  for (auto [x, y] : {std::pair{420, 240}, {220, 240}, {320, 140}, {320, 340}}) EXPECT_EQ(s.GetPixel(x, y), 6);
  EXPECT_EQ(s.GetPixel(320, 240), 0);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (s.GetPixel(x, y) == 6) {
        const double r = std::hypot(x - 320, y - 240);
        // Pixels sit on whole coordinates and cannot lie exactly on the circle; half a pixel's
        // diagonal is about 0.71, and 0.8 leaves a little room.
        EXPECT_NEAR(r, 100, 0.8) << x << "," << y;
      }
}

TEST(FloodFill, StopsAtTheBorderColour) {
  MemoryScreen s;
  s.DrawBox(100, 100, 200, 150, 12);
  s.PutPixel(150, 120, 3);  // another colour inside is painted over
  s.FloodFill(150, 125, 4, 12);
  // The inside runs from 101 to 199 and from 101 to 149, 99 by 49 pixels. The count includes the
  // pixel of colour 3, since only the border colour stops the fill.
  EXPECT_EQ(CountColour(s, 4), 99 * 49);
  EXPECT_EQ(s.GetPixel(150, 120), 4);
  EXPECT_EQ(s.GetPixel(99, 125), 0);
  // The border keeps its full outline, so the fill neither painted over it nor leaked through.
  EXPECT_EQ(CountColour(s, 12), 2 * 101 + 2 * 49);
  s.FloodFill(100, 100, 7, 12);  // starting on the border: nothing
  EXPECT_EQ(CountColour(s, 7), 0);
}

TEST(DrawText, SetsOnlyTheCharacterPixels) {
  MemoryScreen s;
  s.FillBox(0, 0, 639, 479, 1);
  s.DrawText(32, 3, "I", 14);
  int lit = 0, kept = 0;
  for (int y = 32; y < 48; ++y)
    for (int x = 16; x < 24; ++x) {
      lit += s.GetPixel(x, y) == 14;
      kept += s.GetPixel(x, y) == 1;
    }
  EXPECT_GT(lit, 0);
  // A cell is 8 x 16 = 128 pixels. Ink and old picture together fill it, so no background was
  // painted behind the letter.
  EXPECT_EQ(lit + kept, 128);
  EXPECT_EQ(s.RowText(3, 3, 1), "I");
  // A background of -1 marks text drawn straight over the picture; 0 would be a real colour.
  EXPECT_EQ(s.Cell(3, 3).bg, -1);
}

TEST(DrawText, ContinuesAtColumnOnePastColumnEighty) {
  MemoryScreen s;
  s.DrawText(16, 79, "ABCD", 15);
  EXPECT_EQ(s.RowText(2, 79, 2), "AB");
  EXPECT_EQ(s.RowText(3, 1, 2), "CD");
  // "C" has pixels in the cell at x 0..7, y 32..47.
  int lit = 0;
  for (int y = 32; y < 48; ++y)
    for (int x = 0; x < 8; ++x) lit += s.GetPixel(x, y) == 15;
  EXPECT_GT(lit, 0);
}

TEST(DrawTextOnBackground, FillsEachCell) {
  MemoryScreen s;
  s.FillBox(0, 0, 639, 479, 1);
  // One number carries both colours here, background times 256 plus foreground: 4 and 15. The call
  // with "W" below passes them separately.
  s.DrawTextOnBackground(48, 10, "  ", 256 * 4 + 15);
  // Blanks: the two cells are entirely background.
  for (int y = 48; y < 64; ++y)
    for (int x = 72; x < 88; ++x) ASSERT_EQ(s.GetPixel(x, y), 4) << x << "," << y;
  // Columns 10 and 11 cover x 72 to 87; the pixels on both sides must keep the old colour.
  EXPECT_EQ(s.GetPixel(71, 48), 1);
  EXPECT_EQ(s.GetPixel(88, 48), 1);
  s.DrawTextOnBackground(48, 10, "W", 15, 2);
  int fg = 0, bg = 0;
  for (int y = 48; y < 64; ++y)
    for (int x = 72; x < 80; ++x) {
      fg += s.GetPixel(x, y) == 15;
      bg += s.GetPixel(x, y) == 2;
    }
  EXPECT_GT(fg, 0);
  EXPECT_EQ(fg + bg, 128);
  EXPECT_EQ(s.Cell(4, 10).ch, 'W');
  EXPECT_EQ(s.Cell(4, 10).fg, 15);
  EXPECT_EQ(s.Cell(4, 10).bg, 2);
}

TEST(DrawTextOnBackground, ContinuesAtColumnOnePastColumnEighty) {
  MemoryScreen s;
  s.DrawTextOnBackground(16 * 4, 80, "XY", 256 * 3 + 14);
  EXPECT_EQ(s.RowText(5, 80, 1), "X");
  EXPECT_EQ(s.RowText(6, 1, 1), "Y");
  EXPECT_EQ(s.Cell(6, 1).bg, 3);
  EXPECT_EQ(s.GetPixel(0, 16 * 5), 3);  // the cell is filled, at column 1 one line lower
  EXPECT_EQ(s.GetPixel(0, 16 * 4), 0);
  // Past the last row nothing is drawn and nothing breaks.
  s.DrawTextOnBackground(16 * 29, 80, "ab", 256 * 2 + 1);
  EXPECT_EQ(s.RowText(30, 80, 1), "a");
}

TEST(PutText, ContinuesOnTheNextRowPastColumnEighty) {
  MemoryScreen s;
  s.SetTextColour(14);
  // PutText takes a text row, where DrawText takes a pixel line.
  s.PutText(3, 79, "abcd");
  EXPECT_EQ(s.RowText(3, 79, 2), "ab");
  EXPECT_EQ(s.RowText(4, 1, 2), "cd");
  EXPECT_EQ(s.Cell(4, 2).fg, 14);
}

TEST(PutText, WritesCellsInTheTextColourAndWraps) {
  MemoryScreen s;
  s.FillBox(0, 0, 639, 479, 1);
  s.SetTextColour(11);
  // Three characters reach column 80 of the last row. The "!" has nowhere to go: the screen must
  // not scroll, nor the text start again at the top.
  s.PutText(30, 78, "xyz!");
  EXPECT_EQ(s.RowText(30, 78, 3), "xyz");
  EXPECT_EQ(s.Cell(30, 78).fg, 11);
  EXPECT_EQ(s.Cell(30, 78).bg, 0);
  // Past the last cell of the screen nothing is written.
  EXPECT_EQ(s.GetPixel(0, 479), 1);
  s.PutText(1, 1, "a");
  EXPECT_EQ(s.RowText(1, 1, 1), "a");
  EXPECT_EQ(s.GetPixel(7, 0), 0);  // cell background is colour 0
}

TEST(ClearScreen, ClearsPixelsAndCells) {
  MemoryScreen s;
  s.PutText(5, 5, "hello");
  s.FillBox(300, 300, 310, 310, 9);
  s.ClearScreen();
  EXPECT_EQ(CountColour(s, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(s.RowText(5, 5, 5), "     ");
}

TEST(FillBox, ForgetsTheTextItCovers) {
  MemoryScreen s;
  s.PutText(5, 5, "hello");
  // The box matches the cell borders: columns 5 to 7 are x 32 to 55, and row 5 is y 64 to 79. The
  // letters outside it stay recorded.
  s.FillBox(32, 64, 55, 79, 3);  // cells (5,5)..(5,7)
  EXPECT_EQ(s.RowText(5, 5, 5), "   lo");
}

TEST(Palette, LevelsAndColourValues) {
  MemoryScreen s;
  // The value packs red in the low byte, then green, then blue: 52 + 44 * 256 = 11316.
  s.SetPaletteValue(14, 11316);  // red 52, green 44, blue 0
  EXPECT_EQ(s.PaletteEntry(14), (std::array<uint8_t, 3>{52, 44, 0}));
  s.SetPaletteValue(3, 2960670);
  EXPECT_EQ(s.PaletteEntry(3), (std::array<uint8_t, 3>{30, 45, 45}));
  // Levels are held to 0 to 63, so 70 becomes 63 and -3 becomes 0.
  s.SetPalette(2, 70, -3, 63);
  EXPECT_EQ(s.PaletteEntry(2), (std::array<uint8_t, 3>{63, 0, 63}));
  // Adapter defaults for the colours start-up leaves alone.
  EXPECT_EQ(s.PaletteEntry(0), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.PaletteEntry(9), (std::array<uint8_t, 3>{21, 21, 63}));
  EXPECT_EQ(s.PaletteEntry(12), (std::array<uint8_t, 3>{63, 21, 21}));
  EXPECT_EQ(s.PaletteEntry(15), (std::array<uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(LevelTo8Bit(63), 255);
  // Levels scale by 255/63, which takes 21 to 85 and the top level to full white. Multiplying by 4
  // would give 84 and 252.
  EXPECT_EQ(LevelTo8Bit(21), 85);
}

TEST(SaveRect, PlanarLayout) {
  MemoryScreen s;
  s.PutPixel(10, 20, 5);   // planes 0 and 2
  s.PutPixel(18, 20, 8);   // plane 3, second byte
  s.PutPixel(11, 21, 15);
  PlanarImage img = s.SaveRect(10, 20, 19, 21);  // 10 x 2: 2 bytes a plane
  // Four header bytes hold width and height, low byte first. Each pixel row then has its four
  // planes in turn, each rounded up to whole bytes: 10 pixels need 2.
  ASSERT_EQ(img.size(), 4u + 2 * 4 * 2);
  EXPECT_EQ(img[0], 10);
  EXPECT_EQ(img[1], 0);
  EXPECT_EQ(img[2], 2);
  EXPECT_EQ(img[3], 0);
  const std::vector<uint8_t> row0(img.begin() + 4, img.begin() + 12);
  // The leftmost pixel is the top bit of a plane's first byte, counted from the image's own left
  // edge. Colour 5 sets it in planes 0 and 2; x = 18 is offset 8, the top bit of the second byte,
  // in plane 3.
  EXPECT_EQ(row0, (std::vector<uint8_t>{0x80, 0, 0, 0, 0x80, 0, 0, 0x80}));
  const std::vector<uint8_t> row1(img.begin() + 12, img.end());
  EXPECT_EQ(row1, (std::vector<uint8_t>{0x40, 0, 0x40, 0, 0x40, 0, 0x40, 0}));
}

TEST(SaveRect, RoundTripAndXor) {
  MemoryScreen s;
  // A width of 37 is not a multiple of 8, so each plane row ends in three unused bits. They must
  // not be drawn, which the check at x = 337 covers.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) s.PutPixel(100 + x, 200 + y, (x * 7 + y * 3) % 16);
  PlanarImage img = s.SaveRect(136, 239, 100, 200);  // corners in any order
  MemoryScreen t;
  t.RestoreRect(300, 10, img);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(t.GetPixel(300 + x, 10 + y), (x * 7 + y * 3) % 16) << x << "," << y;
  EXPECT_EQ(t.GetPixel(337, 10), 0);
  // XOR twice restores what was there.
  t.FillBox(0, 0, 639, 479, 6);
  const auto before = t.Frame();
  t.RestoreRect(301, 11, img, PutMode::Xor);
  // The image's pixel (1, 0) has colour 1 * 7 = 7, and 6 ^ 7 leaves 1.
  EXPECT_EQ(t.GetPixel(301 + 1, 11), 6 ^ 7);
  t.RestoreRect(301, 11, img, PutMode::Xor);
  EXPECT_EQ(t.Frame(), before);
  // Partly off screen: clipped, no crash.
  t.RestoreRect(620, 470, img);
  t.RestoreRect(-20, -20, img);
  // The corner shows image pixel (19, 9), since 639 - 620 = 19 and 479 - 470 = 9. Likewise the
  // image put at (-20, -20) shows its pixel (20, 20) at the origin, so clipping must not shift the
  // picture.
  EXPECT_EQ(t.GetPixel(639, 479), (19 * 7 + 9 * 3) % 16);
  EXPECT_EQ(t.GetPixel(0, 0), (20 * 7 + 20 * 3) % 16);
  // A truncated image draws what it holds.
  PlanarImage cut(img.begin(), img.begin() + 10);
  // Ten bytes are the header and six bytes of a first row that needs 20. The header still promises
  // 37 x 40 pixels, so the drawing has to go by the bytes present.
  t.RestoreRect(0, 0, cut);
}

TEST(SaveRect, OffTheScreenReadsAsColourZeroAndRestoresInPlace) {
  MemoryScreen s;
  s.FillBox(0, 0, 639, 479, 9);
  // 20 x 10 pixels, half of it left of the screen and above it.
  const PlanarImage img = s.SaveRect(-10, -5, 9, 4);
  // Twenty pixels take 3 bytes a plane. The header keeps the full size asked for, off-screen part
  // included, so the image can go back to the same position.
  ASSERT_EQ(img.size(), 4u + 10 * 4 * 3);
  EXPECT_EQ(img[0], 20);
  EXPECT_EQ(img[2], 10);
  MemoryScreen t;
  t.RestoreRect(100, 100, img);
  EXPECT_EQ(t.GetPixel(100, 100), 0);  // was off the screen
  EXPECT_EQ(t.GetPixel(109, 104), 0);
  EXPECT_EQ(t.GetPixel(110, 105), 9);  // was pixel (0, 0)
  EXPECT_EQ(t.GetPixel(119, 109), 9);
  // Put back where it came from, only the on-screen part is drawn.
  MemoryScreen u;
  u.RestoreRect(-10, -5, img);
  EXPECT_EQ(u.GetPixel(0, 0), 9);
  EXPECT_EQ(u.GetPixel(9, 4), 9);
  EXPECT_EQ(u.GetPixel(10, 4), 0);
  // Of the 20 x 10 pixels, the right half and the lower half lie on the screen: 10 by 5.
  EXPECT_EQ(CountColour(u, 9), 10 * 5);
  // The right and bottom edges likewise.
  const PlanarImage edge = s.SaveRect(630, 470, 649, 489);
  // The earlier picture has to go first, as its colour 9 would spoil the count. Over colour 0, XOR
  // sets the image's own colours.
  u.ClearScreen();
  u.RestoreRect(630, 470, edge, PutMode::Xor);
  EXPECT_EQ(CountColour(u, 9), 10 * 10);
}

TEST(ReadScreen, TheWholeScreenAsSaveRectHoldsIt) {
  MemoryScreen s;
  for (int i = 0; i < 2000; ++i) s.PutPixel((i * 37) % 640, (i * 11) % 480, i % 16);
  const auto planes = s.ReadScreen();
  const PlanarImage whole = s.SaveRect(0, 0, 639, 479);
  // The two differ by the 4-byte header alone: 640 pixels are exactly 80 bytes a plane, with no
  // padding.
  ASSERT_EQ(whole.size(), 4 + planes.size());
  EXPECT_TRUE(std::equal(planes.begin(), planes.end(), whole.begin() + 4));
}

TEST(ReadScreen, FourPlanesPerLine) {
  MemoryScreen s;
  s.PutPixel(0, 0, 1);
  s.PutPixel(9, 0, 12);   // planes 2 and 3
  s.PutPixel(639, 479, 15);
  const auto planes = s.ReadScreen();
  ASSERT_EQ(planes.size(), 480u * 4 * 80);
  EXPECT_EQ(planes[0], 0x80);
  EXPECT_EQ(planes[80 * 2 + 1], 0x40);
  EXPECT_EQ(planes[80 * 3 + 1], 0x40);
  EXPECT_EQ(planes[80 + 1], 0);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(planes[(479 * 4 + p) * 80 + 79], 0x01);
}

TEST(WritePng, WritesAPicture) {
  MemoryScreen s;
  s.SetPalette(1, 63, 0, 0);
  s.FillBox(0, 0, 10, 10, 1);
  // A folder of its own: the normal and the sanitizer runs go side by side.
  testing_common::ScratchFolder dir("hs_png_test");
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.File("shot.png");
  ASSERT_TRUE(WritePng(s, path));
  std::ifstream in(path, std::ios::binary);
  char sig[8];
  in.read(sig, 8);
  // A PNG file opens with a byte that is not text, followed by these three letters, so the
  // comparison skips the first byte.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

}  // namespace
}  // namespace hs
