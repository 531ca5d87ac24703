// Chart shapes and concentrations, from the gaps of the LongitudeRing alone.
#include "analysis.h"
#include "textio.h"

namespace hs {

// Pairs are given in degrees and stored in hundredths, so {60, 150} becomes 6000 to 15000, while
// width is already in hundredths. Blocks count from 1, and pairs after the fourth are ignored.
BlockRule::BlockRule(std::initializer_list<Pair> pairs, long width) noexcept : width_(width) {
  for (const Pair& p : pairs) {
    if (blocks_ == 4) break;
    ++blocks_;
    low_[blocks_] = p.low * 100;
    high_[blocks_] = p.high * 100;
  }
}

// Each digit of group says how many neighbouring gaps form one block: "811" sums eight gaps, then
// one, then one, which is once round the ring. Both limits of a block are inclusive.
bool BlockRule::MatchesAt(const LongitudeRing& ring, int start, std::string_view group) noexcept {
  const int blocks = static_cast<int>(group.size());
  // Adaptive blocks: 2 and 3 of a 3-block string, 2 and 4 of a 4-block one.
  const int second = blocks == 3 ? 3 : 4;
  int gap = start;  // 1..10, round the ring
  long first = 0;
  for (int b = 1; b <= blocks && b <= blocks_; ++b) {
    long sum = 0;
    for (int n = group[b - 1] - '0'; n > 0; --n) {
      sum += ring.G[gap];
      gap = gap % 10 + 1;
    }
    if (b == 1) first = sum;
    // A low limit of 0 in an adaptive block means "derive it": the block is centred on half of
    // what the first block leaves. With first = 12000 and width 6000 the limits become 9000 and
    // 15000; block 4 then has its low limit set to 6000. This happens once per rule object, so the
    // first start to get this far fixes the limits for all later starts, groups and calls.
    if ((b == 2 || b == second) && low_[b] == 0 && !replaced_[b]) {
      replaced_[b] = true;
      low_[b] = RoundHalfEven(static_cast<double>(36000 - first - width_) / 2.0);
      high_[b] = low_[b] + width_;
      if (b == 4) low_[b] = 6000;
    }
    if (sum < low_[b] || sum > high_[b]) return false;
  }
  return true;
}

// All groups are tried at one start before moving to the next, so their order can decide which sum
// fixes the adaptive limits.
bool BlockRule::Matches(const LongitudeRing& ring, std::initializer_list<std::string_view> groups) noexcept {
  for (int p = 1; p <= 19; ++p)
    for (std::string_view g : groups)
      if (MatchesAt(ring, p > 10 ? p - 10 : p, g)) return true;
  return false;
}

namespace {

constexpr std::array<std::string_view, kShapeCodes + 1> kShapeNames = {
    "",      "SEE-SAW",    "FUNNEL", "FUNNEL-2PH", "FUNNEL-3PH", "LADLE",  "BUCKET", "BUCKET-2PH",
    "BUCKET-3PH", "SPLAY", "LOCOMOTIVE", "SPLAY",  " BOWL",      "FAN",    "WEDGE",  "UNEVEN"};

// The values index kShapeNames, so both lists must change together.
enum Shape {
  kSeeSaw = 1, kFunnel, kFunnel2, kFunnel3, kLadle, kBucket, kBucket2, kBucket3,
  kSplay, kLocomotive, kSplay2, kBowl, kFan, kWedge, kUneven,
};

// k gaps span k + 1 neighbouring points and hi is exclusive: k = 9 with hi = 19000 asks for ten
// points within less than 190 degrees.
bool Any(const LongitudeRing& r, int k, long lo, long hi) { return WindowCount(r, k, lo, hi).count > 0; }

// No block here is adaptive, as the lows of blocks 2 and 3 are not 0. The two rules let the single
// point have its wider gap on either side of the other nine.
bool LadleRules(const LongitudeRing& r) {
  BlockRule a({{0, 150}, {60, 150}, {60, 270}}, 6000);
  if (a.Matches(r, {"811"})) return true;
  BlockRule b({{0, 270}, {60, 150}, {60, 150}}, 6000);
  return b.Matches(r, {"118"});
}

// Window limits of the splay and locomotive tests, degrees x 10.
constexpr std::array<long, 8> kSplayLimits = {1, 3, 5, 9, 12, 18, 19};
constexpr std::array<long, 8> kLocomotiveLimits = {1, 3, 4, 6, 9, 12, 15, 19};

// Windows of f + 1 gaps below limit f: at most `firstMax` for f = 1, none
// for the others.
template <size_t N>
bool WindowsWithin(const LongitudeRing& r, const std::array<long, N>& limits, int count, int firstMax) {
  // For f = 2 and limit 3, this looks for three gaps, or four points, that sum to less than 30
  // degrees. count must not exceed the limits filled in.
  for (int f = 1; f <= count; ++f) {
    const int found = WindowCount(r, f + 1, 0, 1000 * limits[f - 1]).count;
    if (found > (f == 1 ? firstMax : 0)) return false;
  }
  return true;
}

enum class Next { kLocomotive, kSecondSplay, kSplay };

Next SplayTest(const LongitudeRing& r, const Concentration& c) {
  if (Any(r, 2, 12000, 19000)) return Next::kLocomotive;
  // Compares the exact text, leading blank included, that FindConcentration sets for a single
  // cluster; rewording it there would change the shape found here.
  if (c.text == " CLUSTER" || (c.kind == ConcentrationKind::kClusters && c.count > 1) ||
      (c.kind == ConcentrationKind::kTriples && c.count > 1))
    return Next::kSecondSplay;
  if (GapCount(r, 9000, 18000) > 0) return Next::kLocomotive;
  if (GapCount(r, 0, 1000) < 3 && WindowsWithin(r, kSplayLimits, 7, 2)) return Next::kSplay;
  return Next::kLocomotive;
}

bool LocomotiveTest(const LongitudeRing& r) {
  if (Any(r, 3, 0, 4000) || GapCount(r, 9000, 13500) == 0) return false;
  return GapCount(r, 0, 1000) <= 1 && WindowsWithin(r, kLocomotiveLimits, 8, 1);
}

bool SecondSplayTest(const LongitudeRing& r) {
  return GapCount(r, 12000, 18000) == 0 && WindowCount(r, 7, 0, 15000).count == 0 &&
         WindowCount(r, 8, 0, 18000).count == 0;
}

int AllWithin190(const LongitudeRing& r) {
  if (Any(r, 9, 9000, 15000)) return kFan;
  if (Any(r, 9, 0, 9000)) return kWedge;
  if (LadleRules(r)) return kLadle;
  if (Any(r, 9, 15000, 19000)) return kBowl;
  return kUneven;
}

int Spread(const LongitudeRing& r, const Concentration& c) {
  if (!Any(r, 8, 0, 19000)) {
    // Two groups, each within 100 degrees, face each other: "3151" means four points and six,
    // "4141" five and five, "5131" six and four.
    BlockRule seeSaw({{0, 100}, {0, 0}, {0, 100}, {0, 0}}, 10000);
    if (seeSaw.Matches(r, {"3151", "4141", "5131"}) && GapCount(r, 6000, 10000) <= 2) return kSeeSaw;
  }
  BlockRule funnel({{0, 150}, {0, 0}, {60, 180}}, 6000);
  if (funnel.Matches(r, {"811"})) return kFunnel;
  // One object serves both calls on purpose: limits fixed while testing "7111" still hold for
  // "6121", so a fresh rule could give another result.
  BlockRule phases({{0, 150}, {0, 0}, {0, 30}, {0, 0}}, 6000);
  if (phases.Matches(r, {"7111"})) return kFunnel2;
  if (phases.Matches(r, {"6121"})) return kFunnel3;  // the rule as the first call left it
  if (LadleRules(r)) return kLadle;
  if (Any(r, 8, 15000, 19000)) {
    BlockRule bucket({{150, 190}, {0, 0}, {60, 180}}, 6000);
    if (bucket.Matches(r, {"811"}))
      return (c.stelliumWindows == 6 && c.stelliumLastSum < 35) ? kUneven : kBucket;
  }
  if (Any(r, 7, 15000, 19000)) {
    BlockRule bucket2({{150, 190}, {0, 0}, {0, 30}, {60, 180}}, 6000);
    if (bucket2.Matches(r, {"7111"})) return kBucket2;
  }
  if (Any(r, 6, 15000, 19000)) {
    BlockRule bucket3({{150, 190}, {0, 0}, {0, 30}, {60, 180}}, 6000);
    if (bucket3.Matches(r, {"6121"})) return kBucket3;
  }
  // A chart that fails the locomotive test still gets the second splay test before it is called
  // uneven.
  Next next = SplayTest(r, c);
  if (next == Next::kSplay) return kSplay;
  if (next == Next::kLocomotive && LocomotiveTest(r)) return kLocomotive;
  if (SecondSplayTest(r)) return kSplay2;
  return kUneven;
}

}  // namespace

Concentration FindConcentration(const LongitudeRing& ring) {
  Concentration c;
  // Six planets within 40 degrees, seven within 50, .. ten within 80; then
  // all ten gaps against 90 degrees.
  for (int e = 1; e <= 6; ++e) {
    const WindowResult w = WindowCount(ring, e + 4, 0, 1000L * e + 3000);
    // Overwritten at each step, so without a stellium these hold the figures of the last step, the
    // sum of all ten gaps. Spread reads them later.
    c.stelliumWindows = w.count;
    c.stelliumLastSum = w.lastSum;
    if (w.count > 0) {
      c.kind = ConcentrationKind::kStellium;
      c.count = w.count;
      c.text = "STELLIUM";
      return c;
    }
  }
  // Clusters (four planets within 30 degrees), else triples (three within
  // 10): one is named alone, more are counted in the shared number form.
  const int clusters = WindowCount(ring, 3, 0, 3000).count;
  const int triples = clusters > 0 ? 0 : WindowCount(ring, 2, 0, 1000).count;
  if (clusters > 0) {
    c.kind = ConcentrationKind::kClusters;
    c.count = clusters;
    c.text = clusters == 1 ? " CLUSTER" : " " + std::to_string(clusters) + " CLUSTERS";
  } else if (triples > 0) {
    c.kind = ConcentrationKind::kTriples;
    c.count = triples;
    c.text = triples == 1 ? "TRIPLE" : " " + std::to_string(triples) + " TRIPLES";
  }
  return c;
}

// A code outside the table gives "UNEVEN".
std::string_view ChartShapeName(int code) noexcept {
  return kShapeNames[code >= 1 && code <= kShapeCodes ? code : kUneven];
}

ChartShape FindChartShape(const LongitudeRing& ring) {
  ChartShape s;
  // Must be found before the code, because Spread and SplayTest use it to choose between shapes.
  s.concentration = FindConcentration(ring);
  s.code = Any(ring, 9, 0, 19000) ? AllWithin190(ring) : Spread(ring, s.concentration);
  return s;
}

void WriteChartShape(AnalysisFile& file, const ChartShape& shape) {
  // The shape name goes in as listed (" BOWL" keeps its blank).
  file.WriteRaw(xd::kShapeName, PadRight(ChartShapeName(shape.code), xd::kNameWidth));
  file.WriteName(xd::kConcentration, xd::kNameWidth, shape.concentration.text);
}

}  // namespace hs
