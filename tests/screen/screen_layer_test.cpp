// The shared drawing primitives, on the memory backend.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "screen_memory.h"

namespace hs {
namespace {

int CountColour(const ScreenLayer& s, int colour) {
  int n = 0;
  for (uint8_t p : s.Frame()) n += p == colour;
  return n;
}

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
    EXPECT_EQ(CountColour(s, 9), steps) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, ClipsAtTheScreenEdge) {
  MemoryScreen s;
  s.DrawLine(-50, 10, 700, 10, 3);
  EXPECT_EQ(CountColour(s, 3), 640);
  s.DrawLine(-10, -10, 10, 10, 4);
  EXPECT_EQ(s.GetPixel(0, 0), 4);
  EXPECT_EQ(s.GetPixel(-1, -1), 0);
}

TEST(FillBox, CornersInAnyOrder) {
  const LineCase orders[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
  for (const auto& c : orders) {
    MemoryScreen s;
    s.FillBox(c.x1, c.y1, c.x2, c.y2, 5);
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
  EXPECT_EQ(CountColour(s, 2), 2 * 41 + 2 * 39);
  EXPECT_EQ(s.GetPixel(30, 40), 0);
  EXPECT_EQ(s.GetPixel(10, 20), 2);
  EXPECT_EQ(s.GetPixel(50, 60), 2);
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
        EXPECT_NEAR(r, 100, 0.8) << x << "," << y;
      }
}

TEST(FloodFill, StopsAtTheBorderColour) {
  MemoryScreen s;
  s.DrawBox(100, 100, 200, 150, 12);
  s.PutPixel(150, 120, 3);  // another colour inside is painted over
  s.FloodFill(150, 125, 4, 12);
  EXPECT_EQ(CountColour(s, 4), 99 * 49);
  EXPECT_EQ(s.GetPixel(150, 120), 4);
  EXPECT_EQ(s.GetPixel(99, 125), 0);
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
  EXPECT_EQ(lit + kept, 128);
  EXPECT_EQ(s.RowText(3, 3, 1), "I");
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
  s.DrawTextOnBackground(48, 10, "  ", 256 * 4 + 15);
  // Blanks: the two cells are entirely background.
  for (int y = 48; y < 64; ++y)
    for (int x = 72; x < 88; ++x) ASSERT_EQ(s.GetPixel(x, y), 4) << x << "," << y;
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

TEST(PutText, WritesCellsInTheTextColourAndWraps) {
  MemoryScreen s;
  s.FillBox(0, 0, 639, 479, 1);
  s.SetTextColour(11);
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
  s.FillBox(32, 64, 55, 79, 3);  // cells (5,5)..(5,7)
  EXPECT_EQ(s.RowText(5, 5, 5), "   lo");
}

TEST(Palette, LevelsAndColourValues) {
  MemoryScreen s;
  s.SetPaletteValue(14, 11316);  // red 52, green 44, blue 0
  EXPECT_EQ(s.PaletteEntry(14), (std::array<uint8_t, 3>{52, 44, 0}));
  s.SetPaletteValue(3, 2960670);
  EXPECT_EQ(s.PaletteEntry(3), (std::array<uint8_t, 3>{30, 45, 45}));
  s.SetPalette(2, 70, -3, 63);
  EXPECT_EQ(s.PaletteEntry(2), (std::array<uint8_t, 3>{63, 0, 63}));
  // Adapter defaults for the colours start-up leaves alone.
  EXPECT_EQ(s.PaletteEntry(0), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.PaletteEntry(9), (std::array<uint8_t, 3>{21, 21, 63}));
  EXPECT_EQ(s.PaletteEntry(12), (std::array<uint8_t, 3>{63, 21, 21}));
  EXPECT_EQ(s.PaletteEntry(15), (std::array<uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(LevelTo8Bit(63), 255);
  EXPECT_EQ(LevelTo8Bit(21), 85);
}

TEST(SaveRect, PlanarLayout) {
  MemoryScreen s;
  s.PutPixel(10, 20, 5);   // planes 0 and 2
  s.PutPixel(18, 20, 8);   // plane 3, second byte
  s.PutPixel(11, 21, 15);
  PlanarImage img = s.SaveRect(10, 20, 19, 21);  // 10 x 2: 2 bytes a plane
  ASSERT_EQ(img.size(), 4u + 2 * 4 * 2);
  EXPECT_EQ(img[0], 10);
  EXPECT_EQ(img[1], 0);
  EXPECT_EQ(img[2], 2);
  EXPECT_EQ(img[3], 0);
  const std::vector<uint8_t> row0(img.begin() + 4, img.begin() + 12);
  EXPECT_EQ(row0, (std::vector<uint8_t>{0x80, 0, 0, 0, 0x80, 0, 0, 0x80}));
  const std::vector<uint8_t> row1(img.begin() + 12, img.end());
  EXPECT_EQ(row1, (std::vector<uint8_t>{0x40, 0, 0x40, 0, 0x40, 0, 0x40, 0}));
}

TEST(SaveRect, RoundTripAndXor) {
  MemoryScreen s;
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
  EXPECT_EQ(t.GetPixel(301 + 1, 11), 6 ^ 7);
  t.RestoreRect(301, 11, img, PutMode::Xor);
  EXPECT_EQ(t.Frame(), before);
  // Partly off screen: clipped, no crash.
  t.RestoreRect(620, 470, img);
  t.RestoreRect(-20, -20, img);
  EXPECT_EQ(t.GetPixel(639, 479), (19 * 7 + 9 * 3) % 16);
  EXPECT_EQ(t.GetPixel(0, 0), (20 * 7 + 20 * 3) % 16);
  // A truncated image draws what it holds.
  PlanarImage cut(img.begin(), img.begin() + 10);
  t.RestoreRect(0, 0, cut);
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
  const auto dir = std::filesystem::temp_directory_path() / "hs_png_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(WritePng(s, path));
  std::ifstream in(path, std::ios::binary);
  char sig[8];
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hs
