// Chart shapes and concentrations from the gaps of the LongitudeRing.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "analysis.h"
#include "chart_fixtures.h"

namespace hs {
namespace {

LongitudeRing RingOf(const std::vector<double>& planets) {
  return ComputeChartBasics(test::ChartWith(planets)).ring;
}

// Ten planets `step` degrees apart from `start`.
LongitudeRing Spaced(double start, double step) {
  AnalysisInput in;
  for (int p = 1; p <= 10; ++p) in.computed.pointLongitudes[p] = static_cast<float>(start + step * (p - 1));
  return ComputeChartBasics(in).ring;
}

TEST(LongitudeRing, OrdersByLongitudeAndFoldsTheWideGap) {
  const LongitudeRing r = RingOf({50, 10, 30, 20, 40, 60, 70, 80, 90, 10});
  EXPECT_EQ(r.X[1], 2);   // MO at 10 before PL at 10: lower point first
  EXPECT_EQ(r.X[2], 10);
  EXPECT_EQ(r.X[10], 9);
  EXPECT_EQ(r.G[1], 0);
  EXPECT_EQ(r.G[2], 1000);
  EXPECT_EQ(r.G[10], 8000);  // 280 degrees round to 10 becomes 360 - 280
}

TEST(LongitudeRing, WindowOneMatchingCountsOneAtOnce) {
  const LongitudeRing r = Spaced(0, 36);
  EXPECT_EQ(WindowCount(r, 2, 0, 8000).count, 1);
  EXPECT_EQ(WindowCount(r, 2, 7300, 8000).count, 0);
  // Five gaps of 5 degrees, the first of them window 1: the count is 1.
  const LongitudeRing first = RingOf({0, 5, 100, 105, 200, 205, 300, 305, 310, 320});
  EXPECT_EQ(WindowCount(first, 1, 0, 1000).count, 1);
  EXPECT_EQ(GapCount(first, 0, 1000), 5);
  // Window 1 (20 degrees) fails: windows 2..10 are counted; hi is exclusive.
  const LongitudeRing later = RingOf({0, 20, 25, 100, 105, 200, 205, 300, 305, 350});
  EXPECT_EQ(WindowCount(later, 1, 0, 1000).count, 4);
  EXPECT_EQ(WindowCount(later, 1, 0, 1001).count, 5);
  EXPECT_EQ(WindowCount(later, 1, 0, 1000).lastSum, 1000);  // window 10: G10
}

TEST(BlockRule, AdaptiveBlockTakesItsPairFromTheFirstBlock) {
  // Nine planets 17.5 degrees apart, the tenth 110 degrees beyond them.
  AnalysisInput in;
  for (int p = 1; p <= 9; ++p) in.computed.pointLongitudes[p] = static_cast<float>(20 + 17.5 * (p - 1));
  in.computed.pointLongitudes[10] = 270;
  const LongitudeRing r = ComputeChartBasics(in).ring;
  BlockRule funnel({{0, 150}, {0, 0}, {60, 180}}, 6000);
  EXPECT_TRUE(funnel.Matches(r, {"811"}));
  EXPECT_EQ(funnel.Low(2), 8000);
  EXPECT_EQ(funnel.High(2), 14000);
  EXPECT_EQ(funnel.Low(3), 6000);  // not adaptive: its low bound is not 0
}

TEST(BlockRule, AdaptedPairStaysUntilTheRuleIsLoadedAgain) {
  const LongitudeRing r = Spaced(0, 10);  // block 1 of 3 gaps sums to 30 degrees
  BlockRule seeSaw({{0, 100}, {0, 0}, {0, 100}, {0, 0}}, 10000);
  EXPECT_FALSE(seeSaw.Matches(r, {"3151"}));
  EXPECT_EQ(seeSaw.Low(2), 11500);  // (36000 - 3000 - 10000) / 2
  EXPECT_EQ(seeSaw.High(2), 21500);
  EXPECT_EQ(seeSaw.Low(4), 0);      // never examined
  // Four planets in 30 degrees, 150 empty, six in 50, 130 empty.
  const LongitudeRing s = RingOf({0, 10, 20, 30, 180, 190, 200, 210, 220, 230});
  BlockRule fresh({{0, 100}, {0, 0}, {0, 100}, {0, 0}}, 10000);
  EXPECT_TRUE(fresh.Matches(s, {"3151"}));
  EXPECT_EQ(fresh.Low(4), 6000);
  EXPECT_EQ(fresh.High(4), 21500);
  // Four planets within 1.5 degrees, 120 empty, six in 50, 188.5 empty: a
  // fresh rule wants block 2 in 129.25..229.25 and fails; the rule adapted
  // to the first ring keeps 115..215 and matches.
  const LongitudeRing u = RingOf({0, 0.5, 1, 1.5, 121.5, 131.5, 141.5, 151.5, 161.5, 171.5});
  EXPECT_FALSE(BlockRule({{0, 100}, {0, 0}, {0, 100}, {0, 0}}, 10000).Matches(u, {"3151"}));
  EXPECT_TRUE(seeSaw.Matches(u, {"3151"}));
  EXPECT_EQ(seeSaw.Low(2), 11500);
}

struct ShapeCase {
  const char* what;
  LongitudeRing ring;
  std::string name;  // empty: the shape is not checked
  std::string concentration;
};

void ExpectShapes(std::span<const ShapeCase> cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChartShape s = FindChartShape(c.ring);
    if (!c.name.empty()) {
      EXPECT_EQ(std::string(ChartShapeName(s.code)), c.name);
    }
    EXPECT_EQ(s.concentration.text, c.concentration);
  }
}

TEST(ChartShape, ExamplesClassify) {
  AnalysisInput funnel;
  for (int p = 1; p <= 9; ++p) funnel.computed.pointLongitudes[p] = static_cast<float>(20 + 17.5 * (p - 1));
  funnel.computed.pointLongitudes[10] = 270;
  const ShapeCase cases[] = {
      {"ten planets 4 degrees apart", Spaced(10, 4), "WEDGE", "STELLIUM"},
      {"ten planets 8 degrees apart", Spaced(10, 8), "FAN", "STELLIUM"},
      {"nine 17.5 apart, one 110 beyond", ComputeChartBasics(funnel).ring, "FUNNEL", ""},
      {"every gap 36 degrees", Spaced(0, 36), "SPLAY", ""},
      {"two groups of four within 30", RingOf({10, 18, 26, 34, 150, 158, 166, 174, 250, 300}), "",
       " CLUSTER"},
      {"eight 8 apart, two far away", RingOf({0, 8, 16, 24, 32, 40, 48, 56, 150, 250}), "", "STELLIUM"},
      {"all within 170, wide in the middle", RingOf({0, 9, 18, 27, 40, 130, 140, 150, 160, 170}), " BOWL",
       " CLUSTER"},
      {"four in 30, six in 50 opposite", RingOf({0, 10, 20, 30, 180, 190, 200, 210, 220, 230}), "SEE-SAW",
       ""},
  };
  ExpectShapes(cases);
}

TEST(ChartShape, StelliumFoundByTheSecondWindowSize) {
  const Concentration c = FindConcentration(RingOf({0, 8, 16, 24, 32, 40, 48, 56, 150, 250}));
  EXPECT_EQ(c.kind, ConcentrationKind::kStellium);
  // Six planets span exactly 40 degrees (not within), seven span 48.
  EXPECT_EQ(WindowCount(RingOf({0, 8, 16, 24, 32, 40, 48, 56, 150, 250}), 5, 0, 4000).count, 0);
  EXPECT_GT(c.stelliumWindows, 0);
}

TEST(ChartShape, ClustersAndTriplesCountInTheSharedNumberForm) {
  struct Case {
    std::vector<double> planets;
    std::string text;
  };
  const Case cases[] = {
      {{5, 100, 110, 120, 125, 200, 210, 220, 225, 300}, " 2 CLUSTERS"},
      {{0, 60, 64, 68, 140, 180, 184, 188, 250, 300}, " 2 TRIPLES"},
      {{0, 60, 64, 68, 140, 180, 200, 220, 250, 300}, "TRIPLE"},
      {{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindConcentration(RingOf(c.planets)).text, c.text);
  }
}

// Ten planets from 20 degrees with the nine gaps given.
LongitudeRing FromGaps(const std::vector<double>& gaps) {
  AnalysisInput in;
  double L = 20;
  in.computed.pointLongitudes[1] = static_cast<float>(L);
  for (size_t i = 0; i < gaps.size(); ++i) {
    L = std::round((L + gaps[i]) * 100) / 100;
    in.computed.pointLongitudes[i + 2] = static_cast<float>(L);
  }
  return ComputeChartBasics(in).ring;
}

TEST(ChartShape, BoundsOfTheWindowTests) {
  auto same = [](double g) { return std::vector<double>(9, g); };
  auto withLast = [](double g, double last) {
    std::vector<double> v(8, g);
    v.push_back(last);
    return v;
  };
  const ShapeCase cases[] = {
      // Span 90 lies in the fan range (90 <= sum < 150), 89.91 below it.
      {"span 90", FromGaps(same(10)), "FAN", ""},
      {"span 89.91", FromGaps(same(9.99)), "WEDGE", " CLUSTER"},
      // All ten within 190 degrees only below 190: 189.99 is a bowl, 190
      // goes on to the tests for spread charts and finds none.
      {"span 189.99", FromGaps(same(21.11)), " BOWL", ""},
      {"span 190", FromGaps(withLast(21.11, 21.12)), "UNEVEN", ""},
      // Six planets within 40 degrees, four within 30, three within 10:
      // each bound is exclusive.
      {"six in 39.99", RingOf({0, 8, 16, 24, 32, 39.99, 100, 150, 200, 250}), "", "STELLIUM"},
      {"six in 40", RingOf({0, 8, 16, 24, 32, 40, 100, 150, 200, 250}), "", " CLUSTER"},
      {"four in 29.99", RingOf({0, 10, 20, 29.99, 100, 140, 180, 220, 260, 300}), "", " CLUSTER"},
      {"four in 30", RingOf({0, 10, 20, 30, 100, 140, 180, 220, 260, 300}), "", ""},
      {"three in 9.99", RingOf({0, 5, 9.99, 50, 100, 140, 180, 220, 260, 300}), "", "TRIPLE"},
      {"three in 10", RingOf({0, 5, 10, 50, 100, 140, 180, 220, 260, 300}), "", ""},
  };
  ExpectShapes(cases);
}

TEST(ChartShape, NamesAsStored) {
  EXPECT_EQ(ChartShapeName(12), " BOWL");
  EXPECT_EQ(ChartShapeName(9), "SPLAY");
  EXPECT_EQ(ChartShapeName(11), "SPLAY");
  EXPECT_EQ(ChartShapeName(0), "UNEVEN");
}

}  // namespace
}  // namespace hs
