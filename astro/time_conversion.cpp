// Time conversion: birth data to universal time, day count, the time
// argument T, sidereal time, obliquity, mean node and nutation.
#include <cmath>

#include "internal/calc.h"

namespace hs::astro {

namespace {

// Coefficients held in double precision (they only take part in
// expressions); everything else below is a single.
constexpr double kDayNumberBase = 2415020.0;        // Julian day of 1899-12-31 12 h
constexpr double kSidereal0 = 6.6460656;            // hours
constexpr double kSidereal1 = 2400.0513;            // hours per century
constexpr double kSidereal2 = 2.58E-05;             // hours per century squared
constexpr double kHoursToDegrees = 15;
constexpr double kNode0 = static_cast<double>(259.18329f);  // a double holding a single
constexpr double kNode1 = 1934.1419;
constexpr double kObliquity0 = 23.452294;

constexpr f32 kSunMean0 = 279.69669f;
constexpr f32 kSunMean1 = 36000.762f;
constexpr f32 kNutation0 = 17.2327f;
constexpr f32 kNutation1 = 0.01737f;
constexpr f32 kNutation2 = 1.273f;
constexpr f32 kObliquity1 = 0.0130125f;

f32 Finite(float v) { return std::isfinite(v) ? f32(v) : f32(0.0); }

}  // namespace

TimeBase ConvertTime(const ChartMoment& m) noexcept {
  TimeBase tb;
  tb.UT = f32(DmToDecimal(Finite(m.clockTime))) + Finite(m.zone);
  tb.LonWest = DmToDecimal(Finite(m.longitude));
  tb.Lat = f32(DmToDecimal(Finite(m.latitude))) * DegToRad;
  if (m.amPm == "PM") tb.UT = tb.UT + 12;
  // A clock time and zone near the largest single add up beyond it.
  tb.UT = Finite(tb.UT.value());

  tb.DayNumber = DayNumberOf(m.month, m.day, m.year);
  tb.DayCount = tb.DayNumber - kDayNumberBase + tb.UT / 24;
  tb.T = tb.DayCount / 36525;
  const f32 T = tb.T;

  tb.RAMC = f32(Mod360((kSidereal0 + kSidereal1 * T + kSidereal2 * T * T + tb.UT) * kHoursToDegrees -
                       tb.LonWest)) *
            DegToRad;
  tb.Node = Mod360(kNode0 - kNode1 * T);
  tb.SunMean = Mod360(kSunMean0 + kSunMean1 * T);
  tb.Nutation = (-(kNutation0 + kNutation1 * T) * f32(SinDeg(tb.Node)) -
                 kNutation2 * f32(SinDeg(2 * tb.SunMean))) /
                3600;
  tb.Obliquity = DegToRad * (kObliquity0 - kObliquity1 * T);
  return tb;
}

}  // namespace hs::astro
