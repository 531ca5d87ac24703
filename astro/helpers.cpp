// The degree helpers and the day number of the calculation.
#include <cmath>

#include "astro.h"
#include "internal/f32.h"
#include "internal/trig.h"

namespace hs {

using astro::f32;

namespace {

constexpr double kTwoPi = 2.0 * static_cast<double>(kPi);  // 2 pi of the float pi

// Stores an angle known to lie in [0, period). A value a hair below the
// period can round up to the period itself when it is stored; that is the
// direction 0, which keeps the result inside [0, period).
float InCircle(double v, double period) noexcept {
  const f32 stored = v;
  return stored >= f32(period) ? 0.0f : stored.value();
}

// x - floor(x / period) * period.
float Reduce(float x, double period) noexcept {
  const double v = x;
  return InCircle(v - std::floor(v / period) * period, period);
}

}  // namespace

float DmToDecimal(float x) noexcept {
  const double ax = std::fabs(static_cast<double>(x));
  const double whole = std::floor(ax);
  const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
  return f32(sign * (whole + (ax - whole) * 100.0 / 60.0)).value();
}

float Round2(float x) noexcept {
  return f32(std::floor(static_cast<double>(x) * 100.0 + 0.5) / 100.0).value();
}

float Mod360(float x) noexcept { return Reduce(x, 360.0); }

float ModTwoPi(float x) noexcept { return Reduce(x, kTwoPi); }

float SinDeg(float x) noexcept {
  return f32(astro::Sin(static_cast<double>(x) * static_cast<double>(DegToRad))).value();
}

float ArcSin(float x) noexcept {
  const double v = x > 1.0f ? 1.0 : (x < -1.0f ? -1.0 : static_cast<double>(x));
  return f32(std::asin(v)).value();
}

float ArcCos(float x) noexcept {
  const double v = x > 1.0f ? 1.0 : (x < -1.0f ? -1.0 : static_cast<double>(x));
  return f32(std::acos(v)).value();
}

float Quadrant(float n, float d) noexcept {
  double r = std::atan2(static_cast<double>(n), static_cast<double>(d));
  if (r < 0) r += kTwoPi;
  return InCircle(r, kTwoPi);
}

Polar ToPolar(float x, float y) noexcept {
  Polar p;
  p.r = f32(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y)).value();
  const double xd = x == 0.0f ? 1e-9 : static_cast<double>(x);
  double a = std::atan(static_cast<double>(y) / xd);
  if (x < 0) a += static_cast<double>(kPi);
  if (a < 0) a += kTwoPi;
  p.angle = InCircle(a, kTwoPi);
  return p;
}

Rect ToRect(float r, float a) noexcept {
  const astro::SinCosPair p = astro::SinCos(a);
  return Rect{f32(static_cast<double>(r) * p.cos).value(), f32(static_cast<double>(r) * p.sin).value()};
}

float Mid(float a, float b) noexcept {
  f32 d = std::fabs(static_cast<double>(a) - static_cast<double>(b));
  if (d > 180) d = 360 - d;
  f32 m = a + d / 2;
  if (m == 360) m = 0.0;
  if (m > 360) m = m - 360;
  return m.value();
}

float BlendMid(float a, float b) noexcept {
  f32 d = static_cast<double>(b) - static_cast<double>(a);
  if (d > 180) d = d - 360;
  if (d < -180) d = d + 360;
  return Mod360(f32(a + d / 2));
}

double DayNumberOf(int month, int day, int year) noexcept {
  // Days from 1 March of year 0 in the proleptic Gregorian calendar, counted
  // in whole 400-year eras so that every century rule is applied exactly.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;                                   // 0..399
  const long long mp = (static_cast<long long>(month) + 9) % 12;         // March = 0
  const long long doy = (153 * mp + 2) / 5 + day - 1;                    // 0..365
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0..146096
  const long long daysFrom1970 = era * 146097 + doe - 719468;
  return static_cast<double>(daysFrom1970) + 2440587.5;  // JD of 1970-01-01 0 h
}

}  // namespace hs
