// The shared lookups, the RankedList and the LongitudeRing.
#include <cmath>

#include "analysis.h"
#include "sort_texts.h"
#include "textio.h"

namespace hs {

int SignOf(double longitude) noexcept {
  double L = std::isfinite(longitude) ? longitude : 0.0;
  if (L < 0.0 || L >= 360.0) L -= 360.0 * std::floor(L / 360.0);
  const int s = static_cast<int>(std::floor(L / 30.0)) + 1;
  return s < 1 ? 1 : (s > 12 ? 12 : s);
}

// True when L lies in [from, to), going through 360 when from > to.
static bool InArc(double L, double from, double to) {
  if (from > to) return L >= from || L < to;
  return L >= from && L < to;
}

int HouseOf(double longitude, const std::array<float, 15>& cusps) noexcept {
  for (int i = 1; i <= 11; ++i)
    if (InArc(longitude, cusps[i], cusps[i + 1])) return i;
  if (InArc(longitude, cusps[12], cusps[1])) return 12;
  return 0;
}

std::string RankKey(long count, int width, int item) {
  return PadLeft(std::to_string(count), width) + "-" +
         static_cast<char>(64 + item);
}

Ranking RankAscending(std::span<const RankEntry> items, int width) {
  Ranking out;
  const int n = static_cast<int>(std::min<size_t>(items.size(), out.place.size() - 1));
  std::array<std::string, 15> keys;
  for (int i = 1; i <= n; ++i) keys[i] = RankKey(items[i - 1].count, width, items[i - 1].item);
  SortTexts(keys, n);
  // The item comes back from the key's last letter, the count from its field.
  for (int i = 1; i <= n; ++i) {
    const std::string& k = keys[i];
    out.place[i] = {k.back() - 64, static_cast<long>(ParseLeadingNumber(k.substr(0, width)))};
  }
  out.size = n;
  return out;
}

Ranking RankedList(std::span<const int> counts, int width) {
  std::array<RankEntry, 15> items{};
  const int n = static_cast<int>(std::min<size_t>(counts.size() ? counts.size() - 1 : 0, 14));
  for (int i = 1; i <= n; ++i) items[i - 1] = {i, counts[i]};
  const Ranking up = RankAscending(std::span<const RankEntry>(items.data(), n), width);
  Ranking down;
  down.size = up.size;
  for (int r = 1; r <= up.size; ++r) down.place[r] = up.place[up.size + 1 - r];
  return down;
}

// Longitudes carry 0.01-degree steps; the hundredths are taken by rounding
// so that a single-precision 271.83 counts as 27183, not 27182.
static long Hundredths(float longitude) {
  return RoundHalfEven(100.0 * static_cast<double>(longitude));
}

LongitudeRing BuildLongitudeRing(const std::array<float, 15>& longitudes) noexcept {
  LongitudeRing ring;
  for (int p = 1; p <= 10; ++p) ring.X[p] = p;
  // Insertion sort: stable, so equal keys keep the lower point first.
  for (int i = 2; i <= 10; ++i) {
    const int p = ring.X[i];
    int j = i - 1;
    while (j >= 1 && Hundredths(longitudes[ring.X[j]]) >
                         Hundredths(longitudes[p])) {
      ring.X[j + 1] = ring.X[j];
      --j;
    }
    ring.X[j + 1] = p;
  }
  auto lon = [&](int i) { return 100.0 * static_cast<double>(longitudes[ring.X[i]]); };
  for (int i = 1; i <= 10; ++i) {
    const double d = i < 10 ? lon(i + 1) - lon(i) : lon(1) + 36000.0 - lon(10);
    long g = RoundHalfEven(std::fabs(d));
    // The one gap that may pass 180 degrees becomes the sum of the others.
    if (g > 18000) g = 36000 - g;
    ring.G[i] = g;
  }
  return ring;
}

static long WindowSum(const LongitudeRing& ring, int s, int k) {
  long sum = 0;
  for (int j = 0; j < k; ++j) sum += ring.G[(s - 1 + j) % 10 + 1];
  return sum;
}

WindowResult WindowCount(const LongitudeRing& ring, int k, long lo, long hi) noexcept {
  WindowResult r;
  r.lastSum = WindowSum(ring, 1, k);
  if (lo <= r.lastSum && r.lastSum < hi) {
    r.count = 1;
    return r;
  }
  for (int s = 2; s <= 10; ++s) {
    r.lastSum = WindowSum(ring, s, k);
    if (lo <= r.lastSum && r.lastSum < hi) ++r.count;
  }
  return r;
}

int GapCount(const LongitudeRing& ring, long lo, long hi) noexcept {
  int n = 0;
  for (int i = 1; i <= 10; ++i)
    if (lo <= ring.G[i] && ring.G[i] < hi) ++n;
  return n;
}

}  // namespace hs
