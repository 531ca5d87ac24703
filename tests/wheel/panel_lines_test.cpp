// The lines of the chart screen's panels that say what mode is on: an
// empty By Planet list names its planet, the full list names the keys that
// leave it, southern mode stands under the aspect selection.
#include <gtest/gtest.h>

#include <string>

#include "aspects.h"
#include "screen_memory.h"
#include "wheel.h"
#include "wheel_fixture.h"

namespace hs {
namespace {

using namespace testing_wheel;

TEST(PanelLines, AnEmptyByPlanetListNamesThePlanet) {
  Settings s = FactorySettings();
  const SharedTables t = Tables();
  const ComputedChart c = SampleChart();
  const AspectList none;
  MemoryScreen screen;
  GlyphLibrary glyphs(HS_GLYPH_DIR);
  struct Case {
    int PLAC, point;
    std::string second;  // the line under "No aspects found"
  };
  const Case cases[] = {{1, 3, "for MERCURY"}, {1, 11, "for N.NODE"}, {0, 3, ""}};
  for (const Case& k : cases) {
    s.PLAC = k.PLAC;
    s.PLC = PointMask(k.point);
    s.FULL = 0;
    ChartView v(s, t, c, none);
    screen.ClearScreen();
    DrawAspectList(screen, glyphs, v);
    EXPECT_EQ(Trim(screen.RowText(layout::kLowerRow, 62, 18)), "No aspects found");
    EXPECT_EQ(Trim(screen.RowText(layout::kLowerRow + 1, 62, 18)), k.second) << k.point;
  }
}

TEST(PanelLines, TheFullListNamesTheKeysThatLeaveIt) {
  Settings s = FactorySettings();
  const SharedTables t = Tables();
  const ComputedChart c = SampleChart();
  const AspectList a = SampleAspects(s, t, c);
  MemoryScreen screen;
  GlyphLibrary glyphs(HS_GLYPH_DIR);
  s.FULL = 1;
  ChartView v(s, t, c, a);
  DrawAspectList(screen, glyphs, v);
  EXPECT_EQ(Trim(screen.RowText(30, 62, 18)), std::string(kFullListKeysLine));
  s.FULL = 0;
  screen.ClearScreen();
  DrawAspectList(screen, glyphs, v);
  EXPECT_EQ(screen.ScreenText().find(std::string(kFullListKeysLine)), std::string::npos);
}

TEST(PanelLines, SouthernModeStandsUnderTheAspectSelection) {
  Settings s = FactorySettings();
  const SharedTables t = Tables();
  const ComputedChart c = SampleChart();
  const AspectList a;
  MemoryScreen screen;
  ChartView v(s, t, c, a);
  v.houseTitle = "Placidus";
  v.selectionTitle = "ALL ASPECTS";
  v.modeTitle = "SOUTHERN MODE";
  DrawChartTitles(screen, v, GeometryFor(v));
  EXPECT_EQ(screen.RowText(3, 47, 13), "SOUTHERN MODE");
}

}  // namespace
}  // namespace hs
