#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "aspects.h"
#include "sort_texts.h"
#include "test_tables.h"

namespace hs {
namespace {

using testing::InstalledTables;
using Longitudes = std::array<float, kPointCount + 1>;
using Orbs = std::array<int, kAspectKinds + 1>;

const Orbs kStandard{0, 800, 200, 100, 200, 100, 600, 200, 800, 100, 800, 200, 200, 300, 800};

const auto& Angles() { return InstalledTables().AspectAngles; }

struct Pair {
  int first, kind, second, orb;
  bool operator==(const Pair&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pair& p) {
  return os << "(" << p.first << " " << p.kind << " " << p.second << " " << p.orb << ")";
}

std::vector<Pair> Pairs(const AspectList& list) {
  std::vector<Pair> out;
  for (int j = 1; j <= list.count; ++j) {
    const AspectEntry& e = list.entry[j];
    out.push_back({e.first, e.kind, e.second, e.orb});
  }
  return out;
}

// The aspect of Sun and Moon at longitudes a and b. The other planets
// stand somewhere and may form aspects of their own, which are ignored;
// the Sun-Moon pair is the first one searched, so the limit never hides it.
std::vector<Pair> FindTwo(double a, double b, const Orbs& orbs, std::string_view mask) {
  Longitudes l{};
  l[1] = static_cast<float>(a);
  l[2] = static_cast<float>(b);
  for (int p = 3; p <= 10; ++p) l[p] = static_cast<float>(a + 13.0 * p + 100.0);
  AspectOptions o;
  o.AspectMask = mask;
  AspectList list;
  FindAspects(l, Angles(), orbs, o, list);
  std::vector<Pair> sunMoon;
  for (const Pair& p : Pairs(list))
    if (p.first == 1 && p.second == 2) sunMoon.push_back(p);
  return sunMoon;
}

TEST(Separation, AcrossZeroAndFolded) {
  EXPECT_EQ(Separation(359.50, 0.50), 100);
  EXPECT_EQ(Separation(0.50, 359.50), 100);
  EXPECT_EQ(Separation(10.0, 200.0), 17000);
  EXPECT_EQ(Separation(0.0, 180.0), 18000);
  EXPECT_EQ(Separation(123.45, 3.45), 12000);
  EXPECT_EQ(Separation(360.0, 0.0), 0);      // 360 is 0
  EXPECT_EQ(Separation(725.0, 0.0), 500);    // outside 0..360 still folds
}

TEST(FindAspects, ThreeFiftyNineFiftyAndHalfADegreeAreConjunct) {
  const std::string all(14, '-');
  EXPECT_EQ(FindTwo(359.50, 0.50, kStandard, all), (std::vector<Pair>{{1, 1, 2, 100}}));
  Orbs narrow = kStandard;
  narrow[1] = 99;
  EXPECT_TRUE(FindTwo(359.50, 0.50, narrow, all).empty());
  narrow[1] = 100;
  EXPECT_EQ(FindTwo(359.50, 0.50, narrow, all).size(), 1u);
}

TEST(FindAspects, WindowEdgesCount) {
  const std::string trineOnly = "123456789-1234";
  struct Case {
    double b;
    std::vector<Pair> expected;
  };
  const std::vector<Case> cases = {
      {128.00, {{1, 10, 2, 800}}},  // A + O
      {112.00, {{1, 10, 2, 800}}},  // A - O
      {120.00, {{1, 10, 2, 0}}},
      {128.01, {}},
      {111.99, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindTwo(0.0, c.b, kStandard, trineOnly), c.expected) << "moon at " << c.b;
}

// Both edges of every kind's window under set 1, alone in force, with the
// Sun at 350 so that many pairs reach across 0.
TEST(FindAspects, EveryKindCountsAtBothWindowEdges) {
  for (int k = 1; k <= kAspectKinds; ++k) {
    std::string specific = "12345678901234";
    specific[static_cast<size_t>(k - 1)] = '-';
    const int a = Angles()[static_cast<size_t>(k)], o = kStandard[static_cast<size_t>(k)];
    struct Edge {
      int s;
      bool found;
    };
    for (const Edge e : {Edge{a + o, true}, Edge{a - o, true}, Edge{a + o + 1, false},
                         Edge{a - o - 1, false}, Edge{a, true}}) {
      if (e.s < 0 || e.s > 18000) continue;
      const double moon = std::fmod(350.0 + e.s / 100.0, 360.0);
      const auto found = FindTwo(350.0, moon, kStandard, specific);
      const std::vector<Pair> expected =
          e.found ? std::vector<Pair>{{1, k, 2, std::abs(a - e.s)}} : std::vector<Pair>{};
      EXPECT_EQ(found, expected) << "kind " << k << " separation " << e.s;
    }
  }
}

TEST(FindAspects, SearchStopsAtTheFirstWindowAboveTheSeparation) {
  // Conjunction 0..800, semi-sextile 2700..3300: a separation of 1000 is
  // no aspect, and no later (wider) window is consulted.
  Orbs orbs{};
  orbs[1] = 800;
  orbs[2] = 300;
  orbs[6] = 5000;  // sextile window 1000..11000 would hold 1000
  const std::string all(14, '-');
  EXPECT_TRUE(FindTwo(0.0, 10.0, orbs, all).empty());
  EXPECT_EQ(FindTwo(0.0, 27.0, orbs, all), (std::vector<Pair>{{1, 2, 2, 300}}));
  EXPECT_EQ(FindTwo(0.0, 8.0, orbs, all), (std::vector<Pair>{{1, 1, 2, 800}}));
  // With the semi-sextile out of force the sextile window is reached.
  EXPECT_EQ(FindTwo(0.0, 10.0, orbs, "-2345-78901234"), (std::vector<Pair>{{1, 6, 2, 5000}}));
}

TEST(FindAspects, FirstKindInAngleOrderWinsOverlappingWindows) {
  Orbs orbs{};
  orbs[6] = 1000;  // sextile 5000..7000
  orbs[7] = 500;   // quintile 6700..7700
  EXPECT_EQ(FindTwo(0.0, 68.0, orbs, "12345--8901234"), (std::vector<Pair>{{1, 6, 2, 800}}));
  EXPECT_EQ(FindTwo(0.0, 71.0, orbs, "12345--8901234"), (std::vector<Pair>{{1, 7, 2, 100}}));
}

TEST(FindAspects, KindsOutOfForceAreNotFound) {
  EXPECT_TRUE(FindTwo(0.0, 1.0, kStandard, "1234567890123-").empty());
  EXPECT_EQ(FindTwo(0.0, 181.0, kStandard, "1234567890123-"),
            (std::vector<Pair>{{1, 14, 2, 100}}));
}

// Set 1's windows rise and never overlap, so with fewer than 50 pairs any
// selection finds exactly the entries of "All Aspects" whose kind it keeps,
// in the same order. Walks all 26 selections on random charts.
TEST(FindAspects, EverySelectionKeepsItsKindsOfTheFullList) {
  for (int k = 1; k < kAspectKinds; ++k)
    ASSERT_LT(Angles()[static_cast<size_t>(k)] + kStandard[static_cast<size_t>(k)],
              Angles()[static_cast<size_t>(k + 1)] - kStandard[static_cast<size_t>(k + 1)])
        << k;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> degree(0.0f, 360.0f);
  for (int chart = 0; chart < 40; ++chart) {
    Longitudes l{};
    for (int p = 1; p <= 13; ++p) l[static_cast<size_t>(p)] = std::round(degree(rng) * 100) / 100;
    AspectOptions o;  // ASMC 0: 45 pairs at most
    AspectList all;
    FindAspects(l, Angles(), kStandard, o, all);
    AspectSelection sel;
    BuildAspectMask(sel, InstalledTables());
    for (int step = 0; step < 26; ++step) {
      StepSelection(sel, +1, InstalledTables());
      std::vector<Pair> expected;
      for (const Pair& p : Pairs(all))
        if (KindInForce(sel.AspectMask, p.kind)) expected.push_back(p);
      o.AspectMask = sel.AspectMask;
      AspectList list;
      FindAspects(l, Angles(), kStandard, o, list);
      EXPECT_EQ(Pairs(list), expected)
          << "chart " << chart << " selection " << sel.selectionMode << "/" << sel.selectionIndex;
    }
  }
}

// Every point conjunct: each pair the rules admit gives one entry.
Longitudes AllAtZero() { return Longitudes{}; }

std::set<std::pair<int, int>> PairSet(const AspectList& list) {
  std::set<std::pair<int, int>> s;
  for (int j = 1; j <= list.count; ++j) s.insert({list.entry[j].first, list.entry[j].second});
  return s;
}

std::set<std::pair<int, int>> Expected(int fromF, int toF, int toI, bool natal) {
  std::set<std::pair<int, int>> s;
  for (int f = fromF; f <= toF; ++f)
    for (int i = natal ? f + 1 : 1; i <= toI; ++i)
      if (!(f == 12 && i == 13)) s.insert({f, i});
  return s;
}

struct RuleCase {
  const char* name;
  AspectMode mode;
  int ASMC, HM;
  int lastFirst, lastSecond;
};

// Every admitted pair is a conjunction; where more than 50 pairs qualify
// the first 50 in search order are expected.
TEST(FindAspects, AsmcAndHouseSkipRules) {
  const std::vector<RuleCase> cases = {
      {"natal ASMC 0", AspectMode::kNatal, 0, 3, 10, 10},
      {"natal ASMC 0 HM 0", AspectMode::kNatal, 0, 0, 10, 10},
      // The node joins as second partner only; AS and MC with houses on.
      {"natal ASMC 1", AspectMode::kNatal, 1, 3, 10, 13},
      // Houses off: no NO, AS or MC at all, the node included.
      {"natal ASMC 1 HM 0", AspectMode::kNatal, 1, 0, 10, 10},
      {"transit ASMC 0", AspectMode::kTransit, 0, 3, 10, 10},
      {"transit ASMC 1", AspectMode::kTransit, 1, 3, 10, 13},
      {"transit ASMC 1 HM 0", AspectMode::kTransit, 1, 0, 10, 10},
  };
  const Longitudes natal = AllAtZero(), transit = AllAtZero();
  for (const auto& c : cases) {
    AspectOptions o;
    o.mode = c.mode;
    o.ASMC = c.ASMC;
    o.HM = c.HM;
    o.AspectMask = "-2345678901234";
    AspectList list;
    const bool isNatal = c.mode == AspectMode::kNatal;
    FindAspects(transit, natal, Angles(), kStandard, o, list);
    auto expected = Expected(1, c.lastFirst, c.lastSecond, isNatal);
    if (expected.size() > 50) {
      // Only the first 50 in search order are kept.
      std::vector<std::pair<int, int>> ordered;
      for (int f = 1; f <= c.lastFirst; ++f)
        for (int i = isNatal ? f + 1 : 1; i <= c.lastSecond; ++i) ordered.push_back({f, i});
      expected = std::set(ordered.begin(), ordered.begin() + 50);
    }
    EXPECT_EQ(PairSet(list), expected) << c.name;
    for (int j = 1; j <= list.count; ++j) {
      EXPECT_NE(list.entry[j].first, 11) << c.name;  // the node is never a first partner
      EXPECT_LE(list.entry[j].second, 13) << c.name;
    }
  }
}

TEST(FindAspects, TransitPointMayAspectItsOwnNatalPlace) {
  Longitudes natal{}, transit{};
  for (int p = 1; p <= 13; ++p) {
    natal[p] = static_cast<float>(25 * p);
    transit[p] = static_cast<float>(25 * p + 1);
  }
  AspectOptions o;
  o.mode = AspectMode::kTransit;
  o.AspectMask = "-2345678901234";
  AspectList list;
  FindAspects(transit, natal, Angles(), kStandard, o, list);
  std::vector<Pair> expected;
  for (int p = 1; p <= 10; ++p) expected.push_back({p, 1, p, 100});
  EXPECT_EQ(Pairs(list), expected);
}

// "By Planet" with one chosen point, node and angles on, conjunctions only.
AspectOptions ByPlanet(int point, AspectMode mode) {
  AspectOptions o;
  o.mode = mode;
  o.ASMC = 1;
  o.HM = 3;
  o.PLAC = 1;
  o.pointMask = PointMask(point);
  o.AspectMask = "-2345678901234";
  return o;
}

TEST(FindAspects, ByPlanetNatalPointFive) {
  AspectOptions o = ByPlanet(5, AspectMode::kNatal);
  EXPECT_EQ(o.pointMask, "1234-67890123");
  AspectList list;
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  std::vector<Pair> expected;
  for (int i = 6; i <= 13; ++i) expected.push_back({5, 1, i, 0});
  EXPECT_EQ(Pairs(list), expected);
  // Without ASMC the partners stop at Pluto.
  o.ASMC = 0;
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 5);
}

TEST(FindAspects, ByPlanetTransitAndExclusion) {
  AspectOptions o = ByPlanet(5, AspectMode::kTransit);
  AspectList list;
  FindAspects(AllAtZero(), AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 13);
  EXPECT_EQ(list.entry[1].first, 5);
  EXPECT_EQ(list.entry[1].second, 1);
  EXPECT_EQ(list.entry[13].second, 13);
  o.pointExclude = "1111011111111";  // point 5 may not be first partner
  FindAspects(AllAtZero(), AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 0);
}

TEST(FindAspects, ByPlanetNodeIsFirstPartnerInNatalMode) {
  AspectOptions o = ByPlanet(11, AspectMode::kNatal);
  AspectList list;
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(Pairs(list), (std::vector<Pair>{{11, 1, 12, 0}, {11, 1, 13, 0}}));
  // The Ascendant is never a first partner, so no AS-MC pair either.
  o.pointMask = PointMask(12);
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 0);
  // Houses off: the node takes part in nothing.
  o.pointMask = PointMask(11);
  o.HM = 0;
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 0);
}

// "By Planet" with each point 1..13 chosen, every conjunct: the expected
// pairs written out from the rules for the chosen point alone.
TEST(FindAspects, ByPlanetWithEveryPoint) {
  for (AspectMode mode : {AspectMode::kNatal, AspectMode::kTransit}) {
    const bool natal = mode == AspectMode::kNatal;
    for (int ASMC : {0, 1})
      for (int HM : {0, 3})
        for (int point = 1; point <= 13; ++point) {
          AspectOptions o = ByPlanet(point, mode);
          o.ASMC = ASMC;
          o.HM = HM;
          const bool extra = ASMC == 1 && HM != 0;  // NO, AS, MC take part
          const int lastSecond = extra ? 13 : 10;
          std::vector<Pair> expected;
          // A planet always leads; the node only in natal mode; AS and MC
          // never (and never the AS-MC pair).
          const bool leads = point <= 10 || (point == 11 && natal && extra);
          if (leads)
            for (int i = natal ? point + 1 : 1; i <= lastSecond; ++i)
              expected.push_back({point, 1, i, 0});
          AspectList list;
          FindAspects(AllAtZero(), AllAtZero(), Angles(), kStandard, o, list);
          EXPECT_EQ(Pairs(list), expected) << (natal ? "natal" : "transit") << " ASMC " << ASMC
                                           << " HM " << HM << " point " << point;
        }
  }
}

TEST(FindAspects, ExclusionTextCountsOnlyByPlanet) {
  AspectOptions o;
  o.AspectMask = "-2345678901234";
  o.pointExclude = "0000000000000";
  AspectList list;
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 45);  // every planet pair, exclusions ignored
  // "By Planet" with no point chosen finds nothing.
  o.PLAC = 1;
  o.pointExclude.clear();
  o.pointMask = std::string(kPointMaskBase);
  FindAspects(AllAtZero(), Angles(), kStandard, o, list);
  EXPECT_EQ(list.count, 0);
}

TEST(FindAspects, MoreThanFiftyPairsKeepTheFirstFifty) {
  AspectOptions o;
  o.mode = AspectMode::kTransit;
  o.ASMC = 1;
  o.HM = 3;
  AspectList list;
  FindAspects(AllAtZero(), AllAtZero(), Angles(), kStandard, o, list);  // 130 pairs
  ASSERT_EQ(list.count, 50);
  int j = 0;
  for (int f = 1; f <= 10 && j < 50; ++f)
    for (int i = 1; i <= 13 && j < 50; ++i) {
      ++j;
      EXPECT_EQ((std::pair{list.entry[j].first, list.entry[j].second}), (std::pair{f, i})) << j;
    }
  EXPECT_EQ(list.entry[50].first, 4);
  EXPECT_EQ(list.entry[50].second, 11);
}

TEST(FindAspects, NonFiniteLongitudeIsSkipped) {
  Longitudes l = AllAtZero();
  l[3] = std::numeric_limits<float>::quiet_NaN();
  l[4] = std::numeric_limits<float>::infinity();
  AspectOptions o;
  AspectList list;
  FindAspects(l, Angles(), kStandard, o, list);
  for (int j = 1; j <= list.count; ++j) {
    EXPECT_NE(list.entry[j].first, 3);
    EXPECT_NE(list.entry[j].second, 4);
  }
  EXPECT_EQ(list.count, 45 - 17);  // 10 planets, less the 17 pairs with 3 or 4
}

TEST(OrbSort, OneTwentyFiveOneTwentyKeepsFoundOrder) {
  Longitudes l{};
  l[1] = 0.0f;     // SU
  l[2] = 1.2f;     // MO: conjunct SU, orb 120
  l[3] = 100.0f;   // ME
  l[4] = 100.05f;  // VE: conjunct ME, orb 5
  l[5] = 200.0f;   // MA
  l[6] = 201.2f;   // JU: conjunct MA, orb 120
  l[7] = 260.0f;
  l[8] = 290.0f;
  l[9] = 320.0f;
  l[10] = 40.0f;
  AspectOptions o;
  o.AspectMask = "-2345678901234";
  AspectList list;
  FindAspects(l, Angles(), kStandard, o, list);
  ASSERT_EQ(Pairs(list), (std::vector<Pair>{{1, 1, 2, 120}, {3, 1, 4, 5}, {5, 1, 6, 120}}));
  o.ORB_SORT = 1;
  FindAspects(l, Angles(), kStandard, o, list);
  EXPECT_EQ(Pairs(list), (std::vector<Pair>{{3, 1, 4, 5}, {1, 1, 2, 120}, {5, 1, 6, 120}}));
}

TEST(OrbSort, KeysAndStabilityOnAFullList) {
  EXPECT_EQ(OrbSortKey(120, 1), "  120A");
  EXPECT_EQ(OrbSortKey(5, 2), "    5B");
  EXPECT_EQ(OrbSortKey(0, 50), "    0r");
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    AspectList list;
    list.count = 50;
    std::vector<Pair> found;
    for (int j = 1; j <= 50; ++j) {
      // Few distinct orbs, so ties are everywhere.
      const int orb = static_cast<int>(rng() % 4) * 100 + (round % 2 ? 0 : 9);
      list.entry[j] = {j % 13 + 1, static_cast<int>(rng() % 14) + 1, j % 7 + 1, orb};
      found.push_back({list.entry[j].first, list.entry[j].kind, list.entry[j].second, orb});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Pair& a, const Pair& b) { return a.orb < b.orb; });
    SortAspectsByOrb(list);
    EXPECT_EQ(Pairs(list), found) << "round " << round;
  }
}

// The list comes out in the order SortTexts gives the orb keys, for orbs
// over the whole range with repeats.
TEST(OrbSort, SameOrderAsTheSortedKeys) {
  std::mt19937 rng(11);
  for (int round = 0; round < 50; ++round) {
    AspectList list;
    list.count = static_cast<int>(rng() % 51);
    std::array<std::string, kMaxAspects + 1> keys;
    for (int j = 1; j <= list.count; ++j) {
      const int orb = round % 3 == 0 ? static_cast<int>(rng() % 5) * 7 : static_cast<int>(rng() % 18001);
      list.entry[j] = {j % 13 + 1, j % 14 + 1, (j + 3) % 13 + 1, orb};
      keys[static_cast<size_t>(j)] = OrbSortKey(orb, j);
    }
    const AspectList found = list;
    SortTexts(keys, list.count);
    SortAspectsByOrb(list);
    for (int j = 1; j <= list.count; ++j) {
      const int from = static_cast<unsigned char>(keys[static_cast<size_t>(j)].back()) - 64;
      EXPECT_EQ(list.entry[j].first, found.entry[from].first) << "round " << round << " entry " << j;
      EXPECT_EQ(list.entry[j].orb, found.entry[from].orb) << "round " << round << " entry " << j;
    }
  }
}

TEST(OrbSort, EmptyAndSingleLists) {
  AspectList list;
  SortAspectsByOrb(list);
  EXPECT_EQ(list.count, 0);
  list.count = 1;
  list.entry[1] = {1, 1, 2, 300};
  SortAspectsByOrb(list);
  EXPECT_EQ(Pairs(list), (std::vector<Pair>{{1, 1, 2, 300}}));
}

}  // namespace
}  // namespace hs
