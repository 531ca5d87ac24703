// The calculation's helpers, time conversion, planet step and ComputeChart's
// contract (what it writes, what it leaves alone).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "astro.h"
#include "internal/calc.h"
#include "moments.h"

namespace hs {
namespace {

// Angles and clock time are written as whole units with minutes in the decimals, so 9.30f is half
// past nine and 40.30f is 40 degrees 30 minutes. Longitude counts west as positive, and the zone
// is the number of hours added to reach universal time.
ChartMoment Moment(int month, int day, int year, float clock, const char* amPm, float lat,
                   float lon, float zone, int system) {
  ChartMoment m;
  m.month = month;
  m.day = day;
  m.year = year;
  m.clockTime = clock;
  m.amPm = amPm;
  m.latitude = lat;
  m.longitude = lon;
  m.zone = zone;
  m.houseSystem = system;
  return m;
}

// A spread of moments and places used by the property tests below.
std::vector<ChartMoment> Spread(int system) {
  std::vector<ChartMoment> out;
  for (int i = 0; i < 60; ++i) {
    ChartMoment m = test::SpreadMoment(i);
    // The multipliers 29 and 53 share no factor with 121 and 361, so the 60 rounds give 60
    // different latitudes and longitudes. The zone runs through all the whole hours from -12 to
    // 12.
    m.latitude = static_cast<float>((i * 29) % 121 - 60) + 0.15f;
    m.longitude = static_cast<float>((i * 53) % 361 - 180) + 0.30f;
    m.zone = static_cast<float>((i * 3) % 25 - 12);
    m.houseSystem = system;
    out.push_back(m);
  }
  return out;
}

// ---- helpers --------------------------------------------------------------

TEST(AstroHelpers, DmToDecimalReadsMinutes) {
  // 40.30 is 40 + 30/60 = 40.5. For a negative value the minutes count away from zero too, giving
  // -40.5 and not -39.5.
  EXPECT_FLOAT_EQ(DmToDecimal(40.30f), 40.5f);
  EXPECT_FLOAT_EQ(DmToDecimal(-40.30f), -40.5f);
  EXPECT_FLOAT_EQ(DmToDecimal(7.45f), 7.75f);
  EXPECT_EQ(DmToDecimal(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(DmToDecimal(77.00f), 77.0f);
}

TEST(AstroHelpers, Mod360IsFloorBased) {
  // Rounding the quotient down gives -10 + 360 = 350, where std::fmod would keep the sign and
  // return -10.
  EXPECT_FLOAT_EQ(Mod360(-10.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mod360(-1.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mod360(725.0f), 5.0f);
  EXPECT_EQ(Mod360(360.0f), 0.0f);
  EXPECT_EQ(Mod360(0.0f), 0.0f);
}

TEST(AstroHelpers, ReductionsStayBelowTheFullCircle) {
  // A hair below 0 reduces to a hair below the full circle, which as a
  // single is the full circle itself: that direction is delivered as 0.
  struct Case {
    const char* what;
    // Each case carries its own full circle because some helpers work in degrees and others in
    // radians.
    float value, full;
  };
  const Case cases[] = {
      {"Mod360(-1e-6)", Mod360(-1e-6f), 360.0f},
      {"ModTwoPi(-1e-8)", ModTwoPi(-1e-8f), 2 * kPi},
      {"BlendMid(0, 359.99998)", BlendMid(0.0f, 359.99998f), 360.0f},
      {"ToPolar(1, -1e-30)", ToPolar(1.0f, -1e-30f).angle, 2 * kPi},
  };
  for (const Case& c : cases) {
    EXPECT_GE(c.value, 0.0f) << c.what;
    EXPECT_LT(c.value, c.full) << c.what;
  }
  // Singles just below 360 are about 0.00003 apart, so 359.99 can be told from the full circle
  // while 360 - 0.000001 cannot.
  EXPECT_FLOAT_EQ(Mod360(-0.01f), 359.99f);  // further below 0 stays as it is
  EXPECT_FLOAT_EQ(BlendMid(0.0f, 359.98f), 359.99f);
}

TEST(AstroHelpers, ModTwoPiAndSinDeg) {
  EXPECT_NEAR(ModTwoPi(-1.0f), 2 * kPi - 1.0f, 1e-6);
  EXPECT_NEAR(ModTwoPi(7.0f), 7.0f - 2 * kPi, 1e-6);
  EXPECT_NEAR(SinDeg(30.0f), 0.5f, 1e-7);
  EXPECT_NEAR(SinDeg(-90.0f), -1.0f, 1e-7);
}

TEST(AstroHelpers, Round2BringsToHundredths) {
  EXPECT_FLOAT_EQ(Round2(12.344f), 12.34f);
  EXPECT_FLOAT_EQ(Round2(12.346f), 12.35f);
  EXPECT_FLOAT_EQ(Round2(-0.004f), 0.0f);
  // A longitude just at 359.995 or above is delivered as 360.00.
  EXPECT_FLOAT_EQ(Round2(359.9951f), 360.0f);
  EXPECT_FLOAT_EQ(Round2(359.994f), 359.99f);
}

TEST(AstroHelpers, QuadrantCoversTheCircle) {
  struct Case {
    float n, d, expected;
  };
  // The signs of both arguments pick the quadrant: (1, -1) must give 3 pi / 4, although the
  // arctangent of the quotient -1 alone would be -pi / 4. Zero d must not lead to a division by
  // zero, and (0, 0) is defined as 0.
  const Case cases[] = {
      {0, 1, 0},           {1, 1, kPi / 4},         {1, 0, kPi / 2},      {1, -1, 3 * kPi / 4},
      {0, -1, kPi},        {-1, -1, 5 * kPi / 4},   {-1, 0, 3 * kPi / 2}, {-1, 1, 7 * kPi / 4},
      {0, 0, 0},           {-1e-30f, 1, 0},  // a hair below 2 pi is the direction 0
  };
  for (const Case& c : cases) {
    const float q = Quadrant(c.n, c.d);
    EXPECT_NEAR(q, c.expected, 2e-6) << "Quadrant(" << c.n << ", " << c.d << ")";
    EXPECT_GE(q, 0.0f);
    EXPECT_LT(q, 2 * kPi);
  }
}

TEST(AstroHelpers, ArcSinArcCosStayInRange) {
  EXPECT_NEAR(ArcSin(0.5f), kPi / 6, 1e-6);
  EXPECT_NEAR(ArcSin(1.0f), kPi / 2, 1e-6);
  EXPECT_NEAR(ArcCos(0.0f), kPi / 2, 1e-6);
  // The arc cosine runs over 0 to pi, so a negative argument must give an angle beyond pi / 2.
  EXPECT_NEAR(ArcCos(-0.5f), 2 * kPi / 3, 1e-6);
  EXPECT_NEAR(ArcCos(-1.0f), kPi, 1e-6);
  // Outside [-1, 1]: the nearest end, never NaN.
  EXPECT_NEAR(ArcSin(1.5f), kPi / 2, 1e-6);
  EXPECT_NEAR(ArcCos(-1.5f), kPi, 1e-6);
}

TEST(AstroHelpers, PolarAndRect) {
  const Polar p = ToPolar(-1.0f, -1.0f);
  EXPECT_NEAR(p.r, std::sqrt(2.0f), 1e-6);
  EXPECT_NEAR(p.angle, 5 * kPi / 4, 1e-6);
  // A point straight up the y axis has x = 0, where a bare y / x would fail.
  const Polar up = ToPolar(0.0f, 2.0f);
  EXPECT_NEAR(up.angle, kPi / 2, 1e-6);
  EXPECT_NEAR(up.r, 2.0f, 1e-6);
  // ToRect takes radius and angle, the reverse of ToPolar. x is only near 0 because kPi / 2 is not
  // exact in single precision.
  const Rect r = ToRect(2.0f, kPi / 2);
  EXPECT_NEAR(r.x, 0.0f, 1e-6);
  EXPECT_NEAR(r.y, 2.0f, 1e-6);
}

TEST(AstroHelpers, Midpoints) {
  // Mid runs forward from the first angle to the second: 350 to 80 is 90 degrees, half of that is
  // 45, and 395 reduces to 35. A plain average would give 215, the opposite side.
  EXPECT_FLOAT_EQ(Mid(350.0f, 80.0f), 35.0f);  // "Octo": Ascendant 350, IC 80
  EXPECT_FLOAT_EQ(Mid(10.0f, 100.0f), 55.0f);
  EXPECT_FLOAT_EQ(Mid(300.0f, 60.0f), 0.0f);   // lands on 360: delivered as 0
  // BlendMid takes the middle of the shorter arc, so swapping the arguments gives the same result,
  // unlike an arc measured forward from the first.
  EXPECT_FLOAT_EQ(BlendMid(355.0f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(BlendMid(5.0f, 355.0f), 0.0f);
  EXPECT_FLOAT_EQ(BlendMid(10.0f, 20.0f), 15.0f);
  EXPECT_FLOAT_EQ(BlendMid(350.0f, 20.0f), 5.0f);
}

TEST(AstroHelpers, HouseSystemNames) {
  // The index is the number used in ChartMoment::houseSystem, so reordering the names would
  // mislabel charts.
  EXPECT_EQ(HouseSystemNames[1], "4 Angles");
  EXPECT_EQ(HouseSystemNames[4], "Placidus");
  EXPECT_EQ(HouseSystemNames[5], "Regiomantanus");
  EXPECT_EQ(HouseSystemNames[8], "Topcentric");
  EXPECT_EQ(HouseSystemNames[11], "Sys. 3-to-8");
}

// ---- day number -------------------------------------------------------------

// The published formula (right for the Gregorian calendar from 1 March 1800
// to 28 February 2100 only).
double FormulaDayNumber(int month, int day, int year) {
  // The values are doubles so that the divisions keep their fractions until std::floor. For 1
  // January 2000 the sum is 734000 - 3500 + 30 + 1 + 1721013.5 = 2451544.5.
  const double Y = year, M = month, D = day;
  // s turns from -1 to 1 in March 1900 (190003 - 190002.5 = 0.5). The last terms thus add one day
  // to earlier dates, which makes up for 1900 having no 29 February.
  const double s = 100 * Y + M - 190002.5 > 0 ? 1 : -1;
  return 367 * Y - std::floor(7 * (std::floor((M + 9) / 12) + Y) / 4) + std::floor(275 * M / 9) +
         D + 1721013.5 - 0.5 * s + 0.5;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int m, int y) {
  // Entry 0 is a filler so that the month number is the index; m must be 1 to 12.
  static const int d[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : d[m];
}

TEST(DayNumber, EqualsTheFormulaInsideItsRange) {
  for (int y = 1800; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysIn(m, y); ++d) {
        const bool inside = (y > 1800 || m >= 3) && (y < 2100 || m <= 2);
        if (!inside) continue;
        // Exact comparison is sound because both sides are whole numbers plus one half, which a
        // double holds without rounding.
        ASSERT_EQ(DayNumberOf(m, d, y), FormulaDayNumber(m, d, y)) << y << "-" << m << "-" << d;
      }
    }
  }
}

TEST(DayNumber, CountsEveryGregorianDayFrom1700To2200) {
  // Each date is compared with the one before it, so a leap day missed or counted twice shows at
  // the exact date. The chain has to start on the eve of 1 January 1700.
  double previous = DayNumberOf(12, 31, 1699);
  for (int y = 1700; y <= 2200; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysIn(m, y); ++d) {
        const double jd = DayNumberOf(m, d, y);
        ASSERT_EQ(jd, previous + 1) << y << "-" << m << "-" << d;
        previous = jd;
      }
    }
  }
  EXPECT_EQ(DayNumberOf(1, 1, 2000), 2451544.5);
  EXPECT_EQ(DayNumberOf(10, 15, 1582), 2299160.5);  // first day of the Gregorian calendar
  // Where the formula is a day off: 1 March 1700 and 1 March 2100.
  EXPECT_EQ(DayNumberOf(3, 1, 1700) - DayNumberOf(2, 28, 1700), 1);
  EXPECT_EQ(DayNumberOf(3, 1, 2100) - DayNumberOf(2, 28, 2100), 1);
  EXPECT_NE(DayNumberOf(3, 1, 2100), FormulaDayNumber(3, 1, 2100));
}

// ---- time conversion --------------------------------------------------------

TEST(TimeConversion, FirstOfJanuary2000) {
  // 12.00 with "AM" stays 12 hours, so this is noon. The day count is then 2451544.5 - 2415020 +
  // 0.5 = 36525, exactly one century, and T is 1.
  const auto tb = astro::ConvertTime(Moment(1, 1, 2000, 12.00f, "AM", 0, 0, 0, 0));
  EXPECT_EQ(tb.DayNumber.value(), 2451544.5f);
  EXPECT_EQ(tb.DayCount.value(), 36525.0f);
  EXPECT_EQ(tb.T.value(), 1.0f);
  EXPECT_EQ(tb.UT.value(), 12.0f);
}

TEST(TimeConversion, PmAddsTwelveHoursAfterTheZone) {
  EXPECT_EQ(astro::ConvertTime(Moment(1, 1, 2000, 0.00f, "PM", 0, 0, 0, 0)).UT.value(), 12.0f);
  const auto tb = astro::ConvertTime(Moment(6, 15, 1990, 9.30f, "PM", 0, 0, 5, 0));
  // 9.5 hours + 5 for the zone + 12 for PM = 26.5. UT is not brought back below 24; the extra
  // hours move DayCount into the next day.
  EXPECT_FLOAT_EQ(tb.UT.value(), 26.5f);
  // Near 33000 neighbouring singles are 1/256 apart, so DayCount cannot be expected to be closer
  // than that.
  EXPECT_NEAR(tb.DayCount - (tb.DayNumber - 2415020.0), 26.5 / 24, 1.0 / 256);
  // Only exactly "PM" adds the 12 hours.
  EXPECT_FLOAT_EQ(astro::ConvertTime(Moment(1, 1, 2000, 3.00f, "pm", 0, 0, 0, 0)).UT.value(), 3.0f);
}

TEST(TimeConversion, LongitudeShiftsSiderealTime) {
  const auto greenwich = astro::ConvertTime(Moment(3, 10, 1985, 4.00f, "AM", 40, 0, 0, 0));
  const auto west = astro::ConvertTime(Moment(3, 10, 1985, 4.00f, "AM", 40, 77.00f, 0, 0));
  const auto east = astro::ConvertTime(Moment(3, 10, 1985, 4.00f, "AM", 40, -77.00f, 0, 0));
  auto degrees = [](double r) { return r * RadToDeg; };
  // std::remainder brings the difference into -180..180, so the check also holds when one of the
  // two angles has passed 0.
  EXPECT_NEAR(std::remainder(degrees(greenwich.RAMC) - degrees(west.RAMC), 360.0), 77.0, 0.01);
  EXPECT_NEAR(std::remainder(degrees(east.RAMC) - degrees(greenwich.RAMC), 360.0), 77.0, 0.01);
  EXPECT_FLOAT_EQ(west.LonWest.value(), 77.0f);
  EXPECT_NEAR(west.Lat, 40 * DegToRad, 1e-7);
}

TEST(TimeConversion, NodeAndSunMeanAreReducedToTheCircle) {
  for (const ChartMoment& m : Spread(0)) {
    const auto tb = astro::ConvertTime(m);
    EXPECT_GE(tb.Node, 0);
    EXPECT_LT(tb.Node, 360);
    EXPECT_GE(tb.SunMean, 0);
    EXPECT_LT(tb.SunMean, 360);
    // 20 seconds of arc, written in degrees.
    EXPECT_LT(std::fabs(tb.Nutation), 20.0 / 3600);
  }
}

// ---- planets and the whole call --------------------------------------------

TEST(ElementTable, ReadInOrderAndConsumedExactly) {
  // Jupiter's 16 numbers are followed by 2 x (3 + 11 x 3) = 72 correction
  // numbers, and then Saturn begins.
  EXPECT_EQ(astro::kElementTable[0], 358.4758f);        // Earth, M
  // Four planets with 16 numbers each come before Jupiter, hence 4 * 16.
  EXPECT_EQ(astro::kElementTable[4 * 16], 225.4928f);   // Jupiter, M
  EXPECT_EQ(astro::kElementTable[5 * 16 + 72], 174.2153f);  // Saturn, M
  EXPECT_EQ(astro::kElementTable[astro::kElementCount - 1], -46.1f);

  // ComputePlanets reads the table in sequence through the cursor, so it needs a new one at the
  // start. A planet that read one number too many or too few would shift the elements of those
  // after it, and the final position reveals it.
  astro::ElementCursor cursor;
  ComputedChart out;
  astro::ComputePlanets(astro::ConvertTime(Moment(5, 5, 1955, 5.55f, "AM", 0, 0, 0, 0)), cursor,
                        out);
  EXPECT_EQ(cursor.Position(), 393);
}

TEST(ComputeChart, RetroFlagsShape) {
  for (const ChartMoment& m : Spread(4)) {
    ComputedChart out;
    // Longer than the ten flags, so text that is appended to or only partly overwritten fails the
    // size check.
    out.retroFlags = "leftover text from before";
    ComputeChart(m, out);
    // An ASSERT, because substr(2) below would throw on a string shorter than two characters.
    ASSERT_EQ(out.retroFlags.size(), 10u);
    EXPECT_EQ(out.retroFlags.substr(0, 2), "R ");
    for (char c : out.retroFlags.substr(2)) EXPECT_TRUE(c == 'R' || c == ' ') << out.retroFlags;
  }
}

TEST(ComputeChart, PointsInRangeAndInHundredths) {
  for (const ChartMoment& m : Spread(3)) {
    ComputedChart out;
    ComputeChart(m, out);
    for (size_t k = 1; k <= 11; ++k) {
      const float v = out.pointLongitudes[k];
      EXPECT_GE(v, 0.0f) << k;
      // 360 itself is allowed, since longitudes of 359.995 and above round up to it.
      EXPECT_LE(v, 360.0f) << k;
      // Rounding a value that is already in hundredths changes nothing, so exact equality shows
      // the stored value was rounded.
      EXPECT_EQ(v, Round2(v)) << k;
    }
  }
}

TEST(ComputeChart, LeavesWhatItDoesNotWrite) {
  ComputedChart out;
  for (size_t k = 0; k < 15; ++k) {
    // The markers lie far above a longitude and are exact in single precision, so a written entry
    // can be told from an untouched one.
    out.pointLongitudes[k] = 1000.0f + static_cast<float>(k);
    out.cusps[k] = 2000.0f + static_cast<float>(k);
  }
  // House system 0 asks for no houses: housesCast is still set, but the cusps must keep their
  // markers.
  ComputeChart(Moment(8, 1, 1966, 3.15f, "PM", 51.30f, 0.07f, 0, 0), out);
  EXPECT_TRUE(out.housesCast);
  for (size_t k = 0; k < 15; ++k) EXPECT_EQ(out.cusps[k], 2000.0f + static_cast<float>(k)) << k;
  for (size_t k : {0, 12, 13, 14}) EXPECT_EQ(out.pointLongitudes[k], 1000.0f + k) << k;
  for (size_t k = 1; k <= 11; ++k) EXPECT_LT(out.pointLongitudes[k], 361.0f) << k;
  // The angles are delivered even without houses.
  EXPECT_TRUE(out.anglesCast);
  EXPECT_GT(out.ascendant + out.midheaven, 0.0f);
}

TEST(ComputeChart, SameMomentSameResults) {
  const ChartMoment m = Moment(7, 4, 1976, 10.30f, "AM", 40.43f, 73.59f, 4, 11);
  ComputedChart first, second;
  ComputeChart(m, first);
  ComputedChart other;
  // A chart for another date, place and house system comes between the two equal calls, so
  // anything kept from one call to the next would show up in the second result.
  ComputeChart(Moment(2, 2, 2022, 2.22f, "PM", -33.52f, -151.13f, -11, 8), other);
  ComputeChart(m, second);
  EXPECT_EQ(first.pointLongitudes, second.pointLongitudes);
  EXPECT_EQ(first.cusps, second.cusps);
  EXPECT_EQ(first.retroFlags, second.retroFlags);
  EXPECT_EQ(first.ascendant, second.ascendant);
  // Without this, a ComputeChart that ignored its moment would pass the comparisons above.
  EXPECT_NE(first.pointLongitudes, other.pointLongitudes);
}

TEST(ComputeChart, NonFiniteInputsGiveNoNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The clock time and zone are not numbers and both coordinates are infinite, so each of these
  // inputs has to be dealt with before it reaches the trigonometry.
  ChartMoment m = Moment(1, 1, 2000, nan, "AM", inf, -inf, nan, 4);
  ComputedChart out;
  ComputeChart(m, out);
  for (size_t k = 1; k <= 11; ++k) EXPECT_TRUE(std::isfinite(out.pointLongitudes[k])) << k;
  for (size_t k = 1; k <= 12; ++k) EXPECT_TRUE(std::isfinite(out.cusps[k])) << k;
  EXPECT_TRUE(std::isfinite(out.ascendant));
  // Years far outside the design range still give finite numbers.
  for (int year : {1, 1000, 3000, 9999}) {
    // House system 11 blends systems 3 to 8, so one chart takes in the results of six house
    // methods.
    ComputeChart(Moment(6, 1, year, 1.00f, "AM", 10, 10, 0, 11), out);
    for (size_t k = 1; k <= 11; ++k) EXPECT_TRUE(std::isfinite(out.pointLongitudes[k])) << year;
    for (size_t k = 1; k <= 12; ++k) EXPECT_TRUE(std::isfinite(out.cusps[k])) << year;
  }
}

TEST(ComputeChart, ExtremeFiniteInputsGiveNoNaN) {
  // Far outside the design range the eccentricity polynomials leave (-1, 1)
  // (Neptune's after the year 81000), a clock time and zone near the largest
  // single add up beyond it, and months outside 1..12 reach the day number.
  const float huge = std::numeric_limits<float>::max();
  // The largest and smallest int are there because arithmetic on them can overflow, which is
  // undefined for signed integers; year, month and day each get one. Month -7 would also be a bad
  // index into a table of months.
  const ChartMoment cases[] = {
      Moment(6, 1, 100000, 1.00f, "AM", 10, 10, 0, 11),
      Moment(6, 1, -100000, 1.00f, "AM", 10, 10, 0, 11),
      Moment(6, 1, std::numeric_limits<int>::max(), 1.00f, "PM", 10, 10, 0, 4),
      Moment(6, 1, std::numeric_limits<int>::min(), 1.00f, "PM", 10, 10, 0, 4),
      Moment(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 2000, 1.00f,
             "AM", 10, 10, 0, 8),
      Moment(-7, 40, 2000, 1.00f, "AM", 10, 10, 0, 6),
      Moment(6, 1, 2000, huge, "PM", -huge, huge, huge, 11),
  };
  for (const ChartMoment& m : cases) {
    ComputedChart out;
    ComputeChart(m, out);
    // Names the chart in the failure message, as the loops below would otherwise not tell which
    // case went wrong.
    const std::string what = std::to_string(m.year) + "-" + std::to_string(m.month) + "-" +
                             std::to_string(m.day) + " clock " + std::to_string(m.clockTime);
    for (size_t k = 1; k <= 11; ++k) EXPECT_TRUE(std::isfinite(out.pointLongitudes[k])) << what;
    for (size_t k = 1; k <= 12; ++k) EXPECT_TRUE(std::isfinite(out.cusps[k])) << what;
    EXPECT_TRUE(std::isfinite(out.ascendant) && std::isfinite(out.midheaven)) << what;
  }
}

}  // namespace
}  // namespace hs
