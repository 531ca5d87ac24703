// Aspect patterns: the search over SU .. PL, PATTERN.DAT and its reading.
#include <cmath>

#include "analysis.h"
#include "internal.h"
#include "textio.h"

namespace hs {

using analysis_internal::AspectsInList;

namespace {

// Angles in degrees forward from the reference point, in search order.
constexpr std::array<PatternInfo, kPatterns + 1> kPatternTable = {{
    {},
    {3, {0, 120, 180, 300}, 8, "FJN", 2, false, "1256"},   // 1 RECTANGLE
    {3, {0, 60, 300, 180}, 8, "FJN", 2, true, "1256"},     // 2 KITE
    {3, {0, 90, 270, 180}, 8, "HN", 9, false, "1256"},     // 3 GRAND SQUARE
    {3, {0, 30, 330, 180}, 5, "BFMN", 3, true, "1256"},    // 4 SPLIT YOD
    {3, {0, 60, 120, 180}, 5, "FJN", 2, false, "1256"},    // 5 HALF-HEXAGON
    {2, {0, 90, 270}, 8, "HN", 9, true, "123"},            // 6 T-SQUARE
    {2, {0, 120, 240}, 8, "J", 2, false, "123"},           // 7 GRAND TRINE
    {2, {0, 150, 210}, 3, "FM", 8, true, "123"},           // 8 YOD
    {2, {0, 72, 288}, 3, "GL", 13, true, "12"},            // 9 PENTAGON PART
    {2, {0, 144, 216}, 3, "GL", 13, true, "12"},           // 10 PENTAGRAM PART
    {2, {0, 60, 300}, 4, "FJ", 2, true, "12"},             // 11 HEXAGON PART
}};

constexpr int kSplitYod = 4;
constexpr int kYod = 8;

bool KindIn(std::string_view kinds, int kind) {
  // Kind k is written as the letter 64 + k, so "FJN" stands for kinds 6, 10 and 14.
  return kind >= 1 && kind <= 14 && kinds.find(static_cast<char>(64 + kind)) != std::string_view::npos;
}

// Position (1..size) of point p in the occurrence, 0 when absent.
int PositionOf(const PatternOccurrence& occ, int p) {
  for (int i = 1; i <= occ.size; ++i)
    if (occ.point[i] == p) return i;
  return 0;
}

// Every point of `accepted` is among the points of `found`.
bool SamePoints(const PatternOccurrence& accepted, const PatternOccurrence& found) {
  // Only one direction is tested. That is enough in FindPatterns, where both occurrences have the
  // same number of distinct points.
  for (int i = 1; i <= accepted.size; ++i)
    if (PositionOf(found, accepted.point[i]) == 0) return false;
  return true;
}

// The edges present: for every aspect of the pattern's kinds, the first
// pair of positions (in EdgeCode order, either direction) it joins.
bool EdgesComplete(const PatternInfo& info, const PatternOccurrence& occ, const AspectList& list) {
  std::array<bool, 7> present{};
  for (int i = 1; i <= AspectsInList(list); ++i) {
    const AspectEntry& a = list.entry[i];
    if (!KindIn(info.kinds, a.kind)) continue;
    const int pa = PositionOf(occ, a.first), pb = PositionOf(occ, a.second);
    if (pa > 0 && pb > 0) present[EdgeCode(pa, pb)] = true;
  }
  // The digits are EdgeCode values: "1256" asks for the pairs 1-2, 1-3, 2-4 and 3-4, "123" for all
  // three pairs of a three-point figure, "12" for the two that start at the reference point.
  for (char c : info.requiredEdges)
    if (!present[c - '0']) return false;
  return true;
}

}  // namespace

const PatternInfo& PatternTable(int pattern) noexcept {
  return kPatternTable[pattern >= 1 && pattern <= kPatterns ? pattern : 0];
}

// Numbers the six pairs of four positions whichever way round they come: (3, 1) is swapped to (1,
// 3) and gives 2. Equal or outside positions give 0, which no pattern asks for.
int EdgeCode(int a, int b) noexcept {
  if (a > b) std::swap(a, b);
  static constexpr int kCodes[5][5] = {{0, 0, 0, 0, 0}, {0, 0, 1, 2, 4}, {0, 0, 0, 3, 5},
                                       {0, 0, 0, 0, 6}, {0, 0, 0, 0, 0}};
  return (a >= 1 && b <= 4) ? kCodes[a][b] : 0;
}

PatternOccurrence DecodeOccurrence(std::string_view code) {
  PatternOccurrence occ;
  occ.code = std::string(code.substr(0, 4));
  if (occ.code.empty()) return occ;
  const int d = static_cast<unsigned char>(occ.code[0]) - 64;
  occ.point[1] = d;
  for (size_t i = 1; i < occ.code.size(); ++i)
    occ.point[i + 1] = static_cast<unsigned char>(occ.code[i]) - 63 - d;
  occ.size = static_cast<int>(occ.code.size());
  return occ;
}

// Each planet in turn is the reference point D. Longitudes pick the candidates for the pattern's
// angles, then the aspect list must confirm the required edges.
PatternFindings FindPatterns(const AnalysisInput& in) {
  PatternFindings out;
  const auto& lon = in.computed.pointLongitudes;
  for (int q = 1; q <= kPatterns; ++q) {
    const PatternInfo& info = kPatternTable[q];
    const long w = info.orb * 100L;
    auto& accepted = out.found[q];
    for (int D = 1; D <= 10; ++D) {
      std::array<long, 11> d{};
      for (int F = 1; F <= 10; ++F) {
        // Hundredths of a degree forward from D: from 350 to 20 degrees is 2000 - 35000 = -33000,
        // and adding 36000 makes 3000, or 30 degrees.
        d[F] = RoundHalfEven(100.0 * static_cast<double>(lon[F]) - 100.0 * static_cast<double>(lon[D]));
        if (d[F] < 0) d[F] += 36000;
      }
      PatternOccurrence occ;
      occ.code.push_back(static_cast<char>(64 + D));
      occ.point[occ.size = 1] = D;
      for (int e = 1; e <= info.angleCount; ++e) {
        const long t = info.angle[e] * 100L;
        for (int F = 1; F <= 10; ++F) {
          // For 120 degrees and orb 8 the window is 11200..12800, ends included. The table's
          // windows all lie between 25 and 335 degrees, so none has to wrap at 0.
          if (t - w <= d[F] && d[F] <= t + w) {
            occ.code.push_back(static_cast<char>(63 + D + F));
            occ.point[++occ.size] = F;
            // The lowest-numbered planet in the window is taken, not the nearest, and each angle
            // adds at most one point.
            break;
          }
        }
      }
      if (occ.size != info.angleCount + 1) continue;
      bool seen = false;
      // A symmetric figure comes up again from its other points: a grand trine of 1, 4 and 9 is
      // met at D = 1, 4 and 9, and only the first is kept.
      for (const auto& a : accepted) seen = seen || SamePoints(a, occ);
      if (seen || !EdgesComplete(info, occ, in.aspects)) continue;
      accepted.push_back(occ);
    }
  }
  return out;
}

std::string PatternFileText(const PatternFindings& findings) {
  LineWriter w;
  for (int q = 1; q <= kPatterns; ++q) {
    // A pattern without a find still gets its line, such as "6-", because ParsePatternFile goes by
    // line order and does not read the number.
    std::string line = std::to_string(q) + "-";
    for (const auto& occ : findings.found[q]) line += occ.code + " ";
    w.Text(line);
  }
  return w.Content();
}

std::array<std::string, kPatterns + 1> ParsePatternFile(std::string_view content) {
  std::array<std::string, kPatterns + 1> lines{};
  const auto all = SplitLines(content);
  for (int q = 1; q <= kPatterns && q <= static_cast<int>(all.size()); ++q) lines[q] = all[q - 1];
  return lines;
}

std::vector<PatternOccurrence> OccurrencesOfLine(int pattern, std::string_view line) {
  std::vector<PatternOccurrence> out;
  const size_t dash = line.find('-');
  if (dash == std::string_view::npos) return out;
  // The number of points, and so of letters in a code: for "7-ADI BFJ " it is 3, and the codes
  // start at offsets 2 and 6.
  const size_t n = static_cast<size_t>(PatternTable(pattern).angleCount) + 1;
  if (n < 2) return out;
  // Each occurrence is n + 1 characters of the line, its blank included.
  for (size_t p = dash + 1; p + n <= line.size(); p += n + 1) {
    PatternOccurrence occ = DecodeOccurrence(line.substr(p, n));
    // A damaged file may hold codes that name no planet: such an entry is
    // passed over, so that every point handed on is one of SU .. PL.
    bool planets = true;
    for (int i = 1; i <= occ.size; ++i) planets = planets && occ.point[i] >= 1 && occ.point[i] <= 10;
    if (planets) out.push_back(std::move(occ));
  }
  return out;
}

bool PatternListed(const std::array<std::string, kPatterns + 1>& lines, int pattern) noexcept {
  // A line without codes is at most 3 characters long, as "10-" is, while a single code makes it
  // at least 6.
  auto holds = [&](int q) { return q >= 1 && q <= kPatterns && lines[q].size() > 3; };
  // One listed split yod hides the whole yod line, whichever planets that line names.
  if (pattern == kYod && holds(kSplitYod)) return false;
  return holds(pattern);
}

// Returns 1-based list positions of the aspects between the points, including those EdgesComplete
// does not require, such as the sextiles of a rectangle.
std::vector<int> OccurrenceAspects(int pattern, const PatternOccurrence& occurrence,
                                   const AspectList& list) {
  std::vector<int> out;
  const PatternInfo& info = PatternTable(pattern);
  for (int i = 1; i <= AspectsInList(list); ++i) {
    const AspectEntry& a = list.entry[i];
    if (KindIn(info.kinds, a.kind) && PositionOf(occurrence, a.first) > 0 &&
        PositionOf(occurrence, a.second) > 0)
      out.push_back(i);
  }
  return out;
}

int OccurrenceQuality(int pattern, const PatternOccurrence& occurrence,
                      const std::array<float, 15>& longitudes) noexcept {
  int (*digitOf)(int) = nullptr;
  if (pattern == 3 || pattern == 6) digitOf = [](int s) { return (s - 1) % 3 + 1; };
  if (pattern == 7) digitOf = [](int s) { return (s - 1) % 4 + 1; };
  if (!digitOf || occurrence.size < 1) return 0;
  std::array<int, 5> digit{};
  for (int i = 1; i <= occurrence.size; ++i) {
    const int p = occurrence.point[i];
    digit[i] = (p >= 1 && p <= 14) ? digitOf(SignOf(longitudes[p])) : 0;
  }
  for (int i = 1; i <= occurrence.size; ++i) {
    int times = 0;
    for (int j = 1; j <= occurrence.size; ++j) times += digit[j] == digit[i];
    // A point also counts itself, so 2 means that another one shares its digit. A T-square in
    // signs 1, 4 and 8 has digits 1, 1 and 2 and gives 1; in a two-two tie the earlier point's
    // digit wins.
    if (times >= 2) return digit[i];
  }
  return digit[occurrence.size];
}

}  // namespace hs
