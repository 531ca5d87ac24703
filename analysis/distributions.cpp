// The nine distributions of the planets over signs and houses.
#include "analysis.h"
#include "internal.h"

namespace hs {

using analysis_internal::WriteRanking;

namespace {

int ElementOf(int n) { return (n - 1) % 4 + 1; }   // 1 fire .. 4 water
int QualityOf(int n) { return (n - 1) % 3 + 1; }   // 1 cardinal .. 3 mutable
int QuarterOf(int n) { return (n - 1) / 3 + 1; }   // 1..4
int Itself(int n) { return n; }

// One distribution: what is counted, how a sign or house maps to a group,
// how many groups there are and how many places are written where.
struct DistributionRule {
  Distribution which;
  bool byHouse;      // groups of houses instead of signs
  bool withAngles;   // AS and MC count too when ASMC is 1
  int groups;
  int (*groupOf)(int);
  int width;         // RankKey width
  int places;        // places written
  long position;
};

constexpr DistributionRule kRules[] = {
    {Distribution::kElements, false, true, 4, ElementOf, kRankWidth, 4, xd::kElements},
    {Distribution::kQualities, false, true, 3, QualityOf, kRankWidth, 3, xd::kQualities},
    {Distribution::kQuarters, false, false, 4, QuarterOf, kRankWidth, 4, xd::kQuarters},
    {Distribution::kSigns, false, false, 12, Itself, kSignRankWidth, 5, xd::kSigns},
    {Distribution::kQuadrants, true, false, 4, QuarterOf, kRankWidth, 4, xd::kQuadrants},
    {Distribution::kHouseTypes, true, false, 3, QualityOf, kRankWidth, 3, xd::kHouseTypes},
    {Distribution::kElementHouses, true, false, 4, ElementOf, kRankWidth, 4, xd::kElementHouses},
    {Distribution::kHouses, true, false, 12, Itself, kRankWidth, 5, xd::kHouses},
};

const DistributionRule& RuleOf(Distribution which) {
  for (const auto& s : kRules)
    if (s.which == which) return s;
  return kRules[0];
}

}  // namespace

DistributionResult FindDistribution(Distribution which, const AnalysisInput& in,
                                    const ChartBasics& basics) {
  const DistributionRule& rule = RuleOf(which);
  std::array<int, 13> counts{};
  if (rule.byHouse) {
    for (int p = 1; p <= 10; ++p) {
      const int h = HouseOf(in.computed.pointLongitudes[p], in.computed.cusps);
      if (h > 0) ++counts[rule.groupOf(h)];
    }
  } else {
    // Quarters and signs come from the per-sign counts of SU .. PL.
    for (int s = 1; s <= 12; ++s) counts[rule.groupOf(s)] += basics.signCounts[s];
    if (rule.withAngles && in.ASMC == 1)
      for (int p : {12, 13}) ++counts[rule.groupOf(SignOf(in.computed.pointLongitudes[p]))];
  }
  DistributionResult out;
  out.which = which;
  out.ranking = RankedList(std::span<const int>(counts.data(), rule.groups + 1), rule.width);
  out.ranking.size = std::min(out.ranking.size, rule.places);
  return out;
}

void WriteDistribution(AnalysisFile& file, const DistributionResult& result) {
  WriteRanking(file, RuleOf(result.which).position, result.ranking);
}

HemisphereSplit FindHemispheres(const AnalysisInput& in) noexcept {
  int lower = 0;
  for (int p = 1; p <= 10; ++p) {
    const int h = HouseOf(in.computed.pointLongitudes[p], in.computed.cusps);
    if (h >= 1 && h <= 6) ++lower;
  }
  const int upper = 10 - lower;
  if (upper > 5) return {{2, upper}, {1, lower}};
  return {{1, lower}, {2, upper}};
}

void WriteHemispheres(AnalysisFile& file, const HemisphereSplit& split) {
  Ranking r;
  r.size = 2;
  r.place[1] = split.first;
  r.place[2] = split.second;
  WriteRanking(file, xd::kHemispheres, r);
}

}  // namespace hs
