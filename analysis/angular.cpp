// Rising and MC points, the oriental and cutting planets, the rulers of the
// Sun's and the Ascendant's signs and the planets in a sign they rule.
#include <cmath>

#include "analysis.h"
#include "textio.h"

namespace hs {

namespace {

// Ruler of sign 1..12 (Scorpio PL, Aquarius UR).
constexpr std::array<int, 13> kRulerTable = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
// The two signs each planet 1..10 is at home in (MA also Scorpio, SA also
// Aquarius).
constexpr std::array<std::array<int, 2>, 11> kDignityTable = {{
    {0, 0}, {5, 5}, {4, 4}, {3, 6}, {2, 7}, {1, 8}, {9, 9}, {10, 11}, {11, 11}, {12, 12}, {8, 8}}};

constexpr long kAngularLimit = 2000;  // 20 degrees, hundredths

// Planets in houses h1 or h2 nearer than 20 degrees to `angle`, nearest
// first.
Ranking NearAngle(const AnalysisInput& in, double angle, int h1, int h2) {
  std::array<RankEntry, 10> near{};
  int n = 0;
  for (int p = 1; p <= 10; ++p) {
    const double L = in.computed.pointLongitudes[p];
    long d = RoundHalfEven(std::fabs(100.0 * angle - 100.0 * L));
    if (d > 18000) d = 36000 - d;
    const int h = HouseOf(L, in.computed.cusps);
    if ((h == h1 || h == h2) && d < kAngularLimit) near[n++] = {p, d};
  }
  return RankAscending(std::span<const RankEntry>(near.data(), n), kDistanceWidth);
}

void WritePoints(AnalysisFile& file, long pos, const Ranking& points) {
  file.Blank(pos, xd::kAngularFieldWidth);
  // Entries beyond the blanked field would outlive the run there.
  for (int k = 1; k <= points.size && k <= xd::kAngularPointsMax; ++k)
    file.WriteInt(pos + xd::kAngularPointStep * (k - 1), xd::kAngularPointWidth, points.place[k].item);
}

}  // namespace

int SignRuler(int sign) noexcept { return sign >= 1 && sign <= 12 ? kRulerTable[sign] : 0; }

bool RulesSign(int planet, int sign) noexcept {
  if (planet < 1 || planet > 10) return false;
  return kDignityTable[planet][0] == sign || kDignityTable[planet][1] == sign;
}

AngularPoints FindAngularPoints(const AnalysisInput& in) {
  AngularPoints out;
  out.rising = NearAngle(in, in.computed.cusps[1], 1, 12);
  out.mc = NearAngle(in, in.computed.cusps[10], 10, 9);
  return out;
}

void WriteAngularPoints(AnalysisFile& file, const AngularPoints& points) {
  WritePoints(file, xd::kRisingPoints, points.rising);
  WritePoints(file, xd::kMcPoints, points.mc);
}

OrientalCutting FindOrientalCutting(const LongitudeRing& ring) {
  OrientalCutting out;
  int sun = 1;
  for (int i = 1; i <= 10; ++i)
    if (ring.X[i] == 1) sun = i;
  out.oriental = ring.X[sun == 1 ? 10 : sun - 1];
  // Gaps ranked by size; the last key names the planet before the largest
  // gap (equal gaps: the higher point number).
  std::array<RankEntry, 10> gaps{};
  for (int k = 1; k <= 10; ++k) gaps[k - 1] = {ring.X[k], ring.G[k]};
  const Ranking ranked = RankAscending(gaps, kDistanceWidth);
  const int P = ranked.place[ranked.size].item;
  int j = 1;
  for (int i = 1; i <= 10; ++i)
    if (ring.X[i] == P) j = i;
  out.cutting = ring.X[j == 10 ? 1 : j + 1];
  return out;
}

void WriteOrientalCutting(AnalysisFile& file, const OrientalCutting& found) {
  file.WriteInt(xd::kOrientalPlanet, 2, found.oriental);
  file.WriteInt(xd::kCuttingPlanet, 2, found.cutting);
}

Rulers FindRulers(const AnalysisInput& in) noexcept {
  Rulers r;
  const auto& lon = in.computed.pointLongitudes;
  r.sunSign = SignOf(lon[1]);
  r.sunRuler = SignRuler(r.sunSign);
  // Cusps left from an earlier chart (houses not cast) give no Ascendant.
  r.withHouses = in.HM > 0 && in.computed.housesCast;
  if (r.withHouses) {
    r.ascSign = SignOf(in.computed.cusps[1]);
    r.ascRuler = SignRuler(r.ascSign);
  }
  for (int m = 1; m <= 10; ++m) {
    const int s = SignOf(lon[m]);
    if (RulesSign(m, s)) r.own[++r.ownCount] = {m, s};
  }
  return r;
}

void WriteRulers(AnalysisFile& file, const Rulers& rulers) {
  file.WriteBlankedNumber(xd::kSunRuler, xd::kLabelWidth, rulers.sunRuler);
  if (rulers.withHouses) file.WriteBlankedNumber(xd::kAscRuler, xd::kLabelWidth, rulers.ascRuler);
  // All ten slots are blanked so that a shorter list than the last run's
  // ends at its first blank slot.
  for (int k = 1; k <= xd::kOwnSignSlots; ++k)
    file.Blank(xd::kOwnSigns + xd::kStride * (k - 1), xd::kLabelWidth);
  for (int k = 1; k <= rulers.ownCount; ++k) {
    const long pos = xd::kOwnSigns + xd::kStride * (k - 1);
    file.WriteSignedNumber(pos, rulers.own[k].planet);
    file.WriteSignedNumber(pos + xd::kOwnSignSignOffset, rulers.own[k].sign);
  }
}

}  // namespace hs
