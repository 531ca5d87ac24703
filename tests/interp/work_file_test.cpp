// Phase 1: INTERP.DAT from the analysis files of a chart.
#include <gtest/gtest.h>

#include "interp_internal.h"
#include "interp_fixture.h"
#include "textio.h"

namespace hs::test {
namespace {



// A chart without houses, with the Ascendant and MC counted in the
// elements and qualities, and with aspect patterns.
AnalysisInput PatternChart() {
  // The eleven values are points 1 to 11; 12 and 13 are set separately below. 5.00, 95.50, 186.00
  // and 276.00 stand about 90 degrees apart, and 5.00, 124.00 and 245.30 about 120, so moving one
  // value can break a pattern.
  AnalysisInput in = ChartWith({5.00, 124.00, 21.50, 186.00, 95.50, 245.30, 276.00, 150.20, 300.40,
                                210.70, 80.00});
  // The empty first item keeps the indexes equal to the chart's field numbers, which start at 1 in
  // the loop.
  const char* items[] = {"", "Ada", "Brenner", "1982", "7", "14", "6.40", "PM", "Bristol",
                         "Avon", "England", "+51.27", "+2.35", "-1"};
  for (int f = 1; f <= 13; ++f) in.chart[f] = items[f];
  in.listName = "N2";
  in.listRecord = 3;
  in.HM = 0;
  in.ASMC = 1;  // AS and MC count in the elements and qualities
  in.computed.pointLongitudes[12] = 200.0f;
  in.computed.pointLongitudes[13] = 110.0f;
  return in;
}

TEST(WorkFile, GoldenChartWithHousesEverySection) {
  InterpFolder f;
  f.Analyse(GoldenChart());
  ExpectGolden("INTERP-houses.DAT", f.WorkText());
}

TEST(WorkFile, GoldenChartWithoutHousesEverySection) {
  InterpFolder f;
  f.Analyse(PatternChart());
  ExpectGolden("INTERP-nohouses.DAT", f.WorkText());
}

// Markers of the sections a work text holds, in order.
std::vector<std::string> Markers(const std::string& work) {
  std::vector<std::string> out;
  for (const auto& line : SplitLines(work))
    if (!line.empty() && line[0] == '*') out.push_back(line);
  return out;
}

TEST(WorkFile, WithoutHousesTheHouseSectionsAreAbsent) {
  InterpFolder f;
  f.Analyse(PatternChart());
  // Not every gap in the numbers comes from the missing houses: 12 and 14 have no section in any
  // chart.
  const std::vector<std::string> want = {"*1", "*2", "*3", "*4", "*5", "*6", "*13", "*20",
                                         "*21", "*23", "*26", "*27", "*28"};
  EXPECT_EQ(Markers(f.WorkText()), want);
}

TEST(WorkFile, SlotsFollowINTPAndSkipCodesWithoutASection) {
  InterpFolder f;
  f.Analyse(GoldenChart());
  // Z (26), A (1), L (12: none), blank, "!" (no code), W (23), N (14: none).
  f.settings.INTP = "-ZAL !WN";
  const std::vector<std::string> want = {"*26", "*1", "*23"};
  EXPECT_EQ(Markers(f.WorkText()), want);
}

TEST(WorkFile, DominantLowerHemisphereWritesLH) {
  InterpFolder f;
  // The first eight points lie below and the next two above. The eleventh, at 100, is below as
  // well, yet the expected count stays 8, so it is not counted.
  AnalysisInput in = ChartWith({10, 20, 30, 40, 50, 60, 70, 80, 200, 210, 100});
  SetEqualHouses(in, 0);  // houses 1-6 from 0 to 180: eight planets below
  f.Analyse(in);
  f.settings.INTP = "-G";
  EXPECT_EQ(SplitLines(f.WorkText()), (std::vector<std::string>{"*7", "PLA-HEMI", "PLANETS IN HEMISPHERE", "LH 8", ""}));
  AnalysisInput upper = ChartWith({190, 200, 210, 220, 230, 240, 250, 260, 10, 20, 100});
  SetEqualHouses(upper, 0);
  f.Analyse(upper);
  EXPECT_EQ(SplitLines(f.WorkText())[3], "UH 8");
}

TEST(WorkFile, AspectSectionsFindTheListAgainInTheirOrder) {
  InterpFolder f;
  f.Analyse(GoldenChart());
  std::vector<int> asked;
  const AspectFinder inner = f.Finder();
  // Wraps the fixture's own finder, so the sections get real aspects while each requested sort is
  // noted.
  const AspectFinder finder = [&](int sort) {
    asked.push_back(sort);
    return inner(sort);
  };
  // "[" follows Z in ASCII and so selects section 27, ahead of 26; the sorts asked for are then 1
  // and 0.
  f.settings.INTP = "-[Z";
  const auto lines = SplitLines(InterpretationWorkText(f.job, f.settings, f.tables, finder));
  EXPECT_EQ(asked, (std::vector<int>{1, 0}));
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[0], "*27");
  EXPECT_EQ(lines[3], f.tables.PointNames[1] + " " + f.tables.AspectMenuNames[10] + " " + f.tables.PointNames[6]);
}

TEST(WorkFile, DesignStepsBeforeSlotsOneFourteenAndTwentyEight) {
  InterpFolder f;
  f.Analyse(GoldenChart());
  int steps = 0;
  f.settings.DESM = 1;
  InterpretationWorkText(f.job, f.settings, f.tables, f.Finder(), [&] { ++steps; });
  EXPECT_EQ(steps, 3);
  // The counter is not reset: staying at 3 shows that this second run makes no step.
  f.settings.DESM = 0;
  InterpretationWorkText(f.job, f.settings, f.tables, f.Finder(), [&] { ++steps; });
  EXPECT_EQ(steps, 3);
}

TEST(WorkFile, DamagedAnalysisFilesGiveLinesNotACrash) {
  // No data at all, one long line without a break, and nothing but empty lines.
  for (const std::string& data : {std::string(), std::string(2250, 'x'), std::string(100000, '\n')}) {
    InterpFolder f;
    f.Put("XD-DATA.DAT", data);
    f.Put("PATTERN.DAT", "garbage\r\n\r\n");
    // Analyse is not run here, so the job is filled by hand; with houses on, the house sections
    // are expected too.
    f.job.houses = true;
    f.job.ascendant = 0.0;
    const std::string work = InterpretationWorkText(f.job, f.settings, f.tables, AspectFinder());
    EXPECT_EQ(Markers(work).size(), interp::AllSections().size()) << data.size();
  }
}

}  // namespace
}  // namespace hs::test
