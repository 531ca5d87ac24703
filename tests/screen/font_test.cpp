// The character set: loaded from the console font in code page 437 order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screen_layer.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

int Bits(uint8_t b) { return __builtin_popcount(b); }

TEST(CharacterSet, Code196IsAHorizontalLine) {
  const auto& g = CharacterSet()[196];
  int fullRows = 0, otherLit = 0;
  for (uint8_t row : g) {
    if (row == 0xFF) ++fullRows;
    else otherLit += Bits(row);
  }
  EXPECT_GE(fullRows, 1);
  EXPECT_LE(fullRows, 2);
  EXPECT_EQ(otherLit, 0);
}

TEST(CharacterSet, Code17IsALeftPointingTriangle) {
  const auto& g = CharacterSet()[17];
  // Rows grow wider towards the middle, all ending at the same right edge,
  // and the widest row reaches further left than the narrow ones.
  int first = -1, last = -1, widest = 0, widestRow = -1;
  for (int r = 0; r < 16; ++r) {
    if (!g[static_cast<size_t>(r)]) continue;
    if (first < 0) first = r;
    last = r;
    if (Bits(g[static_cast<size_t>(r)]) > widest) {
      widest = Bits(g[static_cast<size_t>(r)]);
      widestRow = r;
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_GE(widest, 5);
  EXPECT_LE(Bits(g[static_cast<size_t>(first)]), 2);
  EXPECT_LE(Bits(g[static_cast<size_t>(last)]), 2);
  EXPECT_GT(widestRow, first);
  EXPECT_LT(widestRow, last);
  const int rightmost = __builtin_ctz(g[static_cast<size_t>(widestRow)]);
  EXPECT_EQ(__builtin_ctz(g[static_cast<size_t>(first)]), rightmost);
  EXPECT_EQ(__builtin_ctz(g[static_cast<size_t>(last)]), rightmost);
  // The narrow tip points left: the first row lies at the right.
  EXPECT_LT(__builtin_clz(g[static_cast<size_t>(widestRow)]), __builtin_clz(g[static_cast<size_t>(first)]));
}

TEST(CharacterSet, Code248IsADegreeSign) {
  const auto& g = CharacterSet()[248];
  int top = 0, bottom = 0;
  for (int r = 0; r < 8; ++r) top += Bits(g[static_cast<size_t>(r)]);
  for (int r = 8; r < 16; ++r) bottom += Bits(g[static_cast<size_t>(r)]);
  EXPECT_GT(top, 4);
  EXPECT_EQ(bottom, 0);
  // A ring: some lit row has a gap between lit pixels.
  bool ring = false;
  for (int r = 0; r < 8; ++r) {
    const unsigned b = g[static_cast<size_t>(r)];
    if (!b) continue;
    const unsigned span = (0xFFu >> __builtin_clz(b << 24)) & ~((1u << __builtin_ctz(b)) - 1);
    if ((span & ~b) != 0) ring = true;  // a gap between the lit pixels
  }
  EXPECT_TRUE(ring);
}

TEST(CharacterSet, AsciiAndBlank) {
  const auto& set = CharacterSet();
  for (uint8_t row : set[' ']) EXPECT_EQ(row, 0);
  for (uint8_t row : set[0]) EXPECT_EQ(row, 0);
  int lit = 0;
  for (uint8_t row : set['A']) lit += Bits(row);
  EXPECT_GT(lit, 10);
  EXPECT_NE(set['A'], set['B']);
  EXPECT_EQ(Cp437ToUnicode(17), U'\u25C4');
  EXPECT_EQ(Cp437ToUnicode(196), U'\u2500');
  EXPECT_EQ(Cp437ToUnicode(248), U'\u00B0');
}

TEST(CharacterSet, MissingFontIsAFileError) {
  try {
    LoadCharacterSet("/nonexistent/font.psf.gz");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "File not found: /nonexistent/font.psf.gz");
  }
}

TEST(CharacterSet, DamagedFontIsAFileError) {
  const testing_common::ScratchFolder folder("hs_font");
  const auto dir = folder.Fs();
  const std::string path = (dir / "bad.psf").string();
  std::ofstream(path) << "not a font";
  EXPECT_THROW(LoadCharacterSet(path), FileError);
}

}  // namespace
}  // namespace hs
