// House cusps and angles: the systems' shapes, the reduced layouts, the
// blends, and places where houses cannot be cast.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro.h"
#include "internal/calc.h"

namespace hs {
namespace {

// Builds chart moments, casts them through ComputeChart and checks the resulting cusps against
// each other rather than against stored reference values. At and Cast supply single charts and
// Places a fixed spread of them, so every run sees the same input. The early tests compare house
// systems with one another by number; the later ones go to high latitudes and the poles, where a
// chart may come back with housesCast false. Tests that must prove cusps were left untouched fill
// the array first and call ComputeChart directly, because Cast starts from a fresh chart.
ChartMoment At(int year, int month, int day, float clock, float lat, float lon, int system) {
  ChartMoment m;
  m.year = year;
  m.month = month;
  m.day = day;
  m.clockTime = clock;
  m.amPm = "AM";
  m.latitude = lat;
  m.longitude = lon;
  m.zone = 0;
  m.houseSystem = system;
  return m;
}

ComputedChart Cast(const ChartMoment& m) {
  ComputedChart out;
  ComputeChart(m, out);
  return out;
}

// Signed difference a - b on the circle, in (-180, 180].
double Arc(double a, double b) { return std::remainder(a - b, 360.0); }

// Moments across the day at latitudes up to 60 degrees, both hemispheres.
std::vector<ChartMoment> Places(int system) {
  std::vector<ChartMoment> out;
  for (int i = 0; i < 48; ++i) {
    // Stepping by 17 modulo 121 scatters whole latitudes over -60 to 60 without repeats: i = 0
    // gives -60, i = 1 gives -43, i = 8 gives -45.
    const float lat = static_cast<float>((i * 17) % 121 - 60);
    const float lon = static_cast<float>((i * 43) % 361 - 180) + 0.20f;
    // Days stop at 28, so every month accepts them; the clock reads hours.minutes, so 0.30 means
    // half past.
    out.push_back(At(1930 + i * 2, 1 + i % 12, 1 + (i * 7) % 28,
                     static_cast<float>(i % 12) + 0.30f, lat, lon, system));
  }
  return out;
}

TEST(Houses, OppositeCuspsWhereTheSystemHasThem) {
  for (int system = 3; system <= 11; ++system) {
    for (const ChartMoment& m : Places(system)) {
      const ComputedChart c = Cast(m);
      ASSERT_TRUE(c.housesCast) << HouseSystemNames[system] << " lat " << m.latitude;
      for (size_t k = 1; k <= 6; ++k) {
        // Each of the two cusps may be off by up to 0.005 from rounding to hundredths, so a true
        // opposition can miss by 0.01; the rest is slack for single precision.
        EXPECT_NEAR(Arc(c.cusps[k + 6], c.cusps[k] + 180.0), 0.0, 0.0101)
            << HouseSystemNames[system] << " cusp " << k << " lat " << m.latitude;
      }
      for (size_t k = 1; k <= 12; ++k) {
        EXPECT_GE(c.cusps[k], 0.0f);
        // 360 itself is allowed because rounding can reach it: 359.996 becomes 360.00.
        EXPECT_LE(c.cusps[k], 360.0f);
      }
    }
  }
}

TEST(Houses, AnglesAreCuspsOneAndTen) {
  for (int system : {3, 4, 7, 8}) {
    for (const ChartMoment& m : Places(system)) {
      const ComputedChart c = Cast(m);
      EXPECT_NEAR(Arc(c.cusps[1], c.ascendant), 0.0, 0.0101) << HouseSystemNames[system];
      EXPECT_NEAR(Arc(c.cusps[10], c.midheaven), 0.0, 0.0101) << HouseSystemNames[system];
    }
  }
}

TEST(Houses, SingleSystemsDeliverHundredthsEqualKeepsDecimals) {
  bool someEqualCuspOffTheGrid = false;
  for (const ChartMoment& m : Places(9)) {
    const ComputedChart equal = Cast(m);
    for (size_t k = 1; k <= 12; ++k) {
      // Arc takes care of the wrap: with cusp 1 at 350, cusp 2 is expected at 380 and a stored 20
      // still gives a difference of 0.
      EXPECT_NEAR(Arc(equal.cusps[k], equal.cusps[1] + 30.0 * static_cast<double>(k - 1)), 0.0,
                  1e-3);
      // One cusp off the hundredths grid is enough, since a single unrounded cusp may land on the
      // grid by chance.
      if (equal.cusps[k] != Round2(equal.cusps[k])) someEqualCuspOffTheGrid = true;
    }
    EXPECT_NEAR(Arc(equal.cusps[1], equal.ascendant), 0.0, 0.0051);
    for (int system = 3; system <= 8; ++system) {
      ChartMoment s = m;
      s.houseSystem = system;
      const ComputedChart c = Cast(s);
      for (size_t k = 1; k <= 12; ++k) EXPECT_EQ(c.cusps[k], Round2(c.cusps[k]));
    }
  }
  EXPECT_TRUE(someEqualCuspOffTheGrid);
}

// System 1 keeps Koch cusps 1, 4, 7 and 10 and zeroes the other eight. System 2 also fills 2, 5, 8
// and 11 with midpoints of neighbouring angles, leaving zeros at 3, 6, 9 and 12.
TEST(Houses, FourAnglesAndOcto) {
  for (const ChartMoment& m : Places(3)) {
    const ComputedChart koch = Cast(m);
    ChartMoment m1 = m, m2 = m;
    m1.houseSystem = 1;
    m2.houseSystem = 2;
    const ComputedChart angles = Cast(m1);
    const ComputedChart octo = Cast(m2);
    int zerosAngles = 0, zerosOcto = 0;
    for (size_t k = 1; k <= 12; ++k) {
      zerosAngles += angles.cusps[k] == 0.0f;
      zerosOcto += octo.cusps[k] == 0.0f;
    }
    // (The spread has no Koch angle that rounds to 0 itself.)
    EXPECT_EQ(zerosAngles, 8);
    EXPECT_EQ(zerosOcto, 4);
    for (size_t k : {1, 4, 7, 10}) {
      EXPECT_EQ(angles.cusps[k], koch.cusps[k]);
      EXPECT_EQ(octo.cusps[k], koch.cusps[k]);
    }
    EXPECT_EQ(octo.cusps[2], Mid(koch.cusps[1], koch.cusps[4]));
    EXPECT_EQ(octo.cusps[5], Mid(koch.cusps[4], koch.cusps[7]));
    EXPECT_EQ(octo.cusps[8], Mid(koch.cusps[7], koch.cusps[10]));
    EXPECT_EQ(octo.cusps[11], Mid(koch.cusps[10], koch.cusps[1]));
  }
}

TEST(Houses, BlendsHalveTheWeightOfWhatCameBefore) {
  for (const ChartMoment& m : Places(10)) {
    // Indexed directly by system number, hence 12 slots although just 3 to 8 are filled.
    std::array<ComputedChart, 12> single;
    for (int system = 3; system <= 8; ++system) {
      ChartMoment s = m;
      s.houseSystem = system;
      single[static_cast<size_t>(system)] = Cast(s);
    }
    const ComputedChart two = Cast(m);
    ChartMoment m11 = m;
    m11.houseSystem = 11;
    const ComputedChart six = Cast(m11);
    for (size_t k = 1; k <= 12; ++k) {
      EXPECT_EQ(two.cusps[k], BlendMid(single[3].cusps[k], single[4].cusps[k])) << k;
      float blend = single[3].cusps[k];
      // The fold order matters. With each step halving what came before, systems 3 and 4 end at
      // 1/32 each, then 5 to 8 at 1/16, 1/8, 1/4 and 1/2.
      for (size_t system = 4; system <= 8; ++system) blend = BlendMid(blend, single[system].cusps[k]);
      EXPECT_EQ(six.cusps[k], blend) << k;
    }
  }
}

TEST(Houses, SystemZeroAndUnknownSystemsLeaveCuspsAlone) {
  for (int system : {0, 12, -1, 99}) {
    ComputedChart c;
    // Values from 500 up cannot be cusps, and each slot gets its own, so a write, a shift or a
    // swap would show.
    for (size_t k = 0; k < 15; ++k) c.cusps[k] = 500.0f + static_cast<float>(k);
    ComputeChart(At(1999, 9, 9, 9.09f, 45, -9, system), c);
    // The message prints the bare number because -1 or 99 would index outside HouseSystemNames.
    for (size_t k = 0; k < 15; ++k) EXPECT_EQ(c.cusps[k], 500.0f + k) << system;
    // System 0 counts as a successful cast with nothing to do; an unknown number reports failure.
    EXPECT_EQ(c.housesCast, system == 0) << system;
  }
}

// Covers all 15 slots of both arrays, including those that hold no point or cusp, plus the two
// angles.
bool AllFinite(const ComputedChart& c) {
  for (size_t k = 0; k < 15; ++k) {
    if (!std::isfinite(c.pointLongitudes[k]) || !std::isfinite(c.cusps[k])) return false;
  }
  return std::isfinite(c.ascendant) && std::isfinite(c.midheaven);
}

TEST(Houses, BeyondThePolarCirclesKochAndPlacidusCannotAlwaysBeCast) {
  // At 67 degrees north, through one day: some hours cannot be cast, and
  // then the cusps stay as they were; no NaN anywhere.
  for (int system : {1, 2, 3, 4, 10, 11}) {
    int failed = 0, cast = 0;
    for (int hour = 0; hour < 24; ++hour) {
      ComputedChart c;
      for (size_t k = 0; k < 15; ++k) c.cusps[k] = 7.0f;
      // The 24 hours become a 12-hour clock with noon as 0 PM: hour 13 is passed as 1 with PM.
      ChartMoment m = At(2001, 12, 21, static_cast<float>(hour % 12), 67.00f, -20.00f, system);
      m.amPm = hour >= 12 ? "PM" : "AM";
      ComputeChart(m, c);
      ASSERT_TRUE(AllFinite(c)) << HouseSystemNames[system] << " hour " << hour;
      // The angles must be available even in the hours when the houses fail.
      EXPECT_TRUE(c.anglesCast);
      if (c.housesCast) {
        ++cast;
      } else {
        ++failed;
        for (size_t k = 0; k < 15; ++k) EXPECT_EQ(c.cusps[k], 7.0f);
      }
    }
    EXPECT_GT(failed, 0) << HouseSystemNames[system];
    // Both counts must be positive; otherwise the chosen day and latitude would exercise just one
    // of the two outcomes.
    EXPECT_GT(cast, 0) << HouseSystemNames[system];
  }
  // The systems without a semi-arc or an ascensional difference are cast.
  for (int system : {5, 6, 7, 8, 9}) {
    for (int hour = 0; hour < 12; ++hour) {
      const ComputedChart c = Cast(At(2001, 12, 21, static_cast<float>(hour), 70.00f, -20, system));
      EXPECT_TRUE(c.housesCast) << HouseSystemNames[system];
      EXPECT_TRUE(AllFinite(c));
    }
  }
}

TEST(Houses, AtThePolesNoSystemIsCast) {
  // Latitudes past 90 degrees must behave like the pole itself.
  for (float lat : {90.0f, -90.0f, 90.30f, -95.0f}) {
    for (int system = 1; system <= 11; ++system) {
      ComputedChart c;
      ComputeChart(At(1988, 6, 21, 6.00f, lat, 0, system), c);
      EXPECT_FALSE(c.housesCast) << lat << " " << HouseSystemNames[system];
      EXPECT_FALSE(c.anglesCast);
      EXPECT_TRUE(AllFinite(c));
      for (size_t k = 0; k < 15; ++k) EXPECT_EQ(c.cusps[k], 0.0f);
      // The planets do not depend on the place.
      EXPECT_GT(c.pointLongitudes[1], 0.0f);
    }
  }
  // Just short of the pole the systems that are defined there are cast.
  for (int system : {5, 6, 7, 8, 9}) {
    // 89.59 is degrees.minutes, one arc minute short of the pole.
    const ComputedChart c = Cast(At(1988, 6, 21, 6.00f, 89.59f, 0, system));
    EXPECT_TRUE(c.housesCast) << HouseSystemNames[system];
    EXPECT_TRUE(AllFinite(c));
  }
}

TEST(Houses, EveryLatitudeEveryHourIsFinite) {
  // Steps of 4 from -89 end at 87, giving 45 latitudes on both sides of the equator.
  for (int lat = -89; lat <= 89; lat += 4) {
    for (int hour = 0; hour < 12; ++hour) {
      for (int system = 1; system <= 11; ++system) {
        const ComputedChart c =
            Cast(At(2010, 3, 20, static_cast<float>(hour) + 0.45f, static_cast<float>(lat), 30, system));
        ASSERT_TRUE(AllFinite(c)) << lat << " " << hour << " " << HouseSystemNames[system];
        // A failed cast is acceptable here, as some systems cannot be cast at polar latitudes; the
        // range is checked just for charts that report success.
        if (c.housesCast) {
          for (size_t k = 1; k <= 12; ++k) {
            EXPECT_GE(c.cusps[k], 0.0f);
            EXPECT_LE(c.cusps[k], 360.0f);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace hs
