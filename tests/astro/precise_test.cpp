// The Precise ephemeris against Swiss Ephemeris called directly: the same
// moment built here from the civil date, the clock and the zone, the
// positions to 1 arc second, the Ascendant and MC to 1 arc second, and the
// Placidus and Koch cusps to 0.001 degree against the reference's own
// house routine.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro.h"

namespace hs {
namespace {

double Arc(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct Case {
  int month, day, year;
  float clock;  // hours.minutes, 12-hour clock
  const char* amPm;
  float lat, lon;  // degrees.minutes, north and west positive
  float zone;      // hours west
};

// Charts of many years, both hemispheres and both sides of Greenwich.
constexpr Case kCases[] = {
    {7, 4, 1976, 10.30f, "AM", 40.43f, 73.59f, 4},    {1, 1, 2000, 0.00f, "AM", 51.30f, 0.07f, 0},
    {3, 21, 1950, 6.15f, "PM", -33.52f, -151.12f, -10}, {12, 31, 1899, 11.59f, "PM", 48.51f, -2.21f, -1},
    {8, 15, 2049, 3.45f, "AM", 35.41f, -139.41f, -9},  {5, 9, 1820, 9.05f, "PM", -22.54f, 43.12f, 3},
    {10, 10, 2150, 1.01f, "PM", 60.10f, -24.56f, -2},  {2, 29, 1964, 7.27f, "AM", 19.26f, 99.08f, 6},
    {6, 21, 1705, 12.00f, "PM", 45.28f, -9.11f, -1},   {11, 5, 2199, 4.50f, "AM", -54.48f, 68.18f, 3},
};

double FromDm(float v) {
  const double a = std::fabs(static_cast<double>(v));
  const double whole = std::floor(a);
  const double minutes = std::round((a - whole) * 100.0 * 100.0) / 100.0;
  return (v < 0 ? -1 : 1) * (whole + minutes / 60.0);
}

ChartMoment MomentOf(const Case& c, int houseSystem) {
  ChartMoment m;
  m.month = c.month;
  m.day = c.day;
  m.year = c.year;
  m.clockTime = FromTwelveHourClock(c.clock);
  m.amPm = c.amPm;
  m.latitude = c.lat;
  m.longitude = c.lon;
  m.zone = c.zone;
  m.houseSystem = houseSystem;
  return m;
}

// The moment as the reference takes it: UT = clock (+12 for PM, 12.xx as
// 0.xx) + zone.
double ReferenceDay(const Case& c) {
  double hours = FromDm(c.clock >= 12.0f && c.clock < 13.0f ? c.clock - 12.0f : c.clock);
  if (std::strcmp(c.amPm, "PM") == 0) hours += 12;
  return swe_julday(c.year, c.month, c.day, hours + c.zone, SE_GREG_CAL);
}

std::string Name(const Case& c) {
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

constexpr double kArcSecond = 1.0 / 3600.0;

TEST(Precise, PositionsAgreeWithTheEphemerisToOneArcSecond) {
  static constexpr int kBodies[12] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                      SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
  double worst = 0;
  for (const Case& c : kCases) {
    const double jd = ReferenceDay(c);
    const PreciseChart p = ComputePrecise(MomentOf(c, 0));
    ComputedChart shared;
    ComputeChart(MomentOf(c, 0), Ephemeris::kPrecise, shared);
    ASSERT_TRUE(p.ok) << Name(c);
    for (size_t k = 1; k <= 11; ++k) {
      char err[AS_MAXCH];
      double x[6];
      ASSERT_GE(swe_calc_ut(jd, kBodies[k], SEFLG_MOSEPH | SEFLG_SPEED, x, err), 0) << err;
      const double d = Arc(p.longitudes[k], x[0]);
      worst = std::max(worst, d);
      EXPECT_LE(d, kArcSecond) << Name(c) << " point " << k;
      EXPECT_LE(Arc(shared.pointLongitudes[k], x[0]), kArcSecond) << Name(c) << " point " << k << " (shared)";
      if (k >= 3 && k <= 10) {
        EXPECT_EQ(shared.retroFlags[k - 1] == 'R', x[3] < 0) << Name(c) << " point " << k;
      }
    }
  }
  std::printf("Precise positions: worst %.3f arc seconds\n", worst * 3600);
}

TEST(Precise, AnglesAndQuadrantCuspsAgreeWithTheEphemerisHouses) {
  double worstAngle = 0, worstCusp = 0;
  for (const Case& c : kCases) {
    const double jd = ReferenceDay(c);
    for (const auto& [system, hsys] : {std::pair{4, 'P'}, std::pair{3, 'K'}}) {
      double cusps[13], ascmc[10];
      swe_houses_ex(jd, 0, FromDm(c.lat), -FromDm(c.lon), hsys, cusps, ascmc);
      const PreciseChart p = ComputePrecise(MomentOf(c, system));
      ASSERT_TRUE(p.housesCast) << Name(c);
      const double dAsc = Arc(p.ascendant, ascmc[0]), dMc = Arc(p.midheaven, ascmc[1]);
      worstAngle = std::max({worstAngle, dAsc, dMc});
      EXPECT_LE(dAsc, kArcSecond) << Name(c) << " Ascendant";
      EXPECT_LE(dMc, kArcSecond) << Name(c) << " MC";
      for (size_t k = 1; k <= 12; ++k) {
        const double d = Arc(p.cusps[k], cusps[k]);
        worstCusp = std::max(worstCusp, d);
        EXPECT_LE(d, 0.001) << Name(c) << " " << hsys << " cusp " << k;
      }
    }
  }
  std::printf("Precise angles: worst %.3f arc seconds; Placidus and Koch cusps: worst %.6f degrees\n",
              worstAngle * 3600, worstCusp);
}

// Classic through the ephemeris-choosing entry is exactly the built-in model.
TEST(Precise, ClassicIsTheBuiltInModelUnchanged) {
  for (const Case& c : kCases)
    for (int system = 0; system <= kHouseSystemCount; ++system) {
      ComputedChart a, b;
      ComputeChart(MomentOf(c, system), a);
      ComputeChart(MomentOf(c, system), Ephemeris::kClassic, b);
      EXPECT_EQ(std::memcmp(a.pointLongitudes.data(), b.pointLongitudes.data(), sizeof(float) * 15), 0);
      EXPECT_EQ(std::memcmp(a.cusps.data(), b.cusps.data(), sizeof(float) * 15), 0);
      EXPECT_EQ(a.retroFlags, b.retroFlags);
      EXPECT_EQ(a.housesCast, b.housesCast);
    }
}

// Every house system casts where the built-in model does, and no value
// leaves 0..360.
TEST(Precise, EverySystemGivesCuspsInRange) {
  for (const Case& c : kCases)
    for (int system = 1; system <= kHouseSystemCount; ++system) {
      ComputedChart classic;
      ComputeChart(MomentOf(c, system), classic);
      const PreciseChart p = ComputePrecise(MomentOf(c, system));
      EXPECT_EQ(p.housesCast, classic.housesCast) << Name(c) << " " << HouseSystemNames[system];
      for (size_t k = 1; k <= 12 && p.housesCast; ++k) {
        EXPECT_GE(p.cusps[k], 0.0);
        EXPECT_LT(p.cusps[k], 360.0);
        // The same formulas: within the built-in model's own accuracy.
        if (classic.cusps[k] != 0) {
          EXPECT_LE(Arc(p.cusps[k], classic.cusps[k]), 0.3) << Name(c) << " " << HouseSystemNames[system] << " " << k;
        }
      }
    }
}

TEST(Precise, ThePolesHaveNoAngles) {
  ChartMoment m;
  m.latitude = 90.0f;
  m.houseSystem = 4;
  const PreciseChart p = ComputePrecise(m);
  EXPECT_FALSE(p.anglesCast);
  EXPECT_FALSE(p.housesCast);
  EXPECT_TRUE(p.ok);
}

}  // namespace
}  // namespace hs
