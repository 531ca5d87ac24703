// Aspect patterns: the search, PATTERN.DAT and its reading back.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis.h"
#include "chart_fixtures.h"

namespace hs {
namespace {

using test::AddAspect;
using test::ChartWith;

// Planets 4..10 (or 6..10) kept out of every figure.
constexpr double kFar[] = {33.3, 47.1, 201.7, 222.2, 250.5, 300.9, 317.3};

std::array<std::string, kPatterns + 1> Lines(const AnalysisInput& in) {
  return ParsePatternFile(PatternFileText(FindPatterns(in)));
}

TEST(Patterns, TSquareFromTheMoonIsCodedBFB) {
  AnalysisInput in = ChartWith({0, 90, kFar[0], kFar[1], 180, kFar[2], kFar[3], kFar[4], kFar[5], kFar[6]});
  AddAspect(in, 1, 8, 2, 0);   // SU square MO
  AddAspect(in, 2, 8, 5, 0);   // MO square MA
  AddAspect(in, 1, 14, 5, 0);  // SU opposition MA
  const auto lines = Lines(in);
  for (int q = 1; q <= kPatterns; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(lines[q], q == 6 ? "6-BFB " : std::to_string(q) + "-");
  }
  const auto occ = OccurrencesOfLine(6, lines[6]);
  ASSERT_EQ(occ.size(), 1u);
  EXPECT_EQ(occ[0].point[1], 2);  // the Moon, the apex
  EXPECT_EQ(occ[0].point[2], 5);
  EXPECT_EQ(occ[0].point[3], 1);
  EXPECT_TRUE(PatternTable(6).apex);
  EXPECT_EQ(OccurrenceAspects(6, occ[0], in.aspects), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(OccurrenceQuality(6, occ[0], in.computed.pointLongitudes), 1);  // all cardinal
}

TEST(Patterns, PatternFileHasElevenCrLfLines) {
  AnalysisInput in = ChartWith({0, 90, kFar[0], kFar[1], 180, kFar[2], kFar[3], kFar[4], kFar[5], kFar[6]});
  EXPECT_EQ(PatternFileText(FindPatterns(in)),
            "1-\r\n2-\r\n3-\r\n4-\r\n5-\r\n6-\r\n7-\r\n8-\r\n9-\r\n10-\r\n11-\r\n");
}

TEST(Patterns, GrandTrineNeedsAllThreeTrinesInTheList) {
  AnalysisInput in = ChartWith({10, 130, kFar[0], kFar[1], 250, kFar[2], kFar[3], kFar[4], kFar[5], kFar[6]});
  AddAspect(in, 1, 10, 2, 0);
  AddAspect(in, 2, 10, 5, 0);
  EXPECT_EQ(Lines(in)[7], "7-");
  AddAspect(in, 1, 10, 5, 0);
  EXPECT_EQ(Lines(in)[7], "7-ABE ");
}

TEST(Patterns, OnlyTheLowerNumberedOfTwoPlanetsInOneAngleIsTaken) {
  AnalysisInput in = ChartWith({0, 120, 122, kFar[1], 240, kFar[2], kFar[3], kFar[4], kFar[5], kFar[6]});
  AddAspect(in, 1, 10, 2, 0);
  AddAspect(in, 1, 10, 3, 200);
  AddAspect(in, 2, 10, 5, 0);
  AddAspect(in, 3, 10, 5, 200);
  AddAspect(in, 1, 10, 5, 0);
  // From MA both MO and ME lie at 240: MO is taken, and SU-MA-MO is the
  // first figure found again, so it is dropped.
  EXPECT_EQ(Lines(in)[7], "7-ABE CGC ");
}

TEST(Patterns, GrandSquareFoundFromEachCornerIsAcceptedOnce) {
  AnalysisInput in = ChartWith({0, 90, kFar[0], kFar[1], 180, 270, kFar[3], kFar[4], kFar[5], kFar[6]});
  AddAspect(in, 1, 8, 2, 0);
  AddAspect(in, 1, 14, 5, 0);
  AddAspect(in, 1, 8, 6, 0);
  AddAspect(in, 2, 8, 5, 0);
  AddAspect(in, 2, 14, 6, 0);
  AddAspect(in, 5, 8, 6, 0);
  const auto lines = Lines(in);
  EXPECT_EQ(lines[3], "3-ABFE ");
  EXPECT_EQ(OccurrencesOfLine(6, lines[6]).size(), 4u);  // four T-squares
  EXPECT_EQ(OccurrenceQuality(3, OccurrencesOfLine(3, lines[3])[0], in.computed.pointLongitudes), 1);
}

TEST(Patterns, SplitYodHidesTheYod) {
  AnalysisInput in = ChartWith({0, 30, 330, 180, kFar[2], kFar[3], kFar[4], kFar[5], kFar[6], 130});
  AddAspect(in, 1, 2, 2, 0);    // SU semi-sextile MO
  AddAspect(in, 1, 2, 3, 0);    // SU semi-sextile ME
  AddAspect(in, 1, 14, 4, 0);   // SU opposition VE
  AddAspect(in, 2, 6, 3, 0);    // MO sextile ME
  AddAspect(in, 2, 13, 4, 0);   // MO quincunx VE
  AddAspect(in, 3, 13, 4, 0);   // ME quincunx VE
  const auto lines = Lines(in);
  EXPECT_EQ(lines[4], "4-ABCD ");
  EXPECT_EQ(lines[8], "8-DFE ");  // found and written, but not listed
  std::vector<int> listed;
  for (int q = 1; q <= kPatterns; ++q)
    if (PatternListed(lines, q)) listed.push_back(q);
  EXPECT_EQ(listed, (std::vector<int>{4}));
  auto without = lines;
  without[4] = "4-";
  EXPECT_TRUE(PatternListed(without, 8));
}

// Kind of an exact figure's side of `separation` degrees (0 when it is
// none of the kinds the patterns use).
int KindOfSide(double separation) {
  const struct {
    double angle;
    int kind;
  } kSides[] = {{30, 2}, {60, 6}, {72, 7}, {90, 8}, {120, 10}, {144, 12}, {150, 13}, {180, 14}};
  for (const auto& s : kSides)
    if (std::fabs(separation - s.angle) < 1e-6) return s.kind;
  return 0;
}

// Pattern q drawn exactly: SU at 10 degrees as the reference, MO, ME (and
// VE) at the pattern's angles in order, the others within 20 degrees of SU
// (in no window of any pattern angle from it); every side of the figure in the aspect list unless `leaveOut`
// names its EdgeCode. shiftMo moves MO along the zodiac.
AnalysisInput ExactFigure(int q, double shiftMo = 0, int leaveOut = 0) {
  const PatternInfo& info = PatternTable(q);
  std::vector<double> planets = {10, 0, 0, 3.3, 17.7, 25.5, 333.3, 351.9, 357.7, 5.5};
  for (int e = 1; e <= info.angleCount; ++e) planets[static_cast<size_t>(e)] = 10 + info.angle[e];
  // The sides are those of the exact figure, listed before MO is moved.
  AspectList sides;
  const int n = info.angleCount + 1;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      double sep = std::fabs(info.angle[b - 1] - info.angle[a - 1]);
      if (sep > 180) sep = 360 - sep;
      const int kind = KindOfSide(sep);
      if (kind > 0 && EdgeCode(a, b) != leaveOut) sides.entry[++sides.count] = {a, kind, b, 0};
    }
  planets[1] += shiftMo;
  AnalysisInput in = ChartWith(planets);
  in.aspects = sides;
  return in;
}

TEST(Patterns, EveryPatternFoundFromItsReferencePoint) {
  const char* kLines[] = {"",        "1-ABCD ", "2-ABCD ", "3-ABCD ", "4-ABCD ", "5-ABCD ",
                          "6-ABC ",  "7-ABC ",  "8-ABC ",  "9-ABC ",  "10-ABC ", "11-ABC "};
  for (int q = 1; q <= kPatterns; ++q) {
    SCOPED_TRACE(q);
    const std::string empty = std::to_string(q) + "-";
    const double orb = PatternTable(q).orb;
    EXPECT_EQ(Lines(ExactFigure(q))[q], kLines[q]);
    // The orb bounds are inclusive on both sides; a hundredth beyond them
    // leaves the angle without a point.
    EXPECT_EQ(Lines(ExactFigure(q, orb))[q], kLines[q]);
    EXPECT_EQ(Lines(ExactFigure(q, -orb))[q], kLines[q]);
    EXPECT_EQ(Lines(ExactFigure(q, orb + 0.01))[q], empty);
    EXPECT_EQ(Lines(ExactFigure(q, -orb - 0.01))[q], empty);
    // Every required side is needed; the others are not.
    for (int edge = 1; edge <= 6; ++edge) {
      SCOPED_TRACE("without edge " + std::to_string(edge));
      const bool required = PatternTable(q).requiredEdges.find(static_cast<char>('0' + edge)) != std::string_view::npos;
      const bool exists = edge <= (q <= 5 ? 6 : 3);
      if (!exists) continue;
      EXPECT_EQ(Lines(ExactFigure(q, 0, edge))[q], required ? empty : kLines[q]);
    }
  }
}

TEST(Patterns, AnAspectOfAnotherKindDoesNotCompleteASide) {
  // The SU-ME side of a T-square listed as a quincunx leaves it open; any
  // kind among the pattern's own (here an opposition) closes it.
  AnalysisInput in = ExactFigure(6, 0, 2);
  AddAspect(in, 1, 13, 3, 0);
  EXPECT_EQ(Lines(in)[6], "6-");
  in.aspects.entry[in.aspects.count].kind = 14;
  EXPECT_EQ(Lines(in)[6], "6-ABC ");
}

TEST(Patterns, DecodeReadsPointsRelativeToTheReference) {
  const PatternOccurrence o = DecodeOccurrence("DFE");
  ASSERT_EQ(o.size, 3);
  EXPECT_EQ(o.point[1], 4);
  EXPECT_EQ(o.point[2], 3);
  EXPECT_EQ(o.point[3], 2);
  EXPECT_EQ(OccurrencesOfLine(7, "7-ABE CGC ").size(), 2u);
  EXPECT_EQ(OccurrencesOfLine(10, "10-").size(), 0u);
  EXPECT_EQ(EdgeCode(4, 3), 6);
  EXPECT_EQ(EdgeCode(1, 4), 4);
}

TEST(Patterns, QualityFallsBackToTheLastPointWhenNoDigitRepeats) {
  // Grand trine in Aries, Leo, Sagittarius: element fire.
  AnalysisInput in = ChartWith({10, 130, 0, 0, 250});
  EXPECT_EQ(OccurrenceQuality(7, DecodeOccurrence("ABE"), in.computed.pointLongitudes), 1);
  // T-square in Aries (cardinal), Taurus (fixed), Gemini (mutable).
  in = ChartWith({10, 40, 70});
  EXPECT_EQ(OccurrenceQuality(6, DecodeOccurrence("ABC"), in.computed.pointLongitudes), 3);
  EXPECT_EQ(OccurrenceQuality(1, DecodeOccurrence("ABCD"), in.computed.pointLongitudes), 0);
}

}  // namespace
}  // namespace hs
