// The Precise ephemeris: the Sun, the Moon, Mercury to Pluto, the mean
// lunar node, the sidereal time and the obliquity from Swiss Ephemeris
// (libswe in its built-in Moshier mode, no data files), and the program's
// own house formulas worked in double precision on them.
//
// Every quantity here is a double; nothing is rounded to 0.01 degree. The
// house formulas are those of the built-in model (houses.cpp), written
// again for doubles because the built-in model stores every step as a
// single and must keep doing so to give the charts it always gave.
#include <swephexp.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "astro.h"

namespace hs {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kDeg = M_PI / 180.0;

double Norm360(double x) {
  double v = std::fmod(x, 360.0);
  if (v < 0) v += 360.0;
  return v >= 360.0 ? 0.0 : v;
}
double NormTwoPi(double x) {
  double v = std::fmod(x, kTwoPi);
  if (v < 0) v += kTwoPi;
  return v >= kTwoPi ? 0.0 : v;
}
// The two-argument arc tangent in degrees, [0, 360).
double Atan2Deg(double n, double d) { return Norm360(std::atan2(n, d) / kDeg); }
// "Octo": forward from a by half the shorter distance to b (as Mid).
double OctoMid(double a, double b) {
  double d = std::fabs(a - b);
  if (d > 180) d = 360 - d;
  return Norm360(a + d / 2);
}
// The blends: the midpoint of the shorter arc (as BlendMid).
double ForwardMid(double a, double b) {
  const double d = Norm360(b - a);
  return Norm360(a + (d <= 180.0 ? d : d - 360.0) / 2.0);
}

using Cusps = std::array<double, 13>;  // 1..12

struct Sky {
  double ramc;  // radians
  double e;     // true obliquity, radians
  double lat;   // radians
  double MC, Asc;  // degrees
};

bool Koch(const Sky& s, Cusps& c) {
  const double x = std::sin(s.ramc) * std::tan(s.lat) * std::tan(s.e);
  if (std::fabs(x) > 1) return false;
  const double D = std::asin(x) / kDeg;
  for (int k = 1; k <= 12; ++k) {
    const double H = Norm360(30.0 * k + 60.0);
    const double f = H < 180 ? H / 90 - 1 : H / 90 - 3;
    const int side = H < 180 ? 1 : -1;
    const double A = Norm360(s.ramc / kDeg + H + f * D) * kDeg;
    c[static_cast<size_t>(k)] =
        Atan2Deg(std::sin(A), std::cos(A) * std::cos(s.e) - side * std::tan(s.lat) * std::sin(s.e));
  }
  return true;
}

// Placidus: each intermediate cusp by iteration on its semi-arc, carried
// on until it no longer moves (the built-in model stops after ten steps).
bool Placidus(const Sky& s, Cusps& c) {
  struct Step {
    int cusp;
    double r0, q;
    bool above;
  };
  static constexpr Step kSteps[4] = {
      {11, 30, 3, true}, {12, 60, 1.5, true}, {2, 120, 1.5, false}, {3, 150, 3, false}};
  c[1] = s.Asc;
  c[4] = Norm360(s.MC + 180);
  for (const Step& st : kSteps) {
    double R = s.ramc + st.r0 * kDeg;
    const int g = st.above ? -1 : 1;
    for (int it = 0; it < 100; ++it) {
      const double x = g * std::sin(R) * std::tan(s.e) * std::tan(s.lat);
      if (std::fabs(x) > 1) return false;
      const double a = std::acos(x);
      const double next = st.above ? s.ramc + a / st.q : s.ramc + M_PI - a / st.q;
      const bool done = std::fabs(next - R) < 1e-12;
      R = next;
      if (done) break;
    }
    c[static_cast<size_t>(st.cusp)] = Atan2Deg(std::sin(R), std::cos(R) * std::cos(s.e));
  }
  c[5] = Norm360(c[11] + 180);
  c[6] = Norm360(c[12] + 180);
  for (size_t k = 7; k <= 12; ++k) c[k] = Norm360(c[k - 6] + 180);
  return true;
}

void Regiomontanus(const Sky& s, Cusps& c) {
  for (int k = 1; k <= 12; ++k) {
    const double H = (30.0 * k + 60.0) * kDeg;
    const double r = s.ramc + H;
    c[static_cast<size_t>(k)] = Atan2Deg(
        std::sin(r), std::cos(r) * std::cos(s.e) - std::sin(H) * std::tan(s.lat) * std::sin(s.e));
  }
}

void Campanus(const Sky& s, Cusps& c) {
  for (int k = 1; k <= 12; ++k) {
    const double H = (30.0 * k + 60.0) * kDeg;
    const double R = NormTwoPi(std::atan2(std::sin(H) * std::cos(s.lat), std::cos(H)));
    const double r = s.ramc + R;
    c[static_cast<size_t>(k)] = Atan2Deg(
        std::sin(r), std::cos(r) * std::cos(s.e) - std::sin(R) * std::tan(s.lat) * std::sin(s.e));
  }
}

void Porphyry(const Sky& s, Cusps& c) {
  const double A1 = Norm360(s.Asc - s.MC);
  c[5] = Norm360(s.MC + 180 + A1 / 3);
  c[6] = Norm360(s.MC + 180 + 2 * A1 / 3);
  const double A2 = Norm360(s.MC + 180 - s.Asc);
  c[1] = s.Asc;
  for (size_t j = 1; j <= 3; ++j) c[1 + j] = Norm360(s.Asc + static_cast<double>(j) * A2 / 3);
  for (size_t k = 1; k <= 6; ++k) c[k + 6] = Norm360(c[k] + 180);
}

void Topocentric(const Sky& s, Cusps& c) {
  const double tanP = std::tan(s.lat);
  const double p1 = std::atan(tanP / 3), p2 = std::atan(2 * tanP / 3);
  struct Step {
    int cusp;
    double r0, pole;
  };
  const Step steps[5] = {{11, 30, p1}, {12, 60, p2}, {1, 90, s.lat}, {2, 120, p2}, {3, 150, p1}};
  for (const Step& st : steps) {
    const double R = NormTwoPi(s.ramc + st.r0 * kDeg);
    const double cosR = std::cos(R), tanPole = std::tan(st.pole);
    // tan B = tan P / cos R; where cos R is exactly 0, B is a right angle.
    const double B = cosR != 0 ? std::atan(tanPole / cosR) : (tanPole == 0 ? 0.0 : std::copysign(M_PI / 2, tanPole));
    c[static_cast<size_t>(st.cusp)] = Atan2Deg(std::sin(R) * std::cos(B), std::cos(R) * std::cos(B + s.e));
  }
  c[4] = Norm360(s.MC + 180);
  c[5] = Norm360(c[11] + 180);
  c[6] = Norm360(c[12] + 180);
  for (size_t k = 1; k <= 6; ++k) c[k + 6] = Norm360(c[k] + 180);
}

bool Single(const Sky& s, int system, Cusps& c) {
  switch (system) {
    case 3: return Koch(s, c);
    case 4: return Placidus(s, c);
    case 5: Regiomontanus(s, c); return true;
    case 6: Campanus(s, c); return true;
    case 7: Porphyry(s, c); return true;
    case 8: Topocentric(s, c); return true;
    case 9:
      for (size_t k = 1; k <= 12; ++k) c[k] = Norm360(s.Asc + 30.0 * static_cast<double>(k - 1));
      return true;
    default: return false;
  }
}

bool Blend(const Sky& s, std::initializer_list<int> further, Cusps& c) {
  if (!Single(s, 3, c)) return false;
  for (int system : further) {
    Cusps other{};
    if (!Single(s, system, other)) return false;
    for (size_t k = 1; k <= 12; ++k) c[k] = ForwardMid(c[k], other[k]);
  }
  return true;
}

bool Houses(const Sky& s, int system, Cusps& c) {
  switch (system) {
    case 1:
      if (!Single(s, 3, c)) return false;
      for (size_t k : {2, 3, 5, 6, 8, 9, 11, 12}) c[k] = 0;
      return true;
    case 2: {
      if (!Single(s, 3, c)) return false;
      const Cusps k = c;
      c[2] = OctoMid(k[1], k[4]);
      c[5] = OctoMid(k[4], k[7]);
      c[8] = OctoMid(k[7], k[10]);
      c[11] = OctoMid(k[10], k[1]);
      for (size_t n : {3, 6, 9, 12}) c[n] = 0;
      return true;
    }
    case 10: return Blend(s, {4}, c);
    case 11: return Blend(s, {4, 5, 6, 7, 8}, c);
    default: return Single(s, system, c);
  }
}

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }
// degrees.minutes (or hours.minutes) to decimal, minutes read to a
// hundredth of a minute so that the single's last bits do not count.
double FromMinutes(double x) {
  const double a = std::fabs(x);
  const double whole = std::floor(a);
  const double minutes = std::round((a - whole) * 1e4) / 100.0;
  const double v = whole + minutes / 60.0;
  return x < 0 ? -v : v;
}

constexpr int kBodies[11] = {0, SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                             SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};

}  // namespace

double UniversalDayOf(const ChartMoment& m) noexcept {
  double ut = FromMinutes(Finite(m.clockTime)) + Finite(m.zone);
  if (m.amPm == "PM") ut += 12;
  return DayNumberOf(m.month, m.day, m.year) + ut / 24.0;
}

double PreciseSunAt(double jdUt) noexcept {
  char err[AS_MAXCH];
  double x[6] = {};
  if (swe_calc_ut(jdUt, SE_SUN, SEFLG_MOSEPH, x, err) < 0 || !std::isfinite(x[0])) return -1.0;
  return x[0];
}

PreciseChart ComputePreciseAt(double jdUt, double latitude, double longitudeWest,
                              int houseSystem) noexcept {
  PreciseChart out;
  out.jdUt = jdUt;
  char err[AS_MAXCH];
  double x[6] = {};
  out.ok = std::isfinite(jdUt) && std::isfinite(latitude) && std::isfinite(longitudeWest);
  if (!out.ok) return out;
  for (size_t k = 1; k <= 10; ++k) {
    if (swe_calc_ut(jdUt, kBodies[k], SEFLG_MOSEPH | SEFLG_SPEED, x, err) < 0) out.ok = false;
    out.longitudes[k] = Norm360(x[0]);
    out.speeds[k] = x[3];
    if (k >= 3 && x[3] < 0) out.retroFlags[k - 1] = 'R';
  }
  if (swe_calc_ut(jdUt, SE_MEAN_NODE, SEFLG_MOSEPH, x, err) < 0) out.ok = false;
  out.longitudes[11] = Norm360(x[0]);
  // Sidereal time and true obliquity as the reference's house routine takes them.
  double nut[6] = {};
  if (swe_calc_ut(jdUt, SE_ECL_NUT, SEFLG_MOSEPH, nut, err) < 0) out.ok = false;
  out.obliquity = nut[0];
  out.armc = Norm360(swe_sidtime0(jdUt, nut[0], nut[2]) * 15.0 - longitudeWest);
  if (!out.ok) return out;

  out.anglesCast = std::fabs(latitude) < 90.0;
  if (!out.anglesCast) {
    out.housesCast = houseSystem == 0;
    return out;
  }
  Sky s;
  s.ramc = out.armc * kDeg;
  s.e = out.obliquity * kDeg;
  s.lat = latitude * kDeg;
  s.MC = Atan2Deg(std::sin(s.ramc), std::cos(s.ramc) * std::cos(s.e));
  s.Asc = Atan2Deg(std::cos(s.ramc), -(std::sin(s.ramc) * std::cos(s.e) + std::tan(s.lat) * std::sin(s.e)));
  out.ascendant = s.Asc;
  out.midheaven = s.MC;
  if (houseSystem == 0) return out;
  Cusps c{};
  out.housesCast = Houses(s, houseSystem, c);
  if (out.housesCast) out.cusps = c;
  return out;
}

PreciseChart ComputePrecise(const ChartMoment& m) noexcept {
  return ComputePreciseAt(UniversalDayOf(m), FromMinutes(Finite(m.latitude)), FromMinutes(Finite(m.longitude)),
                          m.houseSystem);
}

void ToComputedChart(const PreciseChart& p, ComputedChart& out) noexcept {
  auto single = [](double v) {
    const float f = static_cast<float>(v);
    return f >= 360.0f ? 0.0f : f;  // a value just below 360 that rounds up to it
  };
  for (size_t k = 1; k <= 11; ++k) out.pointLongitudes[k] = single(p.longitudes[k]);
  out.retroFlags = p.retroFlags;
  out.anglesCast = p.anglesCast;
  out.ascendant = p.anglesCast ? single(p.ascendant) : 0.0f;
  out.midheaven = p.anglesCast ? single(p.midheaven) : 0.0f;
  out.housesCast = p.housesCast;
  out.precise = true;
  if (p.housesCast)
    for (size_t k = 1; k <= 12; ++k) out.cusps[k] = single(p.cusps[k]);
}

void ComputeChart(const ChartMoment& moment, Ephemeris ephemeris, ComputedChart& out) noexcept {
  if (ephemeris == Ephemeris::kClassic) {
    ComputeChart(moment, out);
    out.precise = false;
    return;
  }
  ToComputedChart(ComputePrecise(moment), out);
}

}  // namespace hs
