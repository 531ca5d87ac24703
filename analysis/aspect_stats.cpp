// Aspect statistics: kind counts and group totals, personal and collective
// aspects, the kinds by frequency, the major aspects of smallest orb; and
// the per-sign counts and ring that every run starts with.
#include "analysis.h"
#include "internal.h"

namespace hs {

using analysis_internal::AspectsInList;
using analysis_internal::WriteRanking;

namespace {

// AspectGroupTotals: the kinds each total adds up, or two earlier totals.
struct GroupTotalRule {
  std::array<int, 4> kinds;  // 0 ends the list
  int totalA, totalB;        // earlier totals added (0 none)
};
// Row j is total j; row 0 only fills the index. The rows are worked through in rising order, so a
// row may add only totals with a lower number, as row 9 adds 7 and 8.
constexpr std::array<GroupTotalRule, kGroupTotals + 1> kGroupTotalRules = {{
    {{0}, 0, 0},
    {{1, 8, 14}, 0, 0},       // 1 major hard: conjunction, square, opposition
    {{4, 11}, 0, 0},          // 2 minor hard: semi-square, sesquiquadrate
    {{0}, 1, 2},              // 3 hard
    {{6, 10}, 0, 0},          // 4 major soft: sextile, trine
    {{2}, 0, 0},              // 5 minor soft: semi-sextile
    {{0}, 4, 5},              // 6 soft
    {{5, 7}, 0, 0},           // 7 septile, quintile
    {{3, 11, 9, 12}, 0, 0},   // 8 semi-quintile, sesquiquadrate, bi-septile, bi-quintile
    {{0}, 7, 8},              // 9
    {{13}, 0, 0},             // 10 quincunx
}};

bool IsPlanet(int p) { return p >= 1 && p <= 10; }

}  // namespace

ChartBasics ComputeChartBasics(const AnalysisInput& in) noexcept {
  ChartBasics b;
  const AspectList& list = in.aspects;
  for (int i = 1; i <= AspectsInList(list); ++i) {
    const int k = list.entry[i].kind;
    // A kind outside 1..14 is passed over, which also keeps the index inside the counts.
    if (k >= 1 && k <= 14) ++b.kindCounts[k];
  }
  for (int j = 1; j <= kGroupTotals; ++j) {
    const GroupTotalRule& rule = kGroupTotalRules[j];
    int total = 0;
    for (int k : rule.kinds)
      if (k > 0) total += b.kindCounts[k];
    // A rule sets both totals or neither, since only totalA is tested. With 2 conjunctions, 1
    // square and 1 semi-square, total 1 is 3, total 2 is 1 and total 3 is 4.
    if (rule.totalA > 0) total += b.groupTotals[rule.totalA] + b.groupTotals[rule.totalB];
    b.groupTotals[j] = total;
  }
  // Planets only: FindDistribution adds points 12 and 13 itself where its rule wants them.
  for (int p = 1; p <= 10; ++p) ++b.signCounts[SignOf(in.computed.pointLongitudes[p])];
  b.ring = BuildLongitudeRing(in.computed.pointLongitudes);
  return b;
}

void WriteAspectTotals(AnalysisFile& file, const ChartBasics& basics) {
  for (int k = 1; k <= 14; ++k)
    file.WriteInt(xd::kKindCounts + xd::kStride * (k - 1), xd::kCountWidth, basics.kindCounts[k]);
  for (int j = 1; j <= kGroupTotals; ++j)
    file.WriteInt(xd::kGroupTotals + xd::kStride * (j - 1), xd::kCountWidth, basics.groupTotals[j]);
}

// The first point is tested before the second: 3 with 12 is personal by its first point, 7 with 12
// by its second, 7 with 9 is collective and 11 with 12 is neither.
AspectClass ClassOf(const AspectEntry& aspect) noexcept {
  const int f = aspect.first, s = aspect.second;
  if (f >= 1 && f <= 5) return AspectClass::kPersonal;
  if (f >= 6 && f <= 10) {
    if (s >= 11 && s <= 14) return AspectClass::kPersonal;
    if (s < 11) return AspectClass::kCollective;
  }
  return AspectClass::kNeither;
}

PersonalCollective CountPersonalCollective(const AspectList& list) noexcept {
  PersonalCollective c;
  for (int i = 1; i <= AspectsInList(list); ++i) {
    const AspectClass k = ClassOf(list.entry[i]);
    if (k == AspectClass::kPersonal) ++c.personal;
    if (k == AspectClass::kCollective) ++c.collective;
  }
  return c;
}

void WritePersonalCollective(AnalysisFile& file, const PersonalCollective& counts) {
  file.WriteInt(xd::kPersonalCount, xd::kCountWidth, counts.personal);
  file.WriteInt(xd::kCollectiveCount, xd::kCountWidth, counts.collective);
}

// Returns 1-based positions in list.entry, not copies, so they hold only while the list keeps its
// order. Collective needs both points in 6..10: 7 with 12, personal to ClassOf, goes into neither
// vector.
PersonalCollectiveList ListPersonalCollective(const AspectList& list) {
  PersonalCollectiveList out;
  for (int i = 1; i <= AspectsInList(list); ++i) {
    const AspectEntry& a = list.entry[i];
    if (a.first >= 1 && a.first <= 5) out.personal.push_back(i);
    else if (a.first >= 6 && IsPlanet(a.first) && a.second >= 6 && IsPlanet(a.second))
      out.collective.push_back(i);
  }
  return out;
}

// Slot 0 is included so that the index equals the kind number; ComputeChartBasics never counts
// into it.
Ranking RankAspectKinds(const ChartBasics& basics) {
  return RankedList(std::span<const int>(basics.kindCounts.data(), 15), kRankWidth);
}

void WriteAspectFrequency(AnalysisFile& file, const Ranking& ranking) {
  WriteRanking(file, xd::kKindFrequency, ranking);
}

// These are the kinds of group totals 1 and 4; a change here has to be matched in
// kGroupTotalRules.
bool IsMajorKind(int kind) noexcept {
  return kind == 1 || kind == 6 || kind == 8 || kind == 10 || kind == 14;
}

// Nothing is sorted here: the first major aspects in list order are the smallest only when the
// list comes ordered by orb.
SmallestMajor FindSmallestMajor(const AspectList& list) noexcept {
  SmallestMajor out;
  for (int i = 1; i <= AspectsInList(list) && out.size < xd::kSmallestMajorCount; ++i)
    if (IsMajorKind(list.entry[i].kind)) out.entry[++out.size] = list.entry[i];
  return out;
}

void WriteSmallestMajor(AnalysisFile& file, const SmallestMajor& found) {
  // Every slot is blanked first, so a shorter result leaves no entry of an earlier run behind.
  for (int k = 1; k <= xd::kSmallestMajorCount; ++k)
    file.Blank(xd::kSmallestMajor + xd::kStride * (k - 1), xd::kAspectEntryWidth);
  for (int k = 1; k <= found.size; ++k)
    analysis_internal::WriteAspectEntry(file, xd::kSmallestMajor + xd::kStride * (k - 1), found.entry[k]);
}

}  // namespace hs
