#include "wheel.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

#include "aspects.h"
#include "sort_texts.h"
#include "textio.h"

namespace hs {

namespace {

constexpr char kDegreeSign = static_cast<char>(248);

// Pixels for a wheel inset given in 1/210 of the outer radius.
int Inset(int units, int outer) { return static_cast<int>(RoundHalfEven(units * outer / 210.0)); }

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

double Mod360(double a) {
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  return r;
}

void FillDisc(ScreenLayer& screen, int cx, int cy, int r, int colour) {
  for (int dy = -r; dy <= r; ++dy) {
    const int dx = static_cast<int>(std::floor(std::sqrt(static_cast<double>(r) * r - static_cast<double>(dy) * dy)));
    screen.FillBox(cx - dx, cy + dy, cx + dx, cy + dy, colour);
  }
}

}  // namespace

// ------------------------------------------------------------- geometry

double CuspInnerFactor(int HNMF) noexcept {
  switch (HNMF) {
    case 1: return 0.547;
    case 2: return 0.476;
    case 3:
    case 4: return 0.357;
    case 5: return 0.238;
    case 6: return 0.338;
    default: return 0.619;
  }
}

namespace {

// How far a house number's text reaches out from the point it is placed
// at (it stands 5 pixels right and 6 up of it, in a text column, one or
// two characters of 8 x 16): the farthest corner of its cell, in pixels.
constexpr double kNumberReach = 16;
// How far a point glyph's ink reaches from its centre, as a part of its
// cell size, and the pixels kept free round it.
constexpr double kGlyphReach = 0.56;
constexpr int kGlyphGap = 2;
// Centres of glyphs spread 7 degrees apart on a ring of radius r stand
// 2 r sin(3.5 degrees) apart.
constexpr double kSpreadChord = 0.12210;

// The ring and the glyph size of the point glyphs: the largest glyph (up to
// the size the ring holds) for which a radius exists that keeps the glyphs
// clear of the house numbers (or the inner ends of the cusps) inside and
// of the zodiac ring outside, and glyphs spread 7 degrees apart clear of
// each other; on that band ring 3 when it lies in it, else the nearest
// radius to it. The inset PPL moves the ring inwards.
void PlacePointRing(WheelGeometry& g, bool houseNumbers, int inset) {
  const double inner = houseNumbers ? g.houseNumberRadius + kNumberReach : g.cuspInner;
  const int largest = std::clamp(static_cast<int>(g.CHWR[1] * 0.095), kGlyphSizeMin, 24);
  int size = largest - largest % 2;
  double lo = 0, hi = 0;
  for (;; size -= 2) {
    const double reach = kGlyphReach * size + kGlyphGap;
    lo = std::max(inner + reach, (size + kGlyphGap) / kSpreadChord);
    hi = g.cuspOuter - reach;
    if (lo <= hi || size <= kGlyphSizeMin) break;
  }
  g.pointGlyphSize = size;
  const int ring3 = g.CHWR[3];
  const double r = lo <= hi ? std::clamp(static_cast<double>(ring3), lo, hi) : (inner + g.cuspOuter) / 2.0;
  g.pointRadius = std::max(0, static_cast<int>(std::ceil(r)) - inset);
}

}  // namespace

namespace {
// Half the transit band: from the zodiac ring's circle to a transit glyph's
// centre (the glyph's reach and the pixels kept free round it).
int TransitReach(const WheelGeometry& g) {
  return static_cast<int>(std::ceil(kGlyphReach * PointGlyphSize(g))) + kGlyphGap + 1;
}
}  // namespace

void PlaceTransitRings(WheelGeometry& g) noexcept {
  g.natalRadius = g.pointRadius;
  g.pointRadius = g.CHWR[1] + TransitReach(g);
}

int TransitBandEdge(const WheelGeometry& g) noexcept { return g.CHWR[1] + 2 * TransitReach(g); }

WheelGeometry ComputeWheelGeometry(const Settings& s, double wheelRotation, int centreX,
                                   double wheelSizeMax) noexcept {
  WheelGeometry g;
  // The wheel square of the chart screen ends where the right-hand column
  // begins; a centre set for the whole screen width is taken as its middle.
  g.centreX = centreX >= 0 ? centreX : std::min(s.centreX, layout::kColumnX / 2);
  g.centreY = s.centreY;
  const double w1 = std::min(static_cast<double>(s.W[1]), wheelSizeMax);
  const int c1 = Round(g.centreY * w1);
  g.CHWR[1] = c1;
  for (int k = 2; k <= 5; ++k) g.CHWR[static_cast<size_t>(k)] = Round(c1 * static_cast<double>(s.W[static_cast<size_t>(k)]));
  g.cuspOuter = g.CHWR[2];
  g.cuspInner = Round(c1 * CuspInnerFactor(s.HNMF));
  g.aspectRadius = std::max(0, g.cuspInner - Inset(s.APL, c1) - Inset(s.ADL, c1));
  g.houseNumberRadius = g.cuspInner + Round(0.0761905 * c1);
  g.signRadius = Round((g.CHWR[4] + c1) / 2.0);
  PlacePointRing(g, s.HNM == 1, Inset(s.PPL, c1));
  g.pointMarkLength = Inset(s.PDL, c1);
  g.wheelRotation = wheelRotation;
  return g;
}

bool HousesShown(const Settings& s, const ComputedChart& chart) noexcept { return s.HM > 0 && chart.housesCast; }

double DefaultWheelRotation(const Settings& s, const ComputedChart& chart) noexcept {
  if (s.ASCR != 1) return 0;
  if (HousesShown(s, chart)) return chart.cusps[1];
  return chart.anglesCast ? chart.ascendant : 0;
}

bool CuspShown(int HM, int k) noexcept {
  if (k < 1 || k > 12) return false;
  if (HM == 1) return k == 1 || k == 4 || k == 7 || k == 10;  // "4 Angles"
  if (HM == 2) return k % 3 != 0;                              // "Octo"
  return true;
}

PixelPoint PlaceAngle(const WheelGeometry& g, double angle, double radius) noexcept {
  const double t = angle * AngleFactor;
  return PixelPoint{Round(g.centreX - radius * std::cos(t)), Round(g.centreY + radius * std::sin(t))};
}

PixelPoint PlaceLongitude(const WheelGeometry& g, double longitude, double radius) noexcept {
  double t = longitude - g.wheelRotation;
  if (t < 0) t += 360;
  return PlaceAngle(g, t, radius);
}

namespace {

// The spreading of SpreadLongitudes.
std::vector<double> Spread(const std::vector<double>& longitudes) {
  static constexpr std::string_view kIds = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int n = static_cast<int>(longitudes.size());
  std::vector<double> out = longitudes;
  if (n < 2 || n > static_cast<int>(kIds.size())) return out;
  // Sort keys: the longitude in hundredths right-aligned in 5 characters,
  // " P " and one character naming the point. The walk measures the gaps
  // on these whole hundredths, so that two points 7.00 degrees apart are
  // 7 degrees apart whatever their single-precision values say.
  std::vector<std::string> keys(static_cast<size_t>(n + 1));
  for (int i = 0; i < n; ++i) {
    const long hundredths = RoundHalfEven(Mod360(longitudes[static_cast<size_t>(i)]) * 100.0) % 36000;
    keys[static_cast<size_t>(i + 1)] = PadLeft(std::to_string(hundredths), 5) + " P " + kIds[static_cast<size_t>(i)];
  }
  SortTexts(std::span<std::string>(keys), n);
  std::vector<int> order(static_cast<size_t>(n));  // sorted position -> point index
  std::vector<long> lon(static_cast<size_t>(n));   // their longitudes in hundredths
  for (int p = 0; p < n; ++p) {
    const std::string& key = keys[static_cast<size_t>(p + 1)];
    order[static_cast<size_t>(p)] = static_cast<int>(kIds.find(key.back()));
    lon[static_cast<size_t>(p)] = std::stol(key.substr(0, 5));
  }
  constexpr long kMinGap = 700;  // 7 degrees
  auto gapAfter = [&](int p) {
    const int q = (p + 1) % n;
    const long next = lon[static_cast<size_t>(q)] + (q == 0 ? 36000 : 0);
    return next - lon[static_cast<size_t>(p)];
  };
  // Start the walk just after a gap of 7 degrees or more, so that a cluster
  // across 0 degrees is taken whole (as the walk past the end of the list
  // would take it). Up to 51 points always leave such a gap.
  int start = -1;
  for (int p = 0; p < n && start < 0; ++p)
    if (gapAfter((p + n - 1) % n) >= kMinGap) start = p;
  if (start < 0) return out;
  // The clusters in walk order, each as its sorted positions.
  std::vector<std::vector<int>> clusters;
  for (int p = start, walked = 0; walked < n;) {
    std::vector<int> members{p};
    while (walked + static_cast<int>(members.size()) < n && gapAfter(members.back()) < kMinGap)
      members.push_back((members.back() + 1) % n);
    walked += static_cast<int>(members.size());
    p = (members.back() + 1) % n;
    clusters.push_back(std::move(members));
  }
  // A cluster of m points 7 degrees apart round the middle M of its first
  // and last members: member k at S + 3.5 + 7 (k - 1), S = M - 7 m / 2.
  auto layout = [&](const std::vector<int>& members) {
    const int m = static_cast<int>(members.size());
    std::vector<double> d(static_cast<size_t>(m));
    if (m == 1) {
      d[0] = lon[static_cast<size_t>(members[0])] / 100.0;
      return d;
    }
    const double first = lon[static_cast<size_t>(members.front())] / 100.0;
    const double last = lon[static_cast<size_t>(members.back())] / 100.0;
    const double M = std::abs(first - last) > 300 ? (first + last + 360) / 2 : (first + last) / 2;
    double S = M - 7.0 * m / 2.0;
    if (S < 0) S += 360;
    for (int k = 1; k <= m; ++k) {
      double v = S + 3.5 + 7.0 * (k - 1);
      if (v > 360) v -= 360;
      d[static_cast<size_t>(k - 1)] = v;
    }
    return d;
  };
  // A cluster laid out can reach the next one (a crowd at 10..18 degrees
  // spreads back over a pair at 358 and 2): such neighbours are laid out
  // again as one cluster, until no two clusters come closer than 7 degrees.
  for (bool merged = true; merged && clusters.size() > 1;) {
    merged = false;
    for (size_t i = 0; i < clusters.size() && clusters.size() > 1; ++i) {
      const size_t j = (i + 1) % clusters.size();
      // The two arcs keep 7 degrees between them on both sides.
      const double a1 = layout(clusters[i]).front(), a2 = layout(clusters[j]).front();
      const double span1 = 7.0 * static_cast<double>(clusters[i].size() - 1);
      const double span2 = 7.0 * static_cast<double>(clusters[j].size() - 1);
      const double ahead = std::fmod(a2 - a1 + 720.0, 360.0), behind = std::fmod(a1 - a2 + 720.0, 360.0);
      if (ahead >= span1 + 7.0 - 1e-9 && behind >= span2 + 7.0 - 1e-9) continue;
      std::vector<int> joined = clusters[i];
      joined.insert(joined.end(), clusters[j].begin(), clusters[j].end());
      clusters[i] = std::move(joined);
      clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
      merged = true;
      break;
    }
  }
  for (const std::vector<int>& members : clusters) {
    if (members.size() < 2) continue;
    const std::vector<double> d = layout(members);
    for (size_t k = 0; k < members.size(); ++k) out[static_cast<size_t>(order[static_cast<size_t>(members[k])])] = d[k];
  }
  return out;
}

}  // namespace

std::vector<double> SpreadLongitudes(const std::vector<double>& longitudes) { return Spread(longitudes); }

std::array<float, 15> DisplayLongitudes(const std::array<float, 15>& longitudes) {
  std::vector<double> l;
  for (int k = 1; k <= kWheelPoints; ++k) l.push_back(longitudes[static_cast<size_t>(k)]);
  const std::vector<double> d = SpreadLongitudes(l);
  std::array<float, 15> out = longitudes;
  for (int k = 1; k <= kWheelPoints; ++k) out[static_cast<size_t>(k)] = static_cast<float>(d[static_cast<size_t>(k - 1)]);
  return out;
}

// ---------------------------------------------------- longitude and house

std::string LongitudeText::PanelText() const { return degreeText + kDegreeSign + signCode + minuteText + "'"; }

LongitudeText FormatLongitude(double L) {
  if (!std::isfinite(L)) L = 0;
  L = Mod360(L);
  LongitudeText t;
  int s = static_cast<int>(std::floor(L / 30.0)) + 1;
  if (s > 12) s = 12;
  const double inSign = L - 30.0 * (s - 1);
  int g = static_cast<int>(std::floor(inSign));
  int minutes = static_cast<int>(std::floor((inSign - g) * 60.0 + 0.5));
  // A value that rounds to 60 minutes is shown as the next degree.
  if (minutes >= 60) {
    minutes = 0;
    if (++g >= 30) {
      g = 0;
      s = s % 12 + 1;
    }
  }
  t.sign = s;
  t.degrees = g;
  t.minutes = minutes;
  t.degreeText = PadLeft(std::to_string(g), 2);
  t.signCode = SignCode(s);
  t.minuteText = PadLeft(std::to_string(minutes), 2);
  return t;
}

int ColourFromCode(const std::string& codes, int k, int fallback) noexcept {
  if (k < 1 || k > static_cast<int>(codes.size())) return fallback;
  const int c = static_cast<unsigned char>(codes[static_cast<size_t>(k - 1)]) - 64;
  return c >= 0 && c <= 15 ? c : fallback;
}

// ---------------------------------------------------------------- glyphs

GlyphMask DecodeGlyph(const PlanarImage& image) {
  GlyphMask g;
  if (image.size() < 4) return g;
  const int w = image[0] | (image[1] << 8), h = image[2] | (image[3] << 8);
  const size_t bpr = static_cast<size_t>((w + 7) / 8);
  if (w <= 0 || h <= 0 || image.size() < 4 + static_cast<size_t>(h) * 4 * bpr) return g;
  g.w = w;
  g.h = h;
  g.ink.assign(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y) {
    const size_t base = 4 + static_cast<size_t>(y) * 4 * bpr;
    for (int x = 0; x < w; ++x) {
      const uint8_t mask = static_cast<uint8_t>(0x80u >> (x % 8));
      bool on = false;
      for (size_t plane = 0; plane < 4 && !on; ++plane) on = (image[base + plane * bpr + static_cast<size_t>(x / 8)] & mask) != 0;
      g.ink[static_cast<size_t>(y * w + x)] = on ? 1 : 0;
    }
  }
  return g;
}

GlyphLibrary::GlyphLibrary(std::string folder) : folder_(std::move(folder)) {}

const Stamp* GlyphLibrary::KeptDrawing(const std::string& key, bool recordAtOnce,
                                       const std::function<void(ScreenLayer&)>& draw) {
  if (!keepDrawings_) return nullptr;
  ++uses_;
  for (Kept& k : kept_)
    if (k.key == key) {
      k.lastUse = uses_;
      return &k.stamp;
    }
  if (!recordAtOnce) {
    const auto seen = std::find(askedOnce_.begin(), askedOnce_.end(), key);
    if (seen == askedOnce_.end()) {
      askedOnce_.push_back(key);
      if (askedOnce_.size() > kKeptDrawings) askedOnce_.erase(askedOnce_.begin());
      return nullptr;
    }
    askedOnce_.erase(seen);
  }
  if (kept_.size() >= kKeptDrawings)
    kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                 [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; }));
  kept_.push_back(Kept{key, Stamp::Record(draw), uses_});
  return &kept_.back().stamp;
}

namespace {
GlyphMask LoadGlyph(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return DecodeGlyph(PlanarImage(bytes->begin(), bytes->end()));
}
}  // namespace

const GlyphSet& GlyphLibrary::Set(int size) {
  size = std::clamp(size - size % 2, kGlyphSizeMin, kGlyphSizeMax);
  auto it = sets_.find(size);
  if (it != sets_.end()) return it->second;
  GlyphSet set;
  set.code = std::to_string(size);
  const std::string base = (folder_.empty() ? std::string(".") : folder_) + "/";
  if (auto r = ItemReader::TryOpen(base + "ZGL" + set.code + "-SZ.DAT")) {
    try {
      set.width = static_cast<int>(r->Integer());
      set.height = static_cast<int>(r->Integer());
    } catch (const FileError&) {
      set.width = set.height = 0;
    }
  }
  for (int n = 1; n <= 12; ++n)
    set.signs[static_cast<size_t>(n)] = LoadGlyph(base + "ZGL" + set.code + "-" + std::to_string(n) + ".DAT");
  for (int k = 1; k <= 14; ++k) {
    set.points[static_cast<size_t>(k)] = LoadGlyph(base + "PGL" + set.code + "-" + std::to_string(k) + ".DAT");
    set.aspects[static_cast<size_t>(k)] = LoadGlyph(base + "AGL" + set.code + "-" + std::to_string(k) + ".DAT");
  }
  return sets_.emplace(size, std::move(set)).first->second;
}

int SignGlyphSize(const WheelGeometry& g) noexcept {
  const int room = 2 * std::min(g.signRadius - g.CHWR[2], g.CHWR[1] - g.signRadius);
  const int size = static_cast<int>(room * 0.7);
  return std::clamp(size - size % 2, kGlyphSizeMin, kGlyphSizeMax);
}

int PointGlyphSize(const WheelGeometry& g) noexcept {
  if (g.pointGlyphSize > 0) return g.pointGlyphSize;
  const int size = static_cast<int>(g.CHWR[1] * 0.095);
  return std::clamp(size - size % 2, kGlyphSizeMin, 24);
}

void DrawGlyphCentred(ScreenLayer& screen, const GlyphMask& glyph, int cx, int cy, int colour) {
  if (glyph.Empty() || glyph.ink.size() < static_cast<size_t>(glyph.w) * static_cast<size_t>(glyph.h)) return;
  screen.DrawInk(cx - glyph.w / 2, cy - glyph.h / 2, glyph.w, glyph.h, glyph.ink.data(), colour);
}

namespace {
// The glyph, or its two-letter code when the glyph file is missing.
void DrawGlyphOrCode(ScreenLayer& screen, const GlyphMask& glyph, const std::string& code, int cx, int cy,
                     int colour) {
  if (!glyph.Empty()) {
    DrawGlyphCentred(screen, glyph, cx, cy, colour);
    return;
  }
  const int x = cx - 8 * static_cast<int>(code.size()) / 2;
  screen.DrawText(cy - 8, x / 8 + 1, code, colour);
}
}  // namespace

// ------------------------------------------------------------ chart view

WheelGeometry GeometryFor(const ChartView& view) noexcept {
  WheelGeometry g = ComputeWheelGeometry(view.settings, view.wheelRotation, view.centreX, view.wheelSizeMax);
  if (!view.outer) return g;
  // The transit band round the zodiac ring stays inside the wheel square:
  // the wheel is drawn smaller where it would not, and as far right as the
  // band allows, so that the two wheels' labels keep their room on the left.
  const int right = view.pictureMode ? kScreenWidth - 1 : layout::kColumnX - 1;
  const int room = std::min({g.centreY, kScreenHeight - 1 - g.centreY, right / 2});
  double w1 = std::min(static_cast<double>(view.settings.W[1]), view.wheelSizeMax);
  for (int tries = 0; tries < 40 && TransitBandEdge(g) > room && w1 > 0.3; ++tries) {
    w1 -= 0.01;
    g = ComputeWheelGeometry(view.settings, view.wheelRotation, view.centreX, w1);
  }
  const int centreX = std::max(g.centreX, right - TransitBandEdge(g) - 2);
  if (!view.pictureMode && centreX != g.centreX)
    g = ComputeWheelGeometry(view.settings, view.wheelRotation, centreX, w1);
  PlaceTransitRings(g);
  return g;
}

std::vector<std::string> DefaultTitleLines(const ChartRecord& r) {
  std::vector<std::string> lines;
  lines.push_back(Trim(Trim(r[1]) + " " + Trim(r[2])));
  const long year = static_cast<long>(ParseLeadingNumber(r[3]));
  const long month = static_cast<long>(ParseLeadingNumber(r[4]));
  const long day = static_cast<long>(ParseLeadingNumber(r[5]));
  if (month >= 1 && month <= 12 && year != 0)
    lines.push_back(MonthName(static_cast<int>(month)).substr(0, 3) + ". " + std::to_string(day) + ", " +
                    std::to_string(year));
  std::string time = Trim(r[6]);
  std::replace(time.begin(), time.end(), '.', ':');
  if (!time.empty()) lines.push_back(time + " " + Trim(r[7]));
  std::string place = Trim(r[8]);
  const std::string second = Trim(r[9]);
  if (!second.empty() && second != "-") place += (place.empty() ? "" : ", ") + second;
  if (!place.empty() && place != "-") lines.push_back(place);
  return lines;
}

// ----------------------------------------------------------------- wheel

namespace {

// What the rings are drawn from: the black disc inside the wheel (so that
// lines erased in colour 0 leave no trace) and the circles the Settings
// switch on.
struct RingPlan {
  int disc = 0;
  int colour = 5;
  std::vector<int> radii;
};

RingPlan PlanRings(const Settings& s, const WheelGeometry& g, bool transit) {
  RingPlan p;
  p.disc = g.CHWR[1];
  p.colour = transit ? 1 : 5;
  for (int k = 1; k <= 5; ++k)
    if (s.CHWM[static_cast<size_t>(k)] != 0 && g.CHWR[static_cast<size_t>(k)] > 0)
      p.radii.push_back(g.CHWR[static_cast<size_t>(k)]);
  if (s.HNMF == 4 || s.HNMF == 5) p.radii.push_back(g.cuspInner + Round(0.142857 * g.CHWR[1]));
  return p;
}

void DrawRings(ScreenLayer& screen, const WheelGeometry& g, const RingPlan& p) {
  FillDisc(screen, g.centreX, g.centreY, p.disc, 0);
  for (int r : p.radii) screen.DrawCircle(g.centreX, g.centreY, r, p.colour);
}

void DrawWheelPanel(ScreenLayer& screen, MenuState& state) {
  PresetPanel(state.panel, 0, 0, layout::kColumnX - 1, kScreenHeight - 1, 6, 7, 1, 1);
  DrawPanel(screen, state.panel);
}

// One tick set as it is drawn: n divisions, marks of `length` pixels.
struct TickSet {
  int n = 0;
  int length = 0;
  int colour = 0;
  // The 360 set stands at whole degrees of the drawing angle; the others
  // at multiples of their spacing in longitude, turning with the wheel.
  bool Turns() const { return n != 360; }
};

std::vector<TickSet> PlanTickSets(const Settings& s, const WheelGeometry& g, bool transit) {
  std::vector<TickSet> sets;
  const int c1 = g.CHWR[1];
  for (int k = 1; k <= 5; ++k) {
    if (s.DEGM[static_cast<size_t>(k)] == 0) continue;
    const int n = s.DEGR[static_cast<size_t>(k)];
    // Only DG360 0 and DG5 0 take their sets away; a mark that rounds to
    // 0 pixels (DG10 0 among them) is still one pixel at its place.
    int length = 0;
    switch (n) {
      case 360:
        if (s.DG360 == 0) continue;
        length = Inset(s.DG360, c1);
        break;
      case 72:
        if (s.DG5 == 0) continue;
        length = Inset(s.DG5, c1);
        break;
      case 36: length = Inset(s.DG10, c1); break;
      case 12: length = std::abs(g.CHWR[1] - g.CHWR[2]); break;
      default: continue;  // not a tick set the wheel knows
    }
    sets.push_back(TickSet{n, length, transit ? 1 : (n == 360 ? 9 : 8)});
  }
  return sets;
}

// The line at drawing angle `angle` from radius r0 out to r1 (the points
// of PlaceAngle, one cosine and sine for both).
void RadialLine(ScreenLayer& screen, const WheelGeometry& g, double angle, int r0, int r1, int colour) {
  const double t = angle * AngleFactor;
  const double c = std::cos(t), sn = std::sin(t);
  screen.DrawLine(Round(g.centreX - r0 * c), Round(g.centreY + r0 * sn), Round(g.centreX - r1 * c),
                  Round(g.centreY + r1 * sn), colour);
}

void DrawTickSet(ScreenLayer& screen, const WheelGeometry& g, const TickSet& set) {
  const double step = 360.0 / set.n;
  const int r0 = g.CHWR[2] + 1, r1 = r0 + set.length;
  for (int i = 0; i < set.n; ++i) {
    const double angle = set.Turns() ? Mod360(i * step - g.wheelRotation) : i;
    RadialLine(screen, g, angle, r0, r1, set.colour);
  }
}

void DrawSigns(ScreenLayer& screen, const GlyphSet& set, const Settings& s, const WheelGeometry& g) {
  for (int n = 1; n <= 12; ++n) {
    const PixelPoint p = PlaceLongitude(g, 30.0 * (n - 1) + 15, g.signRadius);
    DrawGlyphOrCode(screen, set.signs[static_cast<size_t>(n)], SignCode(n), p.x, p.y, ColourFromCode(s.ZCOLR, n, 15));
  }
}

// The key of a kept drawing: the values its drawing reads, byte for byte.
class DrawingKey {
 public:
  template <typename T>
  DrawingKey& Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    text_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  DrawingKey& Add(const std::string& value) { return Add(value.size()), text_ += value, *this; }
  DrawingKey& Add(const TickSet& t) { return Add(t.n).Add(t.length).Add(t.colour); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

void PutKept(ScreenLayer& screen, GlyphLibrary& glyphs, const DrawingKey& key, bool recordAtOnce,
             const std::function<void(ScreenLayer&)>& draw) {
  if (const Stamp* kept = glyphs.KeptDrawing(key.Text(), recordAtOnce, draw)) screen.PutStamp(*kept);
  else draw(screen);
}

}  // namespace

void DrawWheelBackground(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view,
                         const WheelGeometry& g) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  const bool transit = view.outer != nullptr;
  // A picture of the wheel stands on the picture's own background.
  if (!view.pictureMode) DrawWheelPanel(screen, state);
  const RingPlan rings = PlanRings(s, g, transit);
  const std::vector<TickSet> sets = PlanTickSets(s, g, transit);
  // The tick sets drawn before the first that turns stand still with the
  // rings; the rest are drawn after them, in the Settings' order.
  const size_t still = static_cast<size_t>(
      std::find_if(sets.begin(), sets.end(), [](const TickSet& t) { return t.Turns(); }) - sets.begin());
  DrawingKey fixed;
  fixed.Add('R').Add(g.centreX).Add(g.centreY).Add(g.CHWR[2]).Add(rings.disc).Add(rings.colour);
  for (int r : rings.radii) fixed.Add(r);
  for (size_t i = 0; i < still; ++i) fixed.Add(sets[i]);
  PutKept(screen, glyphs, fixed, true, [&](ScreenLayer& on) {
    DrawRings(on, g, rings);
    for (size_t i = 0; i < still; ++i) DrawTickSet(on, g, sets[i]);
  });
  const GlyphSet& signs = glyphs.Set(SignGlyphSize(g));
  DrawingKey turning;
  turning.Add('T').Add(g.centreX).Add(g.centreY).Add(g.CHWR[2]).Add(g.wheelRotation).Add(g.signRadius).Add(signs.code);
  for (size_t i = still; i < sets.size(); ++i) turning.Add(sets[i]);
  for (int n = 1; n <= 12; ++n) turning.Add(ColourFromCode(s.ZCOLR, n, 15));
  PutKept(screen, glyphs, turning, false, [&](ScreenLayer& on) {
    for (size_t i = still; i < sets.size(); ++i) DrawTickSet(on, g, sets[i]);
    DrawSigns(on, signs, s, g);
  });
}

void DrawWheelRings(ScreenLayer& screen, MenuState& state, const ChartView& view, const WheelGeometry& g) {
  PointerHidden hidden(screen);
  if (!view.pictureMode) DrawWheelPanel(screen, state);
  DrawRings(screen, g, PlanRings(view.settings, g, view.outer != nullptr));
}

void DrawTickSets(ScreenLayer& screen, const Settings& s, const WheelGeometry& g, bool transit) {
  PointerHidden hidden(screen);
  for (const TickSet& set : PlanTickSets(s, g, transit)) DrawTickSet(screen, g, set);
}

void DrawSignGlyphs(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const WheelGeometry& g) {
  PointerHidden hidden(screen);
  DrawSigns(screen, glyphs.Set(SignGlyphSize(g)), s, g);
}

void DrawCusps(ScreenLayer& screen, const Settings& s, const ComputedChart& chart, const WheelGeometry& g,
               bool erase) {
  PointerHidden hidden(screen);
  for (int k = 1; k <= 12; ++k) {
    if (!CuspShown(s.HM, k)) continue;
    int colour = s.HCLC[static_cast<size_t>(k)];
    if (colour < 1 || colour > 15) colour = (k - 1) % 3 == 0 ? 14 : 7;  // unset: angles stand out
    if (erase) colour = 0;
    const double L = chart.cusps[static_cast<size_t>(k)];
    const PixelPoint a = PlaceLongitude(g, L, g.cuspOuter), b = PlaceLongitude(g, L, g.cuspInner);
    screen.DrawLine(a.x, a.y, b.x, b.y, colour);
  }
}

double HouseNumberAngle(const std::array<float, 15>& cusps, int k, int ASCR, double wheelRotation) noexcept {
  const double a = cusps[static_cast<size_t>(k)], b = cusps[static_cast<size_t>(k == 12 ? 1 : k + 1)];
  double d = std::abs(b - a);
  if (d > 180) d = 360 - d;
  double m = a + d / 2;
  if (m > 360) m -= 360;
  if (ASCR == 1) {
    m -= wheelRotation;
    if (m < 0) m += 360;
  }
  return m;
}

void DrawHouseNumbers(ScreenLayer& screen, const Settings& s, const ComputedChart& chart, const WheelGeometry& g,
                      bool pictureMode) {
  PointerHidden hidden(screen);
  if (s.HNM != 1 || s.HM == 1 || s.HM == 2) return;
  // A wheel turned by hand (ASCR 0 with an angle) keeps its numbers with
  // the cusps.
  const int ascr = g.wheelRotation != 0 ? 1 : s.ASCR;
  for (int k = 1; k <= 12; ++k) {
    const PixelPoint p = PlaceAngle(g, HouseNumberAngle(chart.cusps, k, ascr, g.wheelRotation), g.houseNumberRadius);
    const int x = p.x + 5, y = p.y - 6;
    screen.DrawText(y, std::max(1, x / 8), std::to_string(k), pictureMode ? 7 : 6);
  }
}

void DrawPointGlyphs(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const ComputedChart& chart,
                     const WheelGeometry& g, int radius, int allColour) {
  PointerHidden hidden(screen);
  const int r = radius > 0 ? radius : g.pointRadius;
  const GlyphSet& set = glyphs.Set(PointGlyphSize(g));
  const std::array<float, 15> shown = DisplayLongitudes(chart.pointLongitudes);
  for (int k = 1; k <= kWheelPoints; ++k) {
    const int colour = allColour >= 0 ? allColour : ColourFromCode(s.PCOLR, k, 15);
    if (g.pointMarkLength > 0) {
      const double L = chart.pointLongitudes[static_cast<size_t>(k)];
      const PixelPoint a = PlaceLongitude(g, L, g.cuspOuter - 1), b = PlaceLongitude(g, L, g.cuspOuter - g.pointMarkLength);
      screen.DrawLine(a.x, a.y, b.x, b.y, colour);
    }
    const PixelPoint p = PlaceLongitude(g, shown[static_cast<size_t>(k)], r);
    DrawGlyphOrCode(screen, set.points[static_cast<size_t>(k)], PointCode(k), p.x, p.y, colour);
  }
}

namespace {

int KindColour(const Settings& s, int kind) {
  const int fallback = kind >= 1 && kind <= 14 && s.ASPCOLR[static_cast<size_t>(kind)] > 0 ? s.ASPCOLR[static_cast<size_t>(kind)] : 15;
  return ColourFromCode(s.ASCOLR, kind, fallback);
}

bool ValidEntry(const AspectEntry& e) {
  return e.first >= 1 && e.first <= kPointCount && e.second >= 1 && e.second <= kPointCount && e.kind >= 1 &&
         e.kind <= kAspectKinds;
}

void AspectLine(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g, const AspectEntry& e, int colour) {
  const ComputedChart& firstChart = view.outer ? *view.outer : view.chart;
  const double a = firstChart.pointLongitudes[static_cast<size_t>(e.first)];
  const double b = view.chart.pointLongitudes[static_cast<size_t>(e.second)];
  const PixelPoint p = PlaceLongitude(g, a, g.aspectRadius), q = PlaceLongitude(g, b, g.aspectRadius);
  screen.DrawLine(p.x, p.y, q.x, q.y, colour);
}

}  // namespace

void DrawAspectLines(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g, const AspectList& list,
                     int colourOverride) {
  PointerHidden hidden(screen);
  const int count = std::clamp(list.count, 0, kMaxAspects);
  for (int j = 1; j <= count; ++j) {
    const AspectEntry& e = list.entry[static_cast<size_t>(j)];
    if (!ValidEntry(e)) continue;
    AspectLine(screen, view, g, e, colourOverride >= 0 ? colourOverride : KindColour(view.settings, e.kind));
  }
}

std::string EraseAspectLines(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g,
                             const AspectList& list) {
  PointerHidden hidden(screen);
  std::string typeAhead;
  const int count = std::clamp(list.count, 0, kMaxAspects);
  for (int j = 1; j <= count; ++j) {
    const AspectEntry& e = list.entry[static_cast<size_t>(j)];
    if (!ValidEntry(e)) continue;
    AspectLine(screen, view, g, e, 0);
    if (typeAhead.empty()) typeAhead = screen.ReadKey();
  }
  return typeAhead;
}

void DrawWheel(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  const WheelGeometry g = GeometryFor(view);
  const bool transit = view.outer != nullptr;
  DrawWheelBackground(screen, state, glyphs, view, g);
  if (HousesShown(s, view.chart)) {
    DrawCusps(screen, s, view.chart, g);
    DrawHouseNumbers(screen, s, view.chart, g, view.pictureMode);
  }
  if (transit) {
    // The natal points on their own ring in their own colours; the
    // transit points on the band round the zodiac ring in the transit
    // colour, without marks (those stand at the cusps' outer end).
    DrawPointGlyphs(screen, glyphs, s, view.chart, g, g.natalRadius);
    WheelGeometry band = g;
    band.pointMarkLength = 0;
    DrawPointGlyphs(screen, glyphs, s, *view.outer, band, g.pointRadius, kTransitGlyphColour);
  } else {
    DrawPointGlyphs(screen, glyphs, s, view.chart, g);
  }
  DrawAspectLines(screen, view, g, view.aspects);
}

// ----------------------------------------------------------- side panels

Menu ChartMenuFrame(int number) {
  Menu m;
  m.number = number;
  m.x = layout::kColumnX + 8;
  m.y = layout::kMenuY;
  m.width = 143;
  m.pitch = layout::kMenuPitch;
  m.buttonHeight = layout::kMenuButtonHeight;
  m.style = 0;
  m.bevelWidth = 1;
  m.textColour = 15;
  m.highlightColour = 0;
  m.markColour = 14;
  m.pauseTicks = 1;
  m.skipBlankItems = true;  // pages 3 and 5 have gaps
  return m;
}

namespace {

// The right-hand column is dark, so that the point and aspect colours read.
constexpr int kPanelFill = 1;

// Clears text rows first..last of the right-hand column.
void ClearRows(ScreenLayer& screen, int first, int last) {
  screen.FillBox(layout::kColumnX + 2, 16 * (first - 1), kScreenWidth - 3, 16 * last - 1, kPanelFill);
}

void DrawColumnPanel(ScreenLayer& screen, MenuState& state) {
  PresetPanel(state.panel, layout::kColumnX, 0, kScreenWidth - 1 - layout::kColumnX, kScreenHeight - 1, kPanelFill);
  DrawPanel(screen, state.panel);
}

}  // namespace

void DrawPointList(ScreenLayer& screen, const ChartView& view) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  ClearRows(screen, layout::kPointRow, layout::kPointRow + kWheelPoints - 1);
  for (int k = 1; k <= kWheelPoints; ++k) {
    const int y = 16 * (layout::kPointRow + k - 2);
    const int colour = ColourFromCode(s.PCOLR, k, 15);
    screen.DrawText(y, 62, PadRight(view.tables.PointNames[static_cast<size_t>(k)], 7), colour);
    screen.DrawText(y, 70, FormatLongitude(view.chart.pointLongitudes[static_cast<size_t>(k)]).PanelText(), 15);
    if (k >= 3 && k <= 10 && static_cast<int>(view.chart.retroFlags.size()) >= k &&
        view.chart.retroFlags[static_cast<size_t>(k - 1)] == 'R')
      screen.DrawText(y, 79, "R", 12);
  }
}

void DrawCuspList(ScreenLayer& screen, const ChartView& view) {
  PointerHidden hidden(screen);
  ClearRows(screen, layout::kCuspRow, layout::kCuspRow + 11);
  if (!HousesShown(view.settings, view.chart)) return;
  for (int k = 1; k <= 12; ++k) {
    if (!CuspShown(view.settings.HM, k)) continue;
    const int y = 16 * (layout::kCuspRow + k - 2);
    std::string label;
    switch (k) {
      case 1: label = "ASC."; break;
      case 4: label = "I.C."; break;
      case 7: label = "DES."; break;
      case 10: label = "M.C."; break;
      default: label = PadLeft(std::to_string(k), 2);
    }
    const bool angle = (k - 1) % 3 == 0;
    screen.DrawText(y, 62, label, angle ? 14 : 15);
    screen.DrawText(y, 68, FormatLongitude(view.chart.cusps[static_cast<size_t>(k)]).PanelText(), 15);
  }
}

void DrawOrbPanel(ScreenLayer& screen, const ChartView& view, int firstRow) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  ClearRows(screen, firstRow, firstRow + 7);
  const OrbPanel panel = BuildOrbPanel(s.ORB_SEL, s.orbs, view.tables, s.ASPCOLR);
  screen.DrawText(16 * (firstRow - 1), 62, panel.heading + " " + panel.setText, 15);
  for (const OrbPanelEntry& e : panel.entries) {
    if (e.kind < 1) continue;
    const int y = 16 * (firstRow + e.row - 1);
    const int col = e.column == 1 ? 62 : 72;
    const int colour = e.colour >= 1 && e.colour <= 15 ? e.colour : 15;
    screen.DrawText(y, col, e.text, colour);
  }
}

void DrawAspectLine(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const SharedTables& tables,
                    const AspectEntry& e, int y, int b) {
  if (!ValidEntry(e)) return;
  PointerHidden hidden(screen);
  const GlyphSet& sym = glyphs.Set(kSymbolGlyphSize);
  const int kindColour = KindColour(s, e.kind);
  auto point = [&](int p, int col) {
    const int colour = ColourFromCode(s.PCOLR, p, 15);
    const GlyphMask& glyph = sym.points[static_cast<size_t>(p)];
    if (s.SYM == 1 && p != 12 && p != 13 && !glyph.Empty())
      DrawGlyphCentred(screen, glyph, 8 * (col - 1) + 8, y + 8, colour);
    else
      screen.DrawText(y, col, tables.PointNames[static_cast<size_t>(p)], colour);
  };
  point(e.first, b + 2);
  const bool esoteric = e.kind == 3 || e.kind == 5 || e.kind == 7 || e.kind == 9 || e.kind == 12;
  const GlyphMask& kindGlyph = sym.aspects[static_cast<size_t>(e.kind)];
  if (s.SYM == 1 && s.SYMX[2] > 0 && (!esoteric || s.SYMX[3] > 0) && !kindGlyph.Empty())
    DrawGlyphCentred(screen, kindGlyph, 8 * (b + 4) + 12, y + 8, kindColour);
  else
    screen.DrawText(y, b + 5, tables.AspectMenuNames[static_cast<size_t>(e.kind)], kindColour);
  point(e.second, b + 9);
  const int orb = std::max(0, e.orb);
  const int degrees = orb / 100;
  const int minutes = ((orb - 100 * degrees) * 60 + 50) / 100;
  // The whole degrees with their leading blank; two digits take both places.
  screen.DrawText(y, b + 12, PadLeft(std::to_string(degrees), 2), kindColour);
  screen.DrawText(y, b + 14, std::string(1, kDegreeSign), kindColour);
  screen.DrawText(y, b + 16, PadLeft(std::to_string(minutes), 2), kindColour);
}

void DrawAspectList(ScreenLayer& screen, GlyphLibrary& glyphs, const ChartView& view) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  const bool full = s.FULL == 1;
  const int firstRow = full ? layout::kFullListRow : layout::kLowerRow;
  const int lines = full ? layout::kFullListLines : layout::kShortListLines;
  const int count = std::clamp(view.aspects.count, 0, kMaxAspects);
  if (full) {
    ClearRows(screen, 1, 30);
    screen.DrawText(0, 62, view.selectionTitle.substr(0, 18), 14);
    screen.DrawText(16, 62, std::to_string(count) + (count == 1 ? " aspect" : " aspects"), 15);
  } else {
    ClearRows(screen, firstRow, firstRow + lines - 1);
  }
  // With the full list on, the keys that leave it.
  if (full) screen.DrawText(16 * (layout::kFullListRow + layout::kFullListLines + 1), 62, kFullListKeysLine, 7);
  if (count == 0) {
    screen.DrawText(16 * (firstRow - 1), 62, "No aspects found", 15);
    // By Planet: of which planet.
    const int p = s.PLAC == 1 ? SelectedPoint(s.PLC) : 0;
    if (p >= 1 && p <= kPointCount)
      screen.DrawText(16 * firstRow, 62, ("for " + view.tables.PointLabels[static_cast<size_t>(p)]).substr(0, 18), 15);
    return;
  }
  const int first = std::clamp(view.listFirst, 1, count);
  const int last = std::min(count, first + lines - 1);
  for (int j = first; j <= last; ++j)
    DrawAspectLine(screen, glyphs, s, view.tables, view.aspects.entry[static_cast<size_t>(j)],
                   16 * (firstRow - 1 + j - first), layout::kListBase);
  // A full list longer than the column: which part is shown, and the key
  // that shows the next part.
  if (full && (first > 1 || last < count))
    screen.DrawText(16 * (firstRow + lines), 62,
                    std::to_string(first) + "-" + std::to_string(last) + " of " + std::to_string(count) +
                        (last < count ? " PgDn" : " PgUp"),
                    15);
}

namespace {

// Text columns left free by the wheel on text row `row`, at the left edge
// (from column 2) of the wheel square.
int FreeColumns(const WheelGeometry& g, int row) {
  const int top = 16 * (row - 1), bottom = top + 15;
  // A transit display's wheel ends with the transit band.
  const int r = (g.natalRadius > 0 ? TransitBandEdge(g) : g.CHWR[1]) + 2;
  int dy = 0;
  if (bottom < g.centreY) dy = g.centreY - bottom;
  else if (top > g.centreY) dy = top - g.centreY;
  if (dy > r) return 28;
  const double left = g.centreX - std::sqrt(static_cast<double>(r) * r - static_cast<double>(dy) * dy) - 2;
  return std::clamp(static_cast<int>(left) / 8 - 1, 0, 28);
}

}  // namespace

void DrawChartTitles(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g) {
  PointerHidden hidden(screen);
  auto left = [&](const std::string& text, int row, int colour) {
    const int cols = FreeColumns(g, row);
    if (cols > 0) screen.DrawText(16 * (row - 1), 2, text.substr(0, static_cast<size_t>(cols)), colour);
  };
  // A picture stands on light grey: its titles in colour 1 (black there).
  const auto colourOf = [&](int screenColour) { return view.pictureMode ? kPictureTitleColour : screenColour; };
  for (size_t i = 0; i < view.titleLines.size() && i < 7; ++i)
    left(view.titleLines[i], static_cast<int>(i) + 1, colourOf(i == 0 ? 14 : 15));
  constexpr size_t kLowerLines = 6;
  constexpr int kLowerLastRow = 28;
  const size_t lower = std::min(view.lowerTitleLines.size(), kLowerLines);
  for (size_t i = 0; i < lower; ++i)
    left(view.lowerTitleLines[i], kLowerLastRow - static_cast<int>(lower - 1 - i), colourOf(i == 0 ? 14 : 15));
  const std::string right[4] = {view.houseTitle, view.selectionTitle, view.modeTitle, view.ephemerisTitle};
  constexpr int kRightColours[4] = {15, 11, 14, 10};
  for (int i = 0; i < 4; ++i) {
    const int row = i + 1;
    const int cols = FreeColumns(g, row);
    const std::string text = Trim(right[i]).substr(0, static_cast<size_t>(std::max(cols, 0)));
    if (!text.empty())
      screen.DrawText(16 * (row - 1), 60 - static_cast<int>(text.size()), text, colourOf(kRightColours[i]));
  }
}

void DrawHousesNotCastLine(ScreenLayer& screen) {
  PointerHidden hidden(screen);
  screen.DrawTextOnBackground(16 * (layout::kHousesNotCastRow - 1), 2, kHousesNotCastMessage, 14, 0);
}

ChartScreenPanels PanelsFor(const ChartView& view) {
  const Settings& s = view.settings;
  ChartScreenPanels p;
  p.cuspList = s.HCUSP == 1 && s.FULL != 1 && HousesShown(s, view.chart);
  if (s.AD1 == 5) p.lower = LowerPanel::kOrbPanel;
  else if (s.AD1 == 6) p.lower = LowerPanel::kNone;
  return p;
}

void DrawChartScreen(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view) {
  PointerHidden hidden(screen);
  const Settings& s = view.settings;
  const WheelGeometry g = GeometryFor(view);
  DrawColumnPanel(screen, state);
  DrawWheel(screen, state, glyphs, view);
  DrawChartTitles(screen, view, g);
  if (s.FULL == 1) {
    DrawAspectList(screen, glyphs, view);
  } else {
    const ChartScreenPanels panels = PanelsFor(view);
    if (panels.cuspList) DrawCuspList(screen, view);
    else DrawPointList(screen, view);
    switch (panels.lower) {
      case LowerPanel::kAspectList: DrawAspectList(screen, glyphs, view); break;
      case LowerPanel::kOrbPanel: DrawOrbPanel(screen, view); break;
      case LowerPanel::kNone: break;
    }
  }
  if (s.HM > 0 && !view.chart.housesCast) DrawHousesNotCastLine(screen);
}

}  // namespace hs
