// The aspect finder: pairs of chart points, the first aspect window in
// angle order that holds their separation, the 50-entry limit, the orb sort.
#include <cmath>
#include <cstdlib>

#include "aspects.h"
#include "textio.h"

namespace hs {
namespace {

constexpr int kLastPoint = 13;  // the finder never looks at the Vertex
constexpr int kNode = 11, kAscendant = 12, kMidheaven = 13;
constexpr int kLastPlanet = 10;
constexpr int kNoSeparation = -1;

// Separation in hundredths from two longitudes already multiplied by 100;
// kNoSeparation when either is not finite.
int SeparationHundredths(double a100, double b100) noexcept {
  const double d = std::fabs(a100 - b100);
  if (!std::isfinite(d)) return kNoSeparation;
  // Longitudes outside 0..360 still give the shorter arc.
  long s = RoundHalfEven(d < 36000.0 ? d : std::fmod(d, 36000.0)) % 36000;
  if (s > 18000) s = 36000 - s;
  return static_cast<int>(s);
}

bool SkipFirst(int f, bool natal, const AspectOptions& o) noexcept {
  if (f > kLastPlanet && o.ASMC == 0) return true;
  const int lastFirst = natal ? kNode : kLastPlanet;
  if (o.ASMC == 1 && f > lastFirst) return true;
  if (f > kLastPlanet && o.HM == 0) return true;
  if (o.PLAC == 0 && f == kNode) return true;
  if (o.PLAC == 1) {
    if (!KindInForce(o.pointMask, f)) return true;  // "-" marks the chosen point
    if (f <= static_cast<int>(o.pointExclude.size()) && o.pointExclude[f - 1] == '0')
      return true;
  }
  return false;
}

bool SkipSecond(int f, int i, const AspectOptions& o) noexcept {
  if (i >= kNode && (o.ASMC == 0 || o.HM == 0)) return true;
  return f == kAscendant && i == kMidheaven;
}

// The first kind in force whose window A - O .. A + O holds s, as
// (kind, orb); kind 0 when the windows above s are reached first.
struct Match {
  int kind = 0;
  int orb = 0;
};
using KindFlags = std::array<bool, kAspectKinds + 1>;
Match MatchKind(int s, const std::array<int, kAspectKinds + 1>& angles,
                const std::array<int, kAspectKinds + 1>& orbs,
                const KindFlags& inForce) noexcept {
  for (int k = 1; k <= kAspectKinds; ++k) {
    if (!inForce[k]) continue;
    const int a = angles[k], o = orbs[k];
    if (a - o <= s && s <= a + o) return {k, std::abs(a - s)};
    if (s < a + o) break;  // every later window lies higher still
  }
  return {};
}

void Find(const std::array<float, kPointCount + 1>& first,
          const std::array<float, kPointCount + 1>& second, bool natal,
          const std::array<int, kAspectKinds + 1>& AspectAngles,
          const std::array<int, kAspectKinds + 1>& orbs, const AspectOptions& options,
          AspectList& list) noexcept {
  const auto& seconds = natal ? first : second;
  std::array<double, kLastPoint + 1> l1{}, l2{};
  for (int p = 1; p <= kLastPoint; ++p) {
    l1[p] = 100.0 * first[p];
    l2[p] = 100.0 * seconds[p];
  }
  KindFlags inForce{};
  for (int k = 1; k <= kAspectKinds; ++k) inForce[k] = KindInForce(options.AspectMask, k);
  list.count = 0;
  for (int f = 1; f <= kLastPoint && list.count < kMaxAspects; ++f) {
    if (SkipFirst(f, natal, options)) continue;
    for (int i = natal ? f + 1 : 1; i <= kLastPoint && list.count < kMaxAspects; ++i) {
      if (SkipSecond(f, i, options)) continue;
      const int s = SeparationHundredths(l1[f], l2[i]);
      if (s == kNoSeparation) continue;
      const Match m = MatchKind(s, AspectAngles, orbs, inForce);
      if (m.kind != 0) list.entry[++list.count] = {f, m.kind, i, m.orb};
    }
  }
  if (options.ORB_SORT == 1) SortAspectsByOrb(list);
}

}  // namespace

int Separation(double a, double b) noexcept {
  const int s = SeparationHundredths(100.0 * a, 100.0 * b);
  return s == kNoSeparation ? 0 : s;
}

void FindAspects(const std::array<float, kPointCount + 1>& first,
                 const std::array<float, kPointCount + 1>& second,
                 const std::array<int, kAspectKinds + 1>& AspectAngles,
                 const std::array<int, kAspectKinds + 1>& orbs,
                 const AspectOptions& options, AspectList& list) noexcept {
  Find(first, second, options.mode == AspectMode::kNatal, AspectAngles, orbs, options, list);
}

void FindAspects(const std::array<float, kPointCount + 1>& longitudes,
                 const std::array<int, kAspectKinds + 1>& AspectAngles,
                 const std::array<int, kAspectKinds + 1>& orbs,
                 const AspectOptions& options, AspectList& list) noexcept {
  Find(longitudes, longitudes, true, AspectAngles, orbs, options, list);
}

std::string OrbSortKey(int orb, int j) {
  // Orbs are 0..18000, so five digits always suffice.
  if (orb < 0) orb = 0;
  std::string key(6, ' ');
  int at = 4;
  do {
    key[at--] = static_cast<char>('0' + orb % 10);
    orb /= 10;
  } while (orb > 0 && at >= 0);
  key[5] = static_cast<char>(64 + j);
  return key;
}

void SortAspectsByOrb(AspectList& list) {
  // SortTexts over the OrbSortKey texts orders by orb (right-aligned digits
  // compare as numbers) and then by entry number, which is a stable sort by
  // orb; an insertion sort gives that order directly, without the texts.
  const int n = list.count < 0 ? 0 : (list.count > kMaxAspects ? kMaxAspects : list.count);
  auto orbOf = [](const AspectEntry& e) { return e.orb < 0 ? 0 : e.orb; };
  for (int j = 2; j <= n; ++j) {
    const AspectEntry e = list.entry[j];
    int i = j - 1;
    while (i >= 1 && orbOf(list.entry[i]) > orbOf(e)) {
      list.entry[i + 1] = list.entry[i];
      --i;
    }
    list.entry[i + 1] = e;
  }
}

}  // namespace hs
