// ComputeChart against a modern ephemeris: Swiss Ephemeris with its built-in
// Moshier ephemeris (no data files). See README.md for where the reference
// comes from and why the tolerances are what they are.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro.h"
#include "internal/calc.h"
#include "moments.h"

namespace hs {
namespace {

// Largest differences of the built-in elements against the ephemeris for
// 1900..2050 and latitudes up to 60 degrees, in degrees.
constexpr double kTolerance[12] = {0,    0.02, 0.12, 0.025, 0.035, 0.08,
                                   0.25, 0.15, 0.1,  0.2,   0.18,  0.02};
constexpr double kAngleTolerance = 0.08;  // Ascendant and MC
constexpr double kCuspTolerance = 0.15;   // other cusps
const char* const kPointCodes[12] = {"",   "SU", "MO", "ME", "VE", "MA",
                                     "JU", "SA", "UR", "NE", "PL", "NO"};
constexpr int kSweBody[11] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,
                              SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};

double Arc(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct Sample {
  ChartMoment moment;
  double jdUt = 0;     // the same moment for the reference
  double latDeg = 0;   // north positive
  double lonEast = 0;  // east positive, as the reference takes it
};

// 300 moments spread evenly over 1900..2050, at all hours, with places
// between 60 south and 60 north all round the globe.
std::vector<Sample> Spread() {
  std::vector<Sample> out;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    ChartMoment m;
    const int monthIndex = i * (151 * 12) / n;
    m.year = 1900 + monthIndex / 12;
    m.month = 1 + monthIndex % 12;
    m.day = 1 + (i * 17) % 28;
    m.clockTime = static_cast<float>((i * 5) % 12) + static_cast<float>((i * 23) % 60) / 100;
    m.amPm = (i / 3) % 2 ? "PM" : "AM";
    const int latMinutes = (i * 7919) % (120 * 60 + 1) - 60 * 60;  // -60.00 .. 60.00
    const int lonMinutes = (i * 104729) % (360 * 60) - 180 * 60;
    auto dm = [](int minutes) {
      const int a = std::abs(minutes);
      const float v = static_cast<float>(a / 60) + static_cast<float>(a % 60) / 100;
      return minutes < 0 ? -v : v;
    };
    m.latitude = dm(latMinutes);
    m.longitude = dm(lonMinutes);
    m.zone = std::round(static_cast<float>(lonMinutes) / 60 / 15);
    const astro::TimeBase tb = astro::ConvertTime(m);
    Sample s;
    s.moment = m;
    s.jdUt = DayNumberOf(m.month, m.day, m.year) + static_cast<double>(tb.UT) / 24;
    s.latDeg = DmToDecimal(m.latitude);
    s.lonEast = -static_cast<double>(DmToDecimal(m.longitude));
    out.push_back(s);
  }
  return out;
}

struct Reference {
  double lon[12] = {};    // points 1..11
  double speed[12] = {};  // degrees per day
};

Reference Ephemeris(const Sample& s) {
  Reference r;
  char err[AS_MAXCH];
  double x[6];
  for (int k = 1; k <= 10; ++k) {
    swe_calc_ut(s.jdUt, kSweBody[k], SEFLG_MOSEPH | SEFLG_SPEED, x, err);
    r.lon[k] = x[0];
    r.speed[k] = x[3];
  }
  swe_calc_ut(s.jdUt, SE_MEAN_NODE, SEFLG_MOSEPH, x, err);
  r.lon[11] = x[0];
  return r;
}

TEST(Ephemeris, PointsWithinTheElementsAccuracy) {
  double worst[12] = {};
  std::string worstAt[12];
  int retroCompared = 0;
  for (const Sample& s : Spread()) {
    ComputedChart c;
    ComputeChart(s.moment, c);
    const Reference ref = Ephemeris(s);
    for (size_t k = 1; k <= 11; ++k) {
      const double d = Arc(c.pointLongitudes[k], ref.lon[k]);
      if (d > worst[k]) {
        worst[k] = d;
        worstAt[k] = std::to_string(s.moment.year) + "-" + std::to_string(s.moment.month) + "-" +
                     std::to_string(s.moment.day);
      }
      EXPECT_LE(d, kTolerance[k]) << kPointCodes[k] << " at " << s.moment.year << "-"
                                  << s.moment.month << "-" << s.moment.day << " "
                                  << s.moment.clockTime << " " << s.moment.amPm;
    }
    // Retrograde marks agree wherever the planet is clearly moving.
    for (size_t k = 3; k <= 10; ++k) {
      if (std::fabs(ref.speed[k]) < 0.005) continue;  // near a station
      ++retroCompared;
      EXPECT_EQ(c.retroFlags[k - 1] == 'R', ref.speed[k] < 0)
          << kPointCodes[k] << " at " << s.moment.year << "-" << s.moment.month << "-"
          << s.moment.day << " speed " << ref.speed[k];
    }
  }
  std::printf("Worst difference against the ephemeris, degrees (tolerance):\n");
  for (size_t k = 1; k <= 11; ++k) {
    std::printf("  %s %.4f (%.3f) at %s\n", kPointCodes[k], worst[k], kTolerance[k],
                worstAt[k].c_str());
  }
  std::printf("  retrograde marks compared: %d\n", retroCompared);
}

struct SystemCheck {
  int system;
  int hsys;
};
constexpr SystemCheck kSingles[] = {{3, 'K'}, {4, 'P'}, {5, 'R'}, {6, 'C'},
                                    {7, 'O'}, {8, 'T'}, {9, 'E'}};

TEST(Ephemeris, HouseCuspsWithinTolerance) {
  double worstAngle = 0, worstCusp = 0;
  double worstBySystem[12] = {};
  for (const Sample& s : Spread()) {
    double ref[12][13] = {};
    for (const SystemCheck& sc : kSingles) {
      double ascmc[10];
      swe_houses_ex(s.jdUt, 0, s.latDeg, s.lonEast, sc.hsys, ref[sc.system], ascmc);
    }
    // The reduced layouts and the blends, built from the reference cusps
    // in the same way.
    for (int k = 1; k <= 12; ++k) {
      ref[1][k] = (k - 1) % 3 == 0 ? ref[3][k] : 0;
      const double b10 = BlendMid(static_cast<float>(ref[3][k]), static_cast<float>(ref[4][k]));
      ref[10][k] = b10;
      float b11 = static_cast<float>(ref[3][k]);
      for (int sys = 4; sys <= 8; ++sys) b11 = BlendMid(b11, static_cast<float>(ref[sys][k]));
      ref[11][k] = b11;
      ref[2][k] = 0;
    }
    auto f = [&](int k) { return static_cast<float>(ref[3][k]); };
    ref[2][1] = ref[3][1], ref[2][4] = ref[3][4], ref[2][7] = ref[3][7], ref[2][10] = ref[3][10];
    ref[2][2] = Mid(f(1), f(4)), ref[2][5] = Mid(f(4), f(7));
    ref[2][8] = Mid(f(7), f(10)), ref[2][11] = Mid(f(10), f(1));

    for (int system = 1; system <= 11; ++system) {
      ChartMoment m = s.moment;
      m.houseSystem = system;
      ComputedChart c;
      ComputeChart(m, c);
      ASSERT_TRUE(c.housesCast) << HouseSystemNames[system];
      for (size_t k = 1; k <= 12; ++k) {
        const double d = Arc(c.cusps[k], ref[system][k]);
        const bool angle = k == 1 || k == 4 || k == 7 || k == 10;
        EXPECT_LE(d, angle ? kAngleTolerance : kCuspTolerance)
            << HouseSystemNames[system] << " cusp " << k << " at " << s.moment.year << "-"
            << s.moment.month << "-" << s.moment.day << " lat " << s.latDeg;
        if (angle) {
          worstAngle = std::max(worstAngle, d);
        } else {
          worstCusp = std::max(worstCusp, d);
        }
        worstBySystem[system] = std::max(worstBySystem[system], d);
      }
    }
  }
  std::printf("Worst cusp difference against the ephemeris, degrees:\n");
  std::printf("  angles %.4f (%.2f), other cusps %.4f (%.2f)\n", worstAngle, kAngleTolerance,
              worstCusp, kCuspTolerance);
  for (int system = 1; system <= 11; ++system) {
    std::printf("  %-14s %.4f\n", std::string(HouseSystemNames[system]).c_str(),
                worstBySystem[system]);
  }
}

// The house formulas alone: given our own sidereal time and obliquity, the
// cusps differ from the reference's only by rounding to 0.01 and by single
// precision.
TEST(Ephemeris, HouseFormulasMatchForTheSameSiderealTime) {
  double worst = 0;
  for (const Sample& s : Spread()) {
    const astro::TimeBase tb = astro::ConvertTime(s.moment);
    const double armc = static_cast<double>(tb.RAMC) * RadToDeg;
    const double eps = static_cast<double>(tb.Obliquity) * RadToDeg;
    for (const SystemCheck& sc : kSingles) {
      double ref[13], ascmc[10];
      swe_houses_armc(armc, s.latDeg, eps, sc.hsys, ref, ascmc);
      ChartMoment m = s.moment;
      m.houseSystem = sc.system;
      ComputedChart c;
      ComputeChart(m, c);
      for (size_t k = 1; k <= 12; ++k) {
        const double d = Arc(c.cusps[k], ref[k]);
        worst = std::max(worst, d);
        EXPECT_LE(d, 0.012) << HouseSystemNames[sc.system] << " cusp " << k << " at "
                            << s.moment.year << "-" << s.moment.month << "-" << s.moment.day
                            << " lat " << s.latDeg;
      }
    }
  }
  std::printf("Worst cusp difference for the same sidereal time: %.4f\n", worst);
}

// Placidus takes exactly ten steps towards each intermediate cusp and makes
// no convergence test. Between 62 and 66 degrees of latitude the steps
// shrink slowly, and ten of them stop measurably short of the converged
// cusps of the reference; our cusps are those of ten steps.
TEST(Ephemeris, PlacidusTakesTenStepsNearThePolarCircles) {
  double worstTenSteps = 0, worstConverged = 0;
  for (int i = 0; i < 400; ++i) {
    ChartMoment m = test::SpreadMoment(i);
    // 62.00 .. 65.59 (degrees.minutes)
    const float lat = static_cast<float>(62 + i % 4) + static_cast<float>((i * 23) % 60) / 100;
    m.latitude = i % 3 ? lat : -lat;
    m.houseSystem = 4;
    ComputedChart c;
    ComputeChart(m, c);
    ASSERT_TRUE(c.housesCast) << m.latitude;
    const astro::TimeBase tb = astro::ConvertTime(m);
    const double ramc = tb.RAMC, e = tb.Obliquity, p = tb.Lat;
    const double armc = ramc * RadToDeg, eps = e * RadToDeg;
    double ref[13], ascmc[10];
    swe_houses_armc(armc, static_cast<double>(tb.Lat) * RadToDeg, eps, 'P', ref, ascmc);
    struct Step {
      size_t cusp;
      double r0, q;
      bool above;
    };
    for (const Step& st : {Step{11, 30, 3, true}, Step{12, 60, 1.5, true}, Step{2, 120, 1.5, false},
                           Step{3, 150, 3, false}}) {
      double R = ramc + st.r0 * DegToRad;
      for (int it = 0; it < 10; ++it) {
        const double a = std::acos((st.above ? -1 : 1) * std::sin(R) * std::tan(e) * std::tan(p));
        R = st.above ? ramc + a / st.q : ramc + M_PI - a / st.q;
      }
      const double tenSteps = std::atan2(std::sin(R), std::cos(R) * std::cos(e)) * 180 / M_PI;
      const double d = Arc(c.cusps[st.cusp], tenSteps);
      worstTenSteps = std::max(worstTenSteps, d);
      worstConverged = std::max(worstConverged, Arc(c.cusps[st.cusp], ref[st.cusp]));
      EXPECT_LE(d, 0.012) << "cusp " << st.cusp << " lat " << m.latitude;
    }
  }
  std::printf("Placidus at 62..66 degrees: ten steps %.4f, converged %.4f\n", worstTenSteps,
              worstConverged);
  EXPECT_GT(worstConverged, 0.05);
}

TEST(Ephemeris, DayNumberIsTheGregorianJulianDay) {
  for (int y = 1700; y <= 2200; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) {
        int ry, rm, rd;
        double rh;
        const double jd = swe_julday(y, m, d, 0.0, SE_GREG_CAL);
        swe_revjul(jd, SE_GREG_CAL, &ry, &rm, &rd, &rh);
        if (rd != d || rm != m) continue;  // no such date
        ASSERT_EQ(DayNumberOf(m, d, y), jd) << y << "-" << m << "-" << d;
      }
    }
  }
}

// At the ends of the accepted years the chart lands on the right day: the
// Moon (13 degrees a day) stays near the ephemeris.
TEST(Ephemeris, ChartsAtTheEndsOfTheAcceptedYears) {
  for (int year : {1700, 1750, 1799, 2101, 2150, 2200}) {
    ChartMoment m;
    m.year = year;
    m.month = 6;
    m.day = 15;
    m.clockTime = 6.00f;
    ComputedChart c;
    ComputeChart(m, c);
    const double jd = DayNumberOf(6, 15, year) + 0.25;
    char err[AS_MAXCH];
    double x[6];
    swe_calc_ut(jd, SE_SUN, SEFLG_MOSEPH, x, err);
    EXPECT_LE(Arc(c.pointLongitudes[1], x[0]), 0.05) << year;
    swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH, x, err);
    EXPECT_LE(Arc(c.pointLongitudes[2], x[0]), 0.5) << year;
  }
}

}  // namespace
}  // namespace hs
