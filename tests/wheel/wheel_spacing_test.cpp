// House numbers and point glyphs keep apart at every wheel size the w key
// steps through, with every house-number style: no glyph pixel touches a
// pixel of another glyph or of a house number (touching = the same pixel or
// one of its eight neighbours).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen_memory.h"
#include "wheel.h"
#include "wheel_fixture.h"

namespace hs {
namespace {

using namespace testing_wheel;

// A chart with a stellium of five points within 8 degrees, a pair across
// 0 Aries, and cusps whose house numbers stand among the glyphs.
ComputedChart CrowdedChart() {
  ComputedChart c;
  const float points[12] = {0, 10.0f, 12.0f, 14.5f, 16.0f, 18.0f, 100.0f, 140.0f, 358.0f, 2.0f, 220.0f, 280.0f};
  for (int k = 1; k <= 11; ++k) c.pointLongitudes[static_cast<size_t>(k)] = points[k];
  for (int k = 1; k <= 12; ++k) c.cusps[static_cast<size_t>(k)] = static_cast<float>(std::fmod(340.0 + 30.0 * (k - 1), 360.0));
  c.pointLongitudes[12] = c.cusps[1];
  c.pointLongitudes[13] = c.cusps[10];
  c.retroFlags = "          ";
  c.housesCast = true;
  c.anglesCast = true;
  c.ascendant = c.cusps[1];
  c.midheaven = c.cusps[10];
  return c;
}

// The sizes W(1) takes under w and W: 0.649 + 0.05 steps, and the factory
// 0.7 with its steps.
std::vector<float> KeySizes() {
  std::vector<float> sizes;
  for (int i = 0; i <= 6; ++i) sizes.push_back(0.649f + 0.05f * static_cast<float>(i));
  for (int i = 0; i <= 5; ++i) sizes.push_back(0.7f + 0.05f * static_cast<float>(i));
  return sizes;
}

struct Touches {
  std::set<std::pair<int, int>> glyphs;  // points a < b whose glyphs touch
  std::set<int> numbers;                 // points whose glyph touches a house number
};

Touches FindTouches(const ComputedChart& chart, float w1, int HNMF, GlyphLibrary& library) {
  Settings s = FactorySettings();
  s.W[1] = w1;
  s.HNMF = HNMF;
  s.HNM = 1;
  s.PDL = 0;  // no point marks: only the glyphs
  s.PCOLR = "ABCDEFGHIJKLMN";  // point k in colour k
  const WheelGeometry g = ComputeWheelGeometry(s, DefaultWheelRotation(s, chart));
  MemoryScreen points, numbers;
  DrawPointGlyphs(points, library, s, chart, g);
  DrawHouseNumbers(numbers, s, chart, g, false);
  Touches t;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int a = points.GetPixel(x, y);
      if (a == 0) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int b = points.GetPixel(x + dx, y + dy);
          if (b != 0 && b != a) t.glyphs.insert({std::min(a, b), std::max(a, b)});
          if (numbers.GetPixel(x + dx, y + dy) != 0) t.numbers.insert(a);
        }
    }
  return t;
}

std::string Shown(const Touches& t) {
  std::ostringstream out;
  for (const auto& [a, b] : t.glyphs) out << " " << PointCode(a) << "-" << PointCode(b);
  for (int a : t.numbers) out << " " << PointCode(a) << "-house number";
  return out.str();
}

TEST(WheelSpacing, GlyphsAndHouseNumbersKeepApartAtEverySize) {
  GlyphLibrary library(HS_GLYPH_DIR);
  const ComputedChart charts[] = {SampleChart(), CrowdedChart()};
  for (int chart = 0; chart < 2; ++chart)
    for (float w1 : KeySizes())
      for (int HNMF = 0; HNMF <= 6; ++HNMF) {
        const Touches t = FindTouches(charts[chart], w1, HNMF, library);
        EXPECT_TRUE(t.glyphs.empty() && t.numbers.empty())
            << "chart " << chart << ", W(1) " << w1 << ", HNMF " << HNMF << ":" << Shown(t);
      }
}

// A transit display: the natal glyphs on their ring, the transit glyphs on
// their own band round the zodiac ring. At every wheel size and house-number
// style no transit glyph touches a natal glyph, a house number, a sign
// glyph or the zodiac ring's circles, and the band stays on the wheel square.
TEST(WheelSpacing, TheTransitBandKeepsClearAtEverySize) {
  GlyphLibrary library(HS_GLYPH_DIR);
  const ComputedChart natal = SampleChart(), transit = CrowdedChart();
  for (float w1 : KeySizes())
    for (int HNMF = 0; HNMF <= 6; ++HNMF) {
      Settings s = FactorySettings();
      s.W[1] = w1;
      s.HNMF = HNMF;
      s.HNM = 1;
      s.PDL = 0;
      const SharedTables tables;
      const AspectList aspects;
      ChartView view(s, tables, natal, aspects);
      view.outer = &transit;
      view.wheelRotation = DefaultWheelRotation(s, natal);
      const WheelGeometry g = GeometryFor(view);
      MemoryScreen wheel, transits;
      for (int k = 1; k <= 5; ++k) wheel.DrawCircle(g.centreX, g.centreY, g.CHWR[static_cast<size_t>(k)], 1);
      DrawSignGlyphs(wheel, library, s, g);
      DrawHouseNumbers(wheel, s, natal, g, false);
      DrawPointGlyphs(wheel, library, s, natal, g, g.natalRadius);
      DrawPointGlyphs(transits, library, s, transit, g, g.pointRadius, kTransitGlyphColour);
      int touching = 0, outside = 0, ink = 0;
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
          if (transits.GetPixel(x, y) == 0) continue;
          ++ink;
          if (x >= layout::kColumnX) ++outside;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) touching += wheel.GetPixel(x + dx, y + dy) != 0;
        }
      EXPECT_GT(ink, 0);
      EXPECT_EQ(touching, 0) << "W(1) " << w1 << ", HNMF " << HNMF;
      EXPECT_EQ(outside, 0) << "W(1) " << w1 << ", HNMF " << HNMF;
      EXPECT_LE(TransitBandEdge(g), std::min(g.centreY, kScreenHeight - 1 - g.centreY)) << "W(1) " << w1;
      EXPECT_GT(g.natalRadius, 0);
    }
}

}  // namespace
}  // namespace hs
