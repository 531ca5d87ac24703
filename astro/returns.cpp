// Moments found by the Sun: the solar return of a year, and the Gregorian
// date and hour of a Julian day.
#include <swephexp.h>

#include <cmath>
#include <optional>

#include "astro.h"

namespace hs {

namespace {
constexpr double kMeanSunSpeed = 0.98564736;  // degrees a day
}  // namespace

std::optional<double> SolarReturnIn(int year, double longitude) noexcept {
  if (!std::isfinite(longitude) || year < 1700 || year > 2200) return std::nullopt;
  const double first = DayNumberOf(1, 1, year), next = DayNumberOf(1, 1, year + 1);
  double sun = PreciseSunAt(first);
  if (sun < 0) return std::nullopt;
  // From 1 January forward to the longitude, then Newton steps on the
  // Sun's own motion (it never moves less than 0.95 degrees a day).
  double jd = first + std::fmod(std::fmod(longitude - sun, 360.0) + 360.0, 360.0) / kMeanSunSpeed;
  for (int step = 0; step < 20; ++step) {
    sun = PreciseSunAt(jd);
    if (sun < 0) return std::nullopt;
    const double behind = std::remainder(longitude - sun, 360.0);
    jd += behind / kMeanSunSpeed;
    if (std::fabs(behind) < 1e-9) break;
  }
  if (jd < first || jd >= next) return std::nullopt;
  return jd;
}

CivilMoment CivilOf(double jd) noexcept {
  CivilMoment c;
  swe_revjul(jd, SE_GREG_CAL, &c.year, &c.month, &c.day, &c.hours);
  return c;
}

}  // namespace hs
