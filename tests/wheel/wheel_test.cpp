#include "wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "analysis.h"
#include "screen_memory.h"
#include "wheel_fixture.h"

namespace hs {
namespace {

using testing_wheel::FactorySettings;
using testing_wheel::SampleAspects;
using testing_wheel::SampleChart;
using testing_wheel::Tables;

struct Scene {
  Settings s = FactorySettings();
  SharedTables t = Tables();
  ComputedChart c = SampleChart();
  AspectList a;
  MemoryScreen screen;
  MenuState menus;
  GlyphLibrary glyphs{HS_GLYPH_DIR};
  Scene() {
    a = SampleAspects(s, t, c);
    ApplyStartupPalette(screen);
  }
  ChartView View() {
    ChartView v(s, t, c, a);
    v.wheelRotation = DefaultWheelRotation(s, c);
    ChartRecord r;
    r[1] = "Jane";
    r[2] = "Example";
    r[3] = "1988";
    r[4] = "4";
    r[5] = "5";
    r[6] = "10.30";
    r[7] = "AM";
    r[8] = "Toronto";
    r[9] = "Ontario";
    v.titleLines = DefaultTitleLines(r);
    v.houseTitle = s.HSN;
    v.selectionTitle = "ALL ASPECTS";
    return v;
  }
};

TEST(WheelPicture, ChartScreen) {
  Scene sc;
  ChartView v = sc.View();
  DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
  Menu m = ChartMenuFrame(5);
  for (const char* t : {"Orb Sort", "Aspect Type", "By Planet", "Type/Planet", "Main Menu", "Analysis", "<<< 1 >>>"})
    m.items.push_back({t, "", ""});
  DrawMenu(sc.screen, sc.menus, m, 1);
  if (const char* out = std::getenv("HS_CHART_PNG")) {
    EXPECT_TRUE(WritePng(sc.screen, out));
  }
}


TEST(WheelPicture, LargeWheelWithSymbols) {
  Scene sc;
  sc.s.W[1] = 0.949f;
  sc.s.HNMF = 4;
  sc.s.SYM = 1;
  sc.s.SYMX[2] = 1;
  sc.s.SYMX[3] = 1;
  ChartView v = sc.View();
  DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
  if (const char* out = std::getenv("HS_CHART_PNG_BIG")) {
    EXPECT_TRUE(WritePng(sc.screen, out));
  }
}


TEST(WheelGeometry, AscendantRotationPutsCuspOneAtTheLeftEnd) {
  Scene sc;
  const WheelGeometry g = ComputeWheelGeometry(sc.s, DefaultWheelRotation(sc.s, sc.c));
  EXPECT_DOUBLE_EQ(g.wheelRotation, sc.c.cusps[1]);
  const PixelPoint p = PlaceLongitude(g, sc.c.cusps[1], g.CHWR[1]);
  EXPECT_EQ(p.x, g.centreX - g.CHWR[1]);
  EXPECT_EQ(p.y, g.centreY);
  // Cusp 10 (257.5 degrees further on) stands near the top.
  const PixelPoint mc = PlaceLongitude(g, sc.c.cusps[10], g.CHWR[1]);
  EXPECT_LT(mc.y, g.centreY - g.CHWR[1] * 9 / 10);
  // On the drawn wheel the cusp line of cusp 1 runs along the horizontal
  // diameter to the left, in its HCLC colour.
  ChartView v = sc.View();
  DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
  for (int r : {g.cuspInner + 2, (g.cuspInner + g.cuspOuter) / 2 - 3, g.cuspOuter - 2})
    EXPECT_EQ(sc.screen.GetPixel(g.centreX - r, g.centreY), sc.s.HCLC[1]) << "radius " << r;
  // Aries at the left instead: 0 degrees on the diameter.
  const WheelGeometry aries = ComputeWheelGeometry(sc.s, 0);
  EXPECT_EQ(PlaceLongitude(aries, 0, 100).x, aries.centreX - 100);
  EXPECT_EQ(PlaceLongitude(aries, 90, 100).y, aries.centreY + 100);  // counter-clockwise
}

TEST(WheelGeometry, RadiiFromTheSettings) {
  Settings s = FactorySettings();
  s.centreY = 240;
  s.W[1] = 0.75f;
  s.W[2] = 0.85f;
  s.W[4] = 0.85f;
  s.HNMF = 0;
  s.APL = 2;
  s.ADL = 4;
  const WheelGeometry g = ComputeWheelGeometry(s, 0);
  EXPECT_EQ(g.CHWR[1], 180);
  EXPECT_EQ(g.CHWR[2], 153);
  EXPECT_EQ(g.cuspOuter, 153);
  EXPECT_EQ(g.cuspInner, 111);  // 180 x 0.619 = 111.42
  EXPECT_EQ(g.aspectRadius, 111 - 2 - 3);
  EXPECT_EQ(g.signRadius, 166);  // (153 + 180) / 2 = 166.5, half to even
  s.W[1] = 0.99f;
  EXPECT_EQ(ComputeWheelGeometry(s, 0).CHWR[1], 228);  // W(1) held to 0.949
  // A centre set for the whole screen width stays in the wheel square;
  // a picture passes its own.
  s.centreX = 320;
  EXPECT_EQ(ComputeWheelGeometry(s, 0).centreX, 240);
  EXPECT_EQ(ComputeWheelGeometry(s, 0, 320).centreX, 320);
}

TEST(WheelGeometry, CuspInnerByHouseNumberStyle) {
  const double factors[7] = {0.619, 0.547, 0.476, 0.357, 0.357, 0.238, 0.338};
  for (int style = 0; style <= 6; ++style) EXPECT_DOUBLE_EQ(CuspInnerFactor(style), factors[style]) << style;
}

TEST(DisplayLongitudes, CrowdedPointsAreSpread) {
  struct Case {
    std::vector<double> in, out;
  };
  const Case cases[] = {
      {{10, 12, 14, 100, 200}, {5, 12, 19, 100, 200}},
      {{358, 2, 100, 200}, {356.5, 3.5, 100, 200}},
      {{2, 358, 100}, {3.5, 356.5, 100}},
      {{0, 7, 14}, {0, 7, 14}},          // 7 degrees apart: no cluster
      {{50, 51}, {47, 54}},              // M = 50.5, S = 43.5
      {{358, 2, 5}, {354.5, 1.5, 8.5}},  // a cluster across 0 taken whole
      // Single-precision longitudes 7.00 degrees apart (19.3f - 12.3f is
      // 6.999999 in binary): the gap is measured in hundredths, no cluster.
      {{12.3f, 19.3f, 200}, {12.3f, 19.3f, 200}},
      {{10.01f, 17.0f, 200}, {10.005, 17.005, 200}},  // 6.99 apart: M = 13.505
      // A crowd at 10..18 laid out reaches the pair at 358 and 2: the two
      // are laid out again as one cluster, M = (358 + 18 + 360) / 2.
      {{10, 12, 14.5, 16, 18, 100, 358, 2}, {1, 8, 15, 22, 29, 100, 347, 354}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = SpreadLongitudes(c.in);
    ASSERT_EQ(got.size(), c.out.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.out[i], 1e-9) << "case starting " << c.in[0] << ", point " << i;
  }
  // On the chart table: points 1..11 only, 12..14 unchanged.
  std::array<float, 15> L{};
  for (int k = 1; k <= 14; ++k) L[static_cast<size_t>(k)] = 30.0f * k;
  L[1] = 10;
  L[2] = 12;
  L[3] = 14;
  L[12] = 11;
  const auto d = DisplayLongitudes(L);
  EXPECT_FLOAT_EQ(d[1], 5);
  EXPECT_FLOAT_EQ(d[2], 12);
  EXPECT_FLOAT_EQ(d[3], 19);
  EXPECT_FLOAT_EQ(d[4], 120);
  EXPECT_FLOAT_EQ(d[12], 11);
}

TEST(FormatLongitude, SignDegreesAndMinutes) {
  struct Case {
    double L;
    std::string text;
  };
  const Case cases[] = {
      {0, " 0AR 0"},       {15.5, "15AR30"},  {29.99, "29AR59"},
      {359.99, "29PI59"},  // 0.99 x 60 + 0.5 = 59.9
      {359.995, " 0AR 0"},  // 59.7 + 0.5 rounds to 60: the next degree (and sign)
      {29.9999, " 0TA 0"}, {45.9999, "16TA 0"}, {360, " 0AR 0"}, {-30, " 0PI 0"}, {123.4567, " 3LE27"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLongitude(c.L).Text(), c.text) << c.L;
  const LongitudeText t = FormatLongitude(359.99);
  EXPECT_EQ(t.sign, 12);
  EXPECT_EQ(t.degrees, 29);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(FormatLongitude(15.5).PanelText(), std::string("15") + static_cast<char>(248) + "AR30'");
}

TEST(HouseOf, AcrossZeroDegrees) {
  std::array<float, 15> cusps{};
  const float c[13] = {0, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340};
  for (int k = 1; k <= 12; ++k) cusps[static_cast<size_t>(k)] = c[k];
  struct Case {
    double L;
    int house;
  };
  for (const Case& t : std::initializer_list<Case>{{10, 1}, {39.99, 1}, {40, 2}, {355, 12}, {5, 12}, {0, 12}, {340, 12}, {339, 11}})
    EXPECT_EQ(HouseOf(t.L, cusps), t.house) << t.L;
  // A span other than the last one that crosses 0 degrees.
  const float d[13] = {0, 300, 330, 350, 20, 50, 80, 120, 150, 170, 200, 230, 260};
  for (int k = 1; k <= 12; ++k) cusps[static_cast<size_t>(k)] = d[k];
  for (const Case& t : std::initializer_list<Case>{{355, 3}, {0, 3}, {19.9, 3}, {20, 4}, {280, 12}, {300, 1}})
    EXPECT_EQ(HouseOf(t.L, cusps), t.house) << t.L;
  EXPECT_EQ(HouseOf(10, std::array<float, 15>{}), 0);  // no cusps
}

TEST(Wheel, HousesNotCastDrawNoHouses) {
  Scene sc;
  sc.c.housesCast = false;
  sc.s.HCUSP = 1;
  ChartView v = sc.View();
  EXPECT_FALSE(HousesShown(sc.s, sc.c));
  v.wheelRotation = DefaultWheelRotation(sc.s, sc.c);  // the computed Ascendant
  EXPECT_FLOAT_EQ(static_cast<float>(v.wheelRotation), sc.c.ascendant);
  DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
  const WheelGeometry g = GeometryFor(v);
  // No cusp line on the horizontal diameter, no house numbers, the point
  // list instead of the cusp list, and the line on row 30.
  for (int r = g.cuspInner + 2; r < g.cuspOuter - 1; ++r) {
    const int c = sc.screen.GetPixel(g.centreX - r, g.centreY);
    EXPECT_TRUE(c == 0 || c != sc.s.HCLC[1]) << "radius " << r;
  }
  EXPECT_EQ(sc.screen.RowText(1, 62, 3), "SU ");
  EXPECT_EQ(sc.screen.RowText(30, 2, 39), kHousesNotCastMessage);
  const std::string text = sc.screen.ScreenText();
  EXPECT_EQ(text.find("ASC."), std::string::npos);

  // With houses cast the cusp list is there and the line is not.
  Scene cast;
  cast.s.HCUSP = 1;
  ChartView w = cast.View();
  DrawChartScreen(cast.screen, cast.menus, cast.glyphs, w);
  EXPECT_EQ(cast.screen.RowText(1, 62, 4), "ASC.");
  EXPECT_EQ(cast.screen.RowText(10, 62, 4), "M.C.");
  EXPECT_EQ(cast.screen.RowText(10, 68, 8), std::string("28") + static_cast<char>(248) + "PI 0'");
  EXPECT_EQ(cast.screen.ScreenText().find(kHousesNotCastMessage), std::string::npos);
}

TEST(Wheel, HouseSystemsLeaveOutTheirCusps) {
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(CuspShown(1, k), k == 1 || k == 4 || k == 7 || k == 10) << k;
    EXPECT_EQ(CuspShown(2, k), k % 3 != 0) << k;
    EXPECT_TRUE(CuspShown(4, k));
  }
  Scene sc;
  sc.s.HM = 2;  // "Octo": no house numbers, cusps 3, 6, 9, 12 left out of the list
  sc.s.HCUSP = 1;
  ChartView v = sc.View();
  DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
  EXPECT_EQ(sc.screen.RowText(3, 62, 18), std::string(18, ' '));
  EXPECT_EQ(sc.screen.RowText(2, 62, 2), " 2");
}

TEST(Wheel, HouseNumbersInEveryStyle) {
  for (int style = 0; style <= 6; ++style) {
    Scene sc;
    sc.s.HNMF = style;
    ChartView v = sc.View();
    DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
    const WheelGeometry g = GeometryFor(v);
    // House 1's number: the midpoint of cusps 1 and 2, on its circle,
    // moved 5 right and 6 up; the text column is x / 8.
    const PixelPoint p = PlaceAngle(g, HouseNumberAngle(sc.c.cusps, 1, 1, g.wheelRotation), g.houseNumberRadius);
    const int row = (p.y - 6 + 8) / 16 + 1, col = (p.x + 5) / 8;
    EXPECT_EQ(sc.screen.Cell(row, col).ch, '1') << "style " << style;
    EXPECT_EQ(sc.screen.Cell(row, col).fg, 6) << "style " << style;
    EXPECT_EQ(g.cuspInner, static_cast<int>(RoundHalfEven(g.CHWR[1] * CuspInnerFactor(style))));
    // Styles 4 and 5 add a circle outside the numbers.
    const int ring = g.cuspInner + static_cast<int>(RoundHalfEven(0.142857 * g.CHWR[1]));
    const int below = sc.screen.GetPixel(g.centreX, g.centreY + ring);
    if (style == 4 || style == 5) {
      EXPECT_EQ(below, 5) << "style " << style;
    }
  }
  Scene off;
  off.s.HNM = 0;
  ChartView v = off.View();
  DrawWheel(off.screen, off.menus, off.glyphs, v);
  EXPECT_EQ(off.screen.ScreenText().find_first_of("123456789"), std::string::npos);
}

TEST(Wheel, PointListWithRetrogradeMarks) {
  Scene sc;
  ChartView v = sc.View();
  DrawPointList(sc.screen, v);
  EXPECT_EQ(sc.screen.RowText(1, 62, 16), std::string("SU      15") + static_cast<char>(248) + "AR23'");
  EXPECT_EQ(sc.screen.RowText(3, 62, 18), std::string("ME       2") + static_cast<char>(248) + "AR30' R");
  EXPECT_EQ(sc.screen.RowText(4, 79, 1), " ");  // Venus direct
  EXPECT_EQ(sc.screen.RowText(7, 79, 1), "R");  // Saturn
  EXPECT_EQ(sc.screen.Cell(1, 62).fg, ColourFromCode(sc.s.PCOLR, 1, 15));
}

TEST(Wheel, AspectLineFields) {
  Scene sc;
  const AspectEntry e{1, 8, 2, 512};  // SU square MO, 5 degrees 7 minutes
  DrawAspectLine(sc.screen, sc.glyphs, sc.s, sc.t, e, 16 * 4, 60);
  EXPECT_EQ(sc.screen.RowText(5, 62, 16), std::string("SU Sqr MO  5") + static_cast<char>(248) + "  7");
  EXPECT_EQ(sc.screen.Cell(5, 62).fg, ColourFromCode(sc.s.PCOLR, 1, 15));
  EXPECT_EQ(sc.screen.Cell(5, 65).fg, ColourFromCode(sc.s.ASCOLR, 8, 15));
  EXPECT_EQ(sc.screen.Cell(5, 76).fg, ColourFromCode(sc.s.ASCOLR, 8, 15));
  DrawAspectLine(sc.screen, sc.glyphs, sc.s, sc.t, AspectEntry{12, 1, 13, 1099}, 16 * 5, 60);
  EXPECT_EQ(sc.screen.RowText(6, 62, 16), std::string("AS Cnj MC 10") + static_cast<char>(248) + " 59");
}

TEST(Wheel, SymbolDisplayDrawsGlyphsButKeepsTheAnglesNames) {
  Scene sc;
  sc.s.SYM = 1;
  sc.s.SYMX[2] = 1;
  sc.s.SYMX[3] = 0;
  DrawAspectLine(sc.screen, sc.glyphs, sc.s, sc.t, AspectEntry{1, 8, 12, 100}, 16 * 4, 60);
  EXPECT_EQ(sc.screen.RowText(5, 62, 3), "   ");   // the Sun's glyph is no text
  EXPECT_EQ(sc.screen.RowText(5, 69, 2), "AS");    // point 12 keeps its name
  int ink = 0;
  for (int y = 64; y < 80; ++y)
    for (int x = 8 * 61; x < 8 * 64; ++x) ink += sc.screen.GetPixel(x, y) == ColourFromCode(sc.s.PCOLR, 1, 15);
  EXPECT_GT(ink, 10);
  // An esoteric kind keeps its name without SYM(3).
  DrawAspectLine(sc.screen, sc.glyphs, sc.s, sc.t, AspectEntry{1, 7, 2, 100}, 16 * 6, 60);
  EXPECT_EQ(sc.screen.RowText(7, 65, 3), "Qnt");
  sc.s.SYMX[3] = 1;
  sc.screen.ClearScreen();
  DrawAspectLine(sc.screen, sc.glyphs, sc.s, sc.t, AspectEntry{1, 7, 2, 100}, 16 * 6, 60);
  EXPECT_EQ(sc.screen.RowText(7, 65, 3), "   ");
}

TEST(Wheel, ShortAndFullAspectLists) {
  Scene sc;
  ASSERT_GT(sc.a.count, 24);
  ChartView v = sc.View();
  DrawAspectList(sc.screen, sc.glyphs, v);
  const auto line = [&](int row) { return sc.screen.RowText(row, 62, 2); };
  EXPECT_EQ(line(21), sc.t.PointNames.at(sc.a.entry[1].first));
  EXPECT_EQ(line(30), sc.t.PointNames.at(sc.a.entry[10].first));
  sc.s.FULL = 1;
  sc.screen.ClearScreen();
  DrawAspectList(sc.screen, sc.glyphs, v);
  EXPECT_EQ(line(4), sc.t.PointNames.at(sc.a.entry[1].first));
  EXPECT_EQ(line(27), sc.t.PointNames.at(sc.a.entry[24].first));
  EXPECT_EQ(sc.screen.RowText(28, 62, 2), "  ");
  EXPECT_EQ(Trim(sc.screen.RowText(2, 62, 18)), std::to_string(sc.a.count) + " aspects");
}

TEST(Wheel, OrbPanel) {
  Scene sc;
  ChartView v = sc.View();
  DrawOrbPanel(sc.screen, v, 21);
  EXPECT_EQ(sc.screen.RowText(21, 62, 11), "ORB SET: #" + std::to_string(sc.s.ORB_SEL));
  // What is drawn is the panel's own text: the AspectMenuNames entry, a
  // blank and the orb, in two columns of seven rows, in ASPCOLR colours.
  const std::array<int, 14> order{1, 14, 8, 10, 6, 2, 13, 11, 4, 7, 5, 3, 9, 12};
  for (int slot = 0; slot < 14; ++slot) {
    const int k = order[static_cast<size_t>(slot)];
    const int row = 22 + slot % 7, col = slot < 7 ? 62 : 72;
    const std::string text = sc.t.AspectMenuNames[static_cast<size_t>(k)] + " " +
                             OrbDegreesText(sc.s.orbs[static_cast<size_t>(k)]);
    EXPECT_EQ(sc.screen.RowText(row, col, static_cast<int>(text.size()) + 1), text + " ") << "kind " << k;
    EXPECT_EQ(sc.screen.Cell(row, col).fg, sc.s.ASPCOLR[static_cast<size_t>(k)]) << "kind " << k;
  }
  EXPECT_EQ(sc.screen.RowText(22, 62, 4), "Cnj ");
  EXPECT_EQ(sc.screen.RowText(23, 62, 3), "Opp");
  EXPECT_EQ(sc.screen.RowText(22, 72, 3), "Ses");  // sesquiquadrate
  EXPECT_EQ(sc.screen.RowText(23, 72, 3), "SSq");  // semi-square
  EXPECT_EQ(sc.screen.RowText(28, 72, 3), "BQn");
}

TEST(Wheel, ErasingAspectLinesKeepsATypedKey) {
  Scene sc;
  ChartView v = sc.View();
  DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
  const WheelGeometry g = GeometryFor(v);
  // The first aspect's line: its mid point is lit in the kind's colour.
  const AspectEntry& e = sc.a.entry[1];
  const PixelPoint a = PlaceLongitude(g, sc.c.pointLongitudes[static_cast<size_t>(e.first)], g.aspectRadius);
  const PixelPoint b = PlaceLongitude(g, sc.c.pointLongitudes[static_cast<size_t>(e.second)], g.aspectRadius);
  sc.screen.QueueKey("t");
  AspectList one;
  one.count = 1;
  one.entry[1] = e;
  EXPECT_NE(sc.screen.GetPixel(a.x, a.y), 0);
  EXPECT_EQ(EraseAspectLines(sc.screen, v, g, one), "t");
  EXPECT_EQ(sc.screen.GetPixel(a.x, a.y), 0);
  EXPECT_EQ(sc.screen.GetPixel(b.x, b.y), 0);
  EXPECT_EQ(EraseAspectLines(sc.screen, v, g, one), "");
}

TEST(Wheel, SignAndPointGlyphsAreDrawnFromTheGlyphFiles) {
  Scene sc;
  ChartView v = sc.View();
  const WheelGeometry g = GeometryFor(v);
  const GlyphSet& signs = sc.glyphs.Set(SignGlyphSize(g));
  EXPECT_EQ(signs.width, SignGlyphSize(g));
  for (int n = 1; n <= 12; ++n) EXPECT_FALSE(signs.signs[static_cast<size_t>(n)].Empty()) << n;
  const GlyphSet& points = sc.glyphs.Set(PointGlyphSize(g));
  for (int k = 1; k <= 14; ++k) {
    EXPECT_FALSE(points.points[static_cast<size_t>(k)].Empty()) << k;
    EXPECT_FALSE(points.aspects[static_cast<size_t>(k)].Empty()) << k;
  }
  DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
  // Around Aries' place on its ring, pixels of the sign's colour.
  const PixelPoint p = PlaceLongitude(g, 15, g.signRadius);
  int ink = 0;
  for (int y = p.y - 8; y <= p.y + 8; ++y)
    for (int x = p.x - 8; x <= p.x + 8; ++x) ink += sc.screen.GetPixel(x, y) == ColourFromCode(sc.s.ZCOLR, 1, 15);
  EXPECT_GT(ink, 10);
  // Without glyph files the wheel writes the codes.
  GlyphLibrary none(::testing::TempDir() + "/no-glyphs-here");
  Scene bare;
  ChartView w = bare.View();
  DrawWheel(bare.screen, bare.menus, none, w);
  EXPECT_NE(bare.screen.ScreenText().find("AR"), std::string::npos);
}

TEST(Wheel, TransitDisplayDrawsBothWheels) {
  Scene sc;
  ComputedChart outer = SampleChart();
  for (int k = 1; k <= 13; ++k) outer.pointLongitudes[static_cast<size_t>(k)] += 90;
  ChartView v = sc.View();
  v.outer = &outer;
  DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
  const WheelGeometry g = GeometryFor(v);
  EXPECT_EQ(sc.screen.GetPixel(g.centreX, g.centreY - g.CHWR[1]), 1);  // rings in colour 1
}

TEST(Wheel, RingsThatTheSettingsSwitchOn) {
  Scene sc;
  ChartView v = sc.View();
  const WheelGeometry g = GeometryFor(v);
  sc.s.CHWM = {0, 1, 0, 1, 1, 0};  // rings 1, 3 and 4
  sc.s.HNMF = 0;
  DrawWheelRings(sc.screen, sc.menus, v, g);
  ASSERT_EQ(g.CHWR[2], g.CHWR[4]);  // the factory proportions share a radius
  for (int k : {1, 3, 4, 5}) {
    const int want = sc.s.CHWM[static_cast<size_t>(k)] ? 5 : 0;
    EXPECT_EQ(sc.screen.GetPixel(g.centreX, g.centreY - g.CHWR[static_cast<size_t>(k)]), want) << "ring " << k;
  }
  EXPECT_EQ(sc.screen.GetPixel(4, 240), 6);  // the panel behind the wheel
}

TEST(Wheel, TickSets) {
  struct Case {
    int divisions;
    int length;       // DG360, DG5 or DG10 as the set needs
    double rotation;
    double litAngle;  // drawing angle of one tick
    double darkAngle; // a drawing angle with no tick (-1: none checked)
    bool drawn;
    bool transit;
  };
  const Case cases[] = {
      {360, 4, 0.5, 0, -1, true, false},   // whole degrees of the drawing angle
      {360, 0, 0, 0, -1, false, false},    // DG360 0: not drawn
      {72, 8, 1, 4, 0, true, false},       // multiples of 5 in longitude
      {72, 0, 0, 0, -1, false, false},     // DG5 0: not drawn
      {36, 12, 2, 8, 0, true, false},      // multiples of 10 in longitude
      {36, 0, 2, 8, 0, true, false},       // DG10 0: one pixel a place
      {12, 0, 3, 27, 0, true, false},      // the sign boundaries across the ring
      {36, 12, 0, 10, 5, true, true},      // transit mode: colour 1
  };
  for (const Case& c : cases) {
    Settings s = FactorySettings();
    s.DEGM = {0, 1, 0, 0, 0, 0};
    s.DEGR[1] = c.divisions;
    s.DG360 = s.DG5 = s.DG10 = c.length;
    const WheelGeometry g = ComputeWheelGeometry(s, c.rotation);
    MemoryScreen screen;
    DrawTickSets(screen, s, g, c.transit);
    const int r0 = g.CHWR[2] + 1;
    int length = static_cast<int>(RoundHalfEven(c.length * g.CHWR[1] / 210.0));
    if (c.divisions == 12) length = g.CHWR[1] - g.CHWR[2];
    const int colour = c.transit ? 1 : (c.divisions == 360 ? 9 : 8);
    const PixelPoint a = PlaceAngle(g, c.litAngle, r0), b = PlaceAngle(g, c.litAngle, r0 + length);
    const std::string what = std::to_string(c.divisions) + " divisions, length " + std::to_string(c.length);
    EXPECT_EQ(screen.GetPixel(a.x, a.y), c.drawn ? colour : 0) << what;
    EXPECT_EQ(screen.GetPixel(b.x, b.y), c.drawn ? colour : 0) << what;
    if (c.darkAngle >= 0) {
      const PixelPoint d = PlaceAngle(g, c.darkAngle, r0);
      EXPECT_EQ(screen.GetPixel(d.x, d.y), 0) << what << ": ticks follow the rotation";
    }
    if (c.divisions == 36 && c.length == 0) {
      const PixelPoint past = PlaceAngle(g, c.litAngle, r0 + 2);
      EXPECT_EQ(screen.GetPixel(past.x, past.y), 0) << what;
    }
  }
}

TEST(Wheel, CuspLinesInTheirColoursAndErased) {
  Scene sc;
  ChartView v = sc.View();
  const WheelGeometry g = GeometryFor(v);
  DrawCusps(sc.screen, sc.s, sc.c, g);
  for (int k = 1; k <= 12; ++k) {
    const PixelPoint o = PlaceLongitude(g, sc.c.cusps[static_cast<size_t>(k)], g.cuspOuter);
    const PixelPoint i = PlaceLongitude(g, sc.c.cusps[static_cast<size_t>(k)], g.cuspInner);
    EXPECT_EQ(sc.screen.GetPixel(o.x, o.y), sc.s.HCLC[static_cast<size_t>(k)]) << "cusp " << k;
    EXPECT_EQ(sc.screen.GetPixel(i.x, i.y), sc.s.HCLC[static_cast<size_t>(k)]) << "cusp " << k;
  }
  DrawCusps(sc.screen, sc.s, sc.c, g, true);
  for (int k = 1; k <= 12; ++k) {
    const PixelPoint o = PlaceLongitude(g, sc.c.cusps[static_cast<size_t>(k)], g.cuspOuter);
    EXPECT_EQ(sc.screen.GetPixel(o.x, o.y), 0) << "cusp " << k;
  }
}

TEST(Wheel, NoHousesMeansNoCuspsNumbersOrCuspList) {
  struct Case {
    int HM;
    bool cast;
  };
  for (const Case& c : {Case{0, true}, Case{4, false}}) {
    Scene sc;
    sc.s.HM = c.HM;
    sc.s.HCUSP = 1;
    sc.c.housesCast = c.cast;
    ChartView v = sc.View();
    const WheelGeometry g = GeometryFor(v);
    DrawWheel(sc.screen, sc.menus, sc.glyphs, v);
    const std::string what = "HM " + std::to_string(c.HM) + (c.cast ? ", cast" : ", not cast");
    // The glyph files are there, so any digit on the wheel is a house number.
    EXPECT_EQ(sc.screen.ScreenText().find_first_of("0123456789"), std::string::npos) << what;
    const PixelPoint o = PlaceLongitude(g, sc.c.cusps[4], g.cuspOuter - 1);
    EXPECT_NE(sc.screen.GetPixel(o.x, o.y), sc.s.HCLC[4]) << what;
    sc.screen.ClearScreen();
    DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
    EXPECT_EQ(sc.screen.ScreenText().find("ASC."), std::string::npos) << what;
    EXPECT_EQ(sc.screen.RowText(1, 62, 3), "SU ") << what;
  }
}

TEST(Wheel, AspectLinesInTheKindColourAndFromTheTransitPoint) {
  Scene sc;
  const AspectEntry e{1, 8, 5, 100};  // SU square MA
  AspectList one;
  one.count = 1;
  one.entry[1] = e;
  const int colour = ColourFromCode(sc.s.ASCOLR, 8, -1);
  ASSERT_GT(colour, 0);
  ChartView v = sc.View();
  const WheelGeometry g = GeometryFor(v);
  DrawAspectLines(sc.screen, v, g, one);
  const PixelPoint a = PlaceLongitude(g, sc.c.pointLongitudes[1], g.aspectRadius);
  const PixelPoint b = PlaceLongitude(g, sc.c.pointLongitudes[5], g.aspectRadius);
  EXPECT_EQ(sc.screen.GetPixel(a.x, a.y), colour);
  EXPECT_EQ(sc.screen.GetPixel(b.x, b.y), colour);

  // Transit display: the first end at the transiting point.
  ComputedChart outer = SampleChart();
  outer.pointLongitudes[1] = 200;
  v.outer = &outer;
  sc.screen.ClearScreen();
  DrawAspectLines(sc.screen, v, g, one);
  const PixelPoint t = PlaceLongitude(g, 200, g.aspectRadius);
  EXPECT_EQ(sc.screen.GetPixel(t.x, t.y), colour);
  EXPECT_EQ(sc.screen.GetPixel(b.x, b.y), colour);
  EXPECT_EQ(sc.screen.GetPixel(a.x, a.y), 0);
}

TEST(Wheel, PointGlyphsStandAtTheirDisplayLongitudes) {
  Scene sc;
  // Sun, Moon and Mercury at 10, 12 and 14 degrees, the others far away.
  for (int k = 1; k <= kWheelPoints; ++k) sc.c.pointLongitudes[static_cast<size_t>(k)] = 60.0f + 25.0f * k;
  sc.c.pointLongitudes[1] = 10;
  sc.c.pointLongitudes[2] = 12;
  sc.c.pointLongitudes[3] = 14;
  sc.s.PDL = 0;  // no marks at the true longitudes
  ChartView v = sc.View();
  v.wheelRotation = 0;
  const WheelGeometry g = GeometryFor(v);
  DrawPointGlyphs(sc.screen, sc.glyphs, sc.s, sc.c, g);
  const int half = PointGlyphSize(g) / 2;
  auto inkAround = [&](double L, int colour) {
    const PixelPoint p = PlaceLongitude(g, L, g.pointRadius);
    int ink = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
      for (int x = p.x - half; x <= p.x + half; ++x) ink += sc.screen.GetPixel(x, y) == colour;
    return ink;
  };
  const int sun = ColourFromCode(sc.s.PCOLR, 1, 15), mercury = ColourFromCode(sc.s.PCOLR, 3, 15);
  ASSERT_NE(sun, mercury);
  EXPECT_GT(inkAround(5, sun), 5);
  EXPECT_GT(inkAround(19, mercury), 5);
  EXPECT_EQ(inkAround(19, sun), 0);
  EXPECT_EQ(inkAround(5, mercury), 0);
}

TEST(Wheel, GlyphFilesAreScreenImages) {
  // Put with RestoreRect, a glyph file sets colour 15 exactly where the
  // wheel finds ink; the size file holds the cell width and height.
  for (const std::string name : {"ZGL16-1.DAT", "PGL20-11.DAT", "AGL14-8.DAT"}) {
    const auto bytes = ReadWholeFile(std::string(HS_GLYPH_DIR) + "/" + name);
    ASSERT_TRUE(bytes) << name;
    const PlanarImage image(bytes->begin(), bytes->end());
    const GlyphMask mask = DecodeGlyph(image);
    ASSERT_FALSE(mask.Empty()) << name;
    MemoryScreen screen;
    screen.RestoreRect(10, 20, image);
    int ink = 0;
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x) {
        const bool on = mask.ink[static_cast<size_t>(y * mask.w + x)] != 0;
        ink += on;
        EXPECT_EQ(screen.GetPixel(10 + x, 20 + y), on ? 15 : 0) << name << " at " << x << ", " << y;
      }
    EXPECT_GT(ink, 10) << name;
  }
  const auto size = ReadWholeFile(std::string(HS_GLYPH_DIR) + "/ZGL16-SZ.DAT");
  ASSERT_TRUE(size);
  EXPECT_EQ(std::string(size->begin(), size->end()), " 16 \r\n 16 \r\n");
}

TEST(Wheel, AMinuteThatRoundsToSixtyIsTheNextDegreeOnTheScreen) {
  Scene sc;
  sc.c.pointLongitudes[1] = 29.9999f;  // 59.994 minutes
  sc.c.cusps[10] = 359.9999f;
  ChartView v = sc.View();
  DrawPointList(sc.screen, v);
  EXPECT_EQ(sc.screen.RowText(1, 62, 16), std::string("SU       0") + static_cast<char>(248) + "TA 0'");
  sc.s.HCUSP = 1;
  DrawCuspList(sc.screen, v);
  EXPECT_EQ(sc.screen.RowText(10, 68, 8), std::string(" 0") + static_cast<char>(248) + "AR 0'");
}

TEST(Wheel, DrawingLeavesThePointerAsItWas) {
  Scene sc;
  sc.screen.MouseReset();
  sc.screen.MouseShow();
  ChartView v = sc.View();
  DrawChartScreen(sc.screen, sc.menus, sc.glyphs, v);
  EXPECT_TRUE(sc.screen.MouseVisible());
}

// The wheel's background is kept by the glyph library and put back on the
// next draws: every draw (the first, the second that records the turning
// part, the third that puts it back) leaves the very pixels and text cells
// that drawing it afresh leaves, over any screen, for settings that change
// what the background holds. One library keeps the drawings of all the
// cases, so that a key missing a value would show a stale one.
TEST(WheelBackground, KeptIsAsDrawnAfresh) {
  struct Case {
    const char* name;
    std::function<void(Settings&)> set;
    bool transit = false;
    bool picture = false;
    bool glyphFiles = true;
  };
  const Case cases[] = {
      {"factory settings", [](Settings&) {}},
      {"Aries at the left", [](Settings& s) { s.ASCR = 0; }},
      {"a turning set before the 360 set",
       [](Settings& s) {
         s.DEGM = {0, 1, 1, 1, 1, 1};
         s.DEGR = {0, 12, 360, 36, 72, 360};
         s.DG360 = 9;
       }},
      {"every ring, house-number style 4", [](Settings& s) { s.CHWM = {0, 1, 1, 1, 1, 1}, s.HNMF = 4; }},
      {"the smallest wheel", [](Settings& s) { s.W[1] = kWheelSizeMin; }},
      {"the largest wheel, long ticks", [](Settings& s) { s.W[1] = kWheelDrawMax, s.DG360 = 10, s.DG10 = 40; }},
      {"transits", [](Settings&) {}, true},
      {"the picture layout", [](Settings&) {}, false, true},
      {"no glyph files", [](Settings&) {}, false, false, false},
  };
  GlyphLibrary keptGlyphs(HS_GLYPH_DIR);
  GlyphLibrary noFiles(::testing::TempDir() + "/no-glyphs-here");
  GlyphLibrary noFilesAfresh(::testing::TempDir() + "/no-glyphs-here");
  noFilesAfresh.KeepDrawings(false);
  for (const Case& c : cases) {
    Scene afresh, kept;
    for (Scene* sc : {&afresh, &kept}) {
      c.set(sc->s);
      sc->a = SampleAspects(sc->s, sc->t, sc->c);
    }
    afresh.glyphs.KeepDrawings(false);
    ComputedChart outer = SampleChart();
    for (int k = 1; k <= kWheelPoints; ++k) outer.pointLongitudes[static_cast<size_t>(k)] += 40;
    for (int pass = 1; pass <= 3; ++pass) {
      const std::string what = std::string(c.name) + ", draw " + std::to_string(pass);
      for (Scene* sc : {&afresh, &kept}) {
        // A different screen under each draw.
        for (int i = 0; i < 40; ++i)
          sc->screen.DrawLine((i * 37 + pass) % 640, (i * 91) % 480, (i * 53) % 640, (i * 17 + pass) % 480, i % 16);
        ChartView v = sc->View();
        if (c.transit) v.outer = &outer;
        GlyphLibrary& glyphs = sc == &afresh ? (c.glyphFiles ? afresh.glyphs : noFilesAfresh)
                                             : (c.glyphFiles ? keptGlyphs : noFiles);
        if (c.picture) {
          v.pictureMode = true;
          v.centreX = 320;
          DrawWheel(sc->screen, sc->menus, glyphs, v);
        } else {
          DrawChartScreen(sc->screen, sc->menus, glyphs, v);
        }
      }
      ASSERT_TRUE(afresh.screen.Frame() == kept.screen.Frame()) << what << ": pixels differ";
      EXPECT_EQ(afresh.screen.ScreenText(), kept.screen.ScreenText()) << what;
      for (int r = 1; r <= kTextRows; ++r)
        for (int col = 1; col <= kTextCols; ++col) {
          const TextCell &x = afresh.screen.Cell(r, col), &y = kept.screen.Cell(r, col);
          EXPECT_TRUE(x.fg == y.fg && x.bg == y.bg) << what << ": cell " << r << "," << col;
        }
    }
  }
}

}  // namespace
}  // namespace hs
