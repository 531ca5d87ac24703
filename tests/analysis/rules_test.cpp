// Distributions, aspect statistics, angular, oriental, cutting and ruling
// planets on charts with known layouts.
#include <gtest/gtest.h>

#include "analysis.h"
#include "chart_fixtures.h"

namespace hs {
namespace {

using test::AddAspect;
using test::ChartWith;
using test::SetEqualHouses;

std::string Places(const Ranking& r) {
  std::string s;
  for (int i = 1; i <= r.size; ++i)
    s += std::to_string(r.place[i].item) + ":" + std::to_string(r.place[i].count) + " ";
  return s;
}

DistributionResult Find(Distribution d, const AnalysisInput& in) {
  return FindDistribution(d, in, ComputeChartBasics(in));
}

TEST(RankedList, EqualCountsComeOutWithTheHigherItemFirst) {
  struct Case {
    std::vector<int> counts;  // counts[0] unused
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {{0, 2, 2, 2}, 3, "3:2 2:2 1:2 "},
      {{0, 0, 5, 1, 5}, 3, "4:5 2:5 3:1 1:0 "},
      {{0, 10, 9, 10}, 2, "3:10 1:10 2:9 "},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3,
       "14:0 13:0 12:0 11:0 10:0 9:0 8:0 7:0 6:0 5:0 4:0 3:0 2:0 1:0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Places(RankedList(c.counts, c.width)), c.expected);
  }
}

TEST(RankedList, KeyIsCountRightAlignedThenDashAndLetter) {
  EXPECT_EQ(RankKey(3, 3, 1), "  3-A");
  EXPECT_EQ(RankKey(12, 2, 12), "12-L");
  EXPECT_EQ(RankKey(1980, 7, 1), "   1980-A");
}

TEST(Lookups, HouseOfWrapsThroughZeroAndSignOfFoldsRange) {
  AnalysisInput in = ChartWith({});
  SetEqualHouses(in, 355.0);  // cusp 1 at 355, cusp 2 at 25 ...
  const auto& c = in.computed.cusps;
  EXPECT_EQ(HouseOf(10.0, c), 1);
  EXPECT_EQ(HouseOf(355.0, c), 1);
  EXPECT_EQ(HouseOf(354.99, c), 12);
  EXPECT_EQ(HouseOf(25.0, c), 2);
  std::array<float, 15> none{};
  EXPECT_EQ(HouseOf(10.0, none), 0);
  EXPECT_EQ(SignOf(0.0), 1);
  EXPECT_EQ(SignOf(29.99), 1);
  EXPECT_EQ(SignOf(30.0), 2);
  EXPECT_EQ(SignOf(359.99), 12);
  EXPECT_EQ(SignOf(360.0), 1);
}

// Three fire, three earth, two air, two water planets.
AnalysisInput Elements3322() {
  return ChartWith({5, 125, 245, 35, 155, 275, 65, 185, 95, 215});
}

TEST(Distributions, ElementTiesGoToTheHigherGroup) {
  AnalysisInput in = Elements3322();
  EXPECT_EQ(Places(Find(Distribution::kElements, in).ranking), "2:3 1:3 4:2 3:2 ");
}

TEST(Distributions, AscendantAndMcCountInElementsAndQualitiesOnlyWithAsmc) {
  AnalysisInput in = Elements3322();
  SetEqualHouses(in, 100.0);
  auto total = [](const DistributionResult& r) {
    long t = 0;
    for (int i = 1; i <= r.ranking.size; ++i) t += r.ranking.place[i].count;
    return t;
  };
  EXPECT_EQ(total(Find(Distribution::kElements, in)), 10);
  in.ASMC = 1;
  EXPECT_EQ(total(Find(Distribution::kElements, in)), 12);
  EXPECT_EQ(total(Find(Distribution::kQualities, in)), 12);
  EXPECT_EQ(total(Find(Distribution::kQuarters, in)), 10);
  // Signs write five places; ten planets in ten signs leave five counted.
  EXPECT_EQ(Find(Distribution::kSigns, in).ranking.size, 5);
}

TEST(Distributions, FiveFiveHemispheresWriteLowerFirst) {
  AnalysisInput in = ChartWith({1, 31, 61, 91, 121, 181, 211, 241, 271, 301});
  SetEqualHouses(in, 0.0);
  HemisphereSplit s = FindHemispheres(in);
  EXPECT_EQ(s.first.item, 1);
  EXPECT_EQ(s.first.count, 5);
  EXPECT_EQ(s.second.item, 2);
  EXPECT_EQ(s.second.count, 5);
  in.computed.pointLongitudes[1] = 331;  // six upper
  s = FindHemispheres(in);
  EXPECT_EQ(s.first.item, 2);
  EXPECT_EQ(s.first.count, 6);
  EXPECT_EQ(s.second.count, 4);
}

TEST(Distributions, FourOccupiedHousesStillGiveFivePlaces) {
  AnalysisInput in = ChartWith({1, 2, 3, 31, 32, 61, 62, 91, 92, 93});
  SetEqualHouses(in, 0.0);
  EXPECT_EQ(Places(Find(Distribution::kHouses, in).ranking), "4:3 1:3 3:2 2:2 12:0 ");
  EXPECT_EQ(Places(Find(Distribution::kQuadrants, in).ranking), "1:7 2:3 4:0 3:0 ");
  EXPECT_EQ(Places(Find(Distribution::kHouseTypes, in).ranking), "1:6 3:2 2:2 ");
  EXPECT_EQ(Places(Find(Distribution::kElementHouses, in).ranking), "4:3 1:3 3:2 2:2 ");
}

// Equal houses from 100: SU 5 (Aries, house 9), MO 10 (Aries, 10), ME 35
// (Taurus, 10), VE 65 (Gemini, 11), MA 95 (Cancer, 12), JU 125 (Leo, 1),
// SA 200 (Libra, 4), UR 275 (Capricorn, 6), NE 335 (Pisces, 8), PL 160.5
// (Virgo, 3); AS 100 (Cancer), MC 10 (Aries). NO 222 (Scorpio, house 5)
// and VX 245 (Sagittarius) would change every list they entered.
AnalysisInput EveryDistribution(int asmc) {
  AnalysisInput in = ChartWith({5, 10, 35, 65, 95, 125, 200, 275, 335, 160.5, 222});
  SetEqualHouses(in, 100.0);
  in.computed.pointLongitudes[14] = 245.0f;
  in.ASMC = asmc;
  return in;
}

TEST(Distributions, EveryListWithAsmcZeroAndOne) {
  struct Case {
    Distribution which;
    const char* what;
    std::string asmc0, asmc1;
  };
  const Case cases[] = {
      // fire 3 (+MC), earth 3, air 2, water 2 (+AS)
      {Distribution::kElements, "elements", "2:3 1:3 4:2 3:2 ", "1:4 4:3 2:3 3:2 "},
      // cardinal 5 (+AS, +MC), fixed 2, mutable 3
      {Distribution::kQualities, "qualities", "1:5 3:3 2:2 ", "1:7 3:3 2:2 "},
      {Distribution::kQuarters, "quarters", "1:4 2:3 4:2 3:1 ", "1:4 2:3 4:2 3:1 "},
      {Distribution::kSigns, "signs", "1:2 12:1 10:1 7:1 6:1 ", "1:2 12:1 10:1 7:1 6:1 "},
      {Distribution::kQuadrants, "quadrants", "4:4 3:2 2:2 1:2 ", "4:4 3:2 2:2 1:2 "},
      {Distribution::kHouseTypes, "house types", "3:4 1:4 2:2 ", "3:4 1:4 2:2 "},
      {Distribution::kElementHouses, "element houses", "4:3 2:3 3:2 1:2 ", "4:3 2:3 3:2 1:2 "},
      {Distribution::kHouses, "houses", "10:2 12:1 11:1 9:1 8:1 ", "10:2 12:1 11:1 9:1 8:1 "},
  };
  for (int asmc : {0, 1}) {
    const AnalysisInput in = EveryDistribution(asmc);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " ASMC " + std::to_string(asmc));
      EXPECT_EQ(Places(Find(c.which, in).ranking), asmc == 0 ? c.asmc0 : c.asmc1);
    }
    SCOPED_TRACE("hemispheres ASMC " + std::to_string(asmc));
    const HemisphereSplit h = FindHemispheres(in);
    EXPECT_EQ(h.first.item, 2);
    EXPECT_EQ(h.first.count, 6);
    EXPECT_EQ(h.second.item, 1);
    EXPECT_EQ(h.second.count, 4);
  }
}

TEST(AspectStatistics, NoAspectsListsKinds14To1WithCountZero) {
  AnalysisInput in = Elements3322();
  ChartBasics b = ComputeChartBasics(in);
  for (int j = 1; j <= kGroupTotals; ++j) EXPECT_EQ(b.groupTotals[j], 0) << "total " << j;
  const Ranking r = RankAspectKinds(b);
  ASSERT_EQ(r.size, 14);
  for (int p = 1; p <= 14; ++p) {
    EXPECT_EQ(r.place[p].item, 15 - p);
    EXPECT_EQ(r.place[p].count, 0);
  }
}

TEST(AspectStatistics, GroupTotalsCountSesquiquadrateTwice) {
  AnalysisInput in = Elements3322();
  const int kinds[] = {1, 8, 14, 4, 11, 6, 10, 2, 5, 7, 3, 9, 12, 13, 11};
  for (int k : kinds) AddAspect(in, 1, k, 2, 10);
  ChartBasics b = ComputeChartBasics(in);
  const int expected[] = {0, 3, 3, 6, 2, 1, 3, 2, 5, 7, 1};
  for (int j = 1; j <= kGroupTotals; ++j) EXPECT_EQ(b.groupTotals[j], expected[j]) << "total " << j;
  EXPECT_EQ(b.kindCounts[11], 2);
  EXPECT_EQ(RankAspectKinds(b).place[1].item, 11);
}

TEST(AspectStatistics, PersonalCollectiveOrNeither) {
  struct Case {
    int first, second;
    AspectClass expected;
  };
  const Case cases[] = {
      {6, 12, AspectClass::kPersonal},    // JU - AS
      {6, 7, AspectClass::kCollective},   // JU - SA
      {12, 13, AspectClass::kNeither},    // AS - MC
      {1, 10, AspectClass::kPersonal},    // SU - PL
      {5, 13, AspectClass::kPersonal},    // MA - MC
      {10, 11, AspectClass::kPersonal},   // PL - NO
      {9, 10, AspectClass::kCollective},  // NE - PL
      {11, 12, AspectClass::kNeither},    // NO - AS
  };
  AspectList list;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.second));
    const AspectEntry a{c.first, 8, c.second, 100};
    EXPECT_EQ(ClassOf(a), c.expected);
    list.entry[++list.count] = a;
  }
  const PersonalCollective pc = CountPersonalCollective(list);
  EXPECT_EQ(pc.personal, 4);
  EXPECT_EQ(pc.collective, 2);
  // The screen's list takes only SU .. MA first, and JU .. PL pairs.
  const PersonalCollectiveList shown = ListPersonalCollective(list);
  EXPECT_EQ(shown.personal, (std::vector<int>{4, 5}));
  EXPECT_EQ(shown.collective, (std::vector<int>{2, 7}));
}

TEST(AspectStatistics, SmallestMajorTakesFiveMajorKindsInListOrder) {
  AnalysisInput in = Elements3322();
  const int kinds[] = {2, 1, 13, 6, 8, 3, 10, 14, 1};
  for (int k : kinds) AddAspect(in, 1, k, 2, 10);
  const SmallestMajor m = FindSmallestMajor(in.aspects);
  ASSERT_EQ(m.size, 5);
  EXPECT_EQ(m.entry[1].kind, 1);
  EXPECT_EQ(m.entry[5].kind, 14);
  AnalysisInput few = Elements3322();
  AddAspect(few, 1, 8, 2, 10);
  EXPECT_EQ(FindSmallestMajor(few.aspects).size, 1);
}

// Houses 1..12 of 30 degrees from an Ascendant at 100.
TEST(AngularPoints, RisingLimitIsTwentyDegrees) {
  AnalysisInput in = ChartWith({75, 200, 200, 200, 200, 200, 200, 200, 200, 200});
  SetEqualHouses(in, 100.0);
  // Sun in house 12, 25 degrees before the Ascendant: not rising.
  EXPECT_EQ(FindAngularPoints(in).rising.size, 0);
  in.computed.pointLongitudes[1] = 80.0f;  // exactly 20 degrees: not rising
  EXPECT_EQ(FindAngularPoints(in).rising.size, 0);
  in.computed.pointLongitudes[1] = 80.01f;
  in.computed.pointLongitudes[2] = 110.0f;  // Moon 10 degrees into house 1
  const AngularPoints a = FindAngularPoints(in);
  EXPECT_EQ(Places(a.rising), "2:1000 1:1999 ");
}

TEST(AngularPoints, DistanceFoldsAcrossZeroDegrees) {
  AnalysisInput in = ChartWith({200, 10, 200, 200, 200, 200, 200, 200, 200, 200});
  SetEqualHouses(in, 355.0);
  EXPECT_EQ(Places(FindAngularPoints(in).rising), "2:1500 ");
}

TEST(AngularPoints, McPointsInHousesNineAndTen) {
  AnalysisInput in = ChartWith({5, 15, 340, 50, 50, 50, 50, 50, 50, 50});
  SetEqualHouses(in, 90.0);  // MC (cusp 10) at 0
  // Sun 5 in house 10, Moon 15 in house 10, ME 340 in house 9 at 20: not.
  EXPECT_EQ(Places(FindAngularPoints(in).mc), "1:500 2:1500 ");
}

TEST(AngularPoints, NearTheAngleButInTheWrongHouseIsNotCounted) {
  // Houses 1 and 12 narrowed to 100..105 and 95..100, houses 10 and 9 to
  // 10..15 and 5..10: 10 degrees from an angle but in house 2, 11, 11 or 8.
  AnalysisInput in = ChartWith({110, 90, 97, 20, 0, 7, 200, 200, 200, 200});
  SetEqualHouses(in, 100.0);
  in.computed.cusps[2] = 105.0f;
  in.computed.cusps[12] = 95.0f;
  in.computed.cusps[11] = 15.0f;
  in.computed.cusps[9] = 5.0f;
  const AngularPoints a = FindAngularPoints(in);
  EXPECT_EQ(Places(a.rising), "3:300 ");
  EXPECT_EQ(Places(a.mc), "6:300 ");
}

TEST(AngularPoints, McDistanceFoldsAcrossZeroDegrees) {
  // MC (cusp 10) at 355: UR at 5 in house 10, NE at 340 in house 9.
  AnalysisInput in = ChartWith({200, 200, 200, 200, 200, 200, 200, 5, 340, 200});
  SetEqualHouses(in, 85.0);
  EXPECT_EQ(Places(FindAngularPoints(in).mc), "8:1000 9:1500 ");
}

TEST(OrientalCutting, SunLowestGivesThePlanetOfHighestLongitude) {
  AnalysisInput in = ChartWith({1, 40, 80, 120, 160, 200, 240, 280, 350, 320});
  EXPECT_EQ(FindOrientalCutting(ComputeChartBasics(in).ring).oriental, 9);
  in.computed.pointLongitudes[1] = 100;  // between ME (80) and VE (120)
  EXPECT_EQ(FindOrientalCutting(ComputeChartBasics(in).ring).oriental, 3);
}

TEST(OrientalCutting, EqualLargestGapsFollowTheHigherNumberedPlanet) {
  // Gaps of 60 after MO (at 10) and after SA (at 200); all others smaller.
  AnalysisInput in = ChartWith({0, 10, 70, 100, 130, 160, 200, 260, 290, 320});
  const LongitudeRing ring = ComputeChartBasics(in).ring;
  EXPECT_EQ(ring.G[2], 6000);
  EXPECT_EQ(ring.G[7], 6000);
  EXPECT_EQ(FindOrientalCutting(ring).cutting, 8);  // UR, after SA's gap
}

TEST(Rulers, MarsInScorpioIsAtHomeWhileScorpioSunIsRuledByPluto) {
  AnalysisInput in = ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250});
  const Rulers r = FindRulers(in);
  EXPECT_EQ(r.sunSign, 8);
  EXPECT_EQ(r.sunRuler, 10);
  EXPECT_FALSE(r.withHouses);
  // MO in Cancer, MA in Scorpio, SA in Aquarius, NE in Pisces.
  ASSERT_EQ(r.ownCount, 4);
  EXPECT_EQ(r.own[1].planet, 2);
  EXPECT_EQ(r.own[2].planet, 5);
  EXPECT_EQ(r.own[2].sign, 8);
  EXPECT_EQ(r.own[3].planet, 7);
  EXPECT_EQ(r.own[3].sign, 11);
  EXPECT_EQ(r.own[4].planet, 9);
}

TEST(Rulers, AscendantRulerOnlyWithHousesCast) {
  AnalysisInput in = ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250});
  SetEqualHouses(in, 305.0);  // Aquarius rising: UR
  EXPECT_EQ(FindRulers(in).ascRuler, 8);
  in.computed.housesCast = false;
  EXPECT_FALSE(FindRulers(in).withHouses);
}

}  // namespace
}  // namespace hs
