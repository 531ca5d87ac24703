// The numeric model of the planet step: the Sun and Mercury to Pluto worked
// out a second time, step by step as the formulas read (the rotation done
// through ToPolar and ToRect, every named quantity stored as a single, each
// expression evaluated in double), against ComputeChart. The two take
// different roads through the rotation, so a longitude may now and then land
// on the other side of a hundredth; an extra rounding to single anywhere on
// the way (a polynomial stored before its conversion to radians, say) shows
// as many more such flips and as differences of several hundredths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro.h"
#include "internal/calc.h"
#include "moments.h"

namespace hs {
namespace {

using astro::f32;

struct Motion {
  f32 X, Y, Z, VX, VY;
};

// One body of the element table from the cursor's place, in the order the
// numbers are stored.
Motion Heliocentric(astro::ElementCursor& table, int body, f32 T) {
  auto poly = [&]() {
    const f32 c0 = table.Next();
    const f32 c1 = table.Next();
    const f32 c2 = table.Next();
    return c0 + c1 * T + c2 * T * T;
  };
  const f32 M = ModTwoPi(f32(poly() * DegToRad));
  const f32 e = poly();
  const f32 a = table.Next();
  const f32 w = poly() * DegToRad;
  const f32 N = poly() * DegToRad;
  const f32 i = poly() * DegToRad;
  f32 E = M;
  for (int step = 0; step < 5; ++step) E = M + e * std::sin(double(E));
  const f32 n = 0.01720209f / ((1 - e * std::cos(double(E))) * std::pow(double(a), 1.5));
  // In the orbital plane: turn by w, tilt by i, turn by N.
  auto rotate = [&](f32 x, f32 y, f32& X, f32& Y, f32& Z) {
    const Polar p = ToPolar(x, y);
    const Rect turned = ToRect(p.r, f32(p.angle + w).value());
    Z = turned.y * std::sin(double(i));
    const f32 yTilted = turned.y * std::cos(double(i));
    const Polar q = ToPolar(turned.x, yTilted.value());
    const Rect out = ToRect(q.r, f32(q.angle + N).value());
    X = out.x;
    Y = out.y;
  };
  Motion m;
  f32 unusedZ;
  rotate(f32(-a * n * std::sin(double(E))).value(),
         f32(a * n * std::sqrt(1 - e * e) * std::cos(double(E))).value(), m.VX, m.VY, unusedZ);
  rotate(f32(a * (std::cos(double(E)) - e)).value(),
         f32(a * std::sqrt(1 - e * e) * std::sin(double(E))).value(), m.X, m.Y, m.Z);
  f32* const target[3] = {&m.Y, &m.X, &m.Z};
  for (int block = 0; block < 3; ++block) {
    const int terms = astro::kCorrectionTerms[static_cast<size_t>(body)][static_cast<size_t>(block)];
    if (terms == 0) continue;
    f32 sum = poly();
    for (int t = 0; t < terms; ++t) {
      const f32 A = table.Next();
      const f32 B = table.Next();
      const f32 K = table.Next();
      sum = sum + A * std::cos((B * T + K) * DegToRad);
    }
    *target[block] = *target[block] + sum;
  }
  return m;
}

// Points 1 and 3..10, rounded, and the retrograde text.
struct Planets {
  float lon[11] = {};
  std::string flags = "R";
};

Planets ByTheFormulas(const astro::TimeBase& tb) {
  astro::ElementCursor table;
  Planets out;
  Motion earth{};
  for (int body = 0; body < astro::kBodyCount; ++body) {
    Motion m = Heliocentric(table, body, tb.T);
    if (body == 0) {
      earth = m;
    } else {
      m.X = m.X - earth.X, m.Y = m.Y - earth.Y, m.Z = m.Z - earth.Z;
      m.VX = m.VX - earth.VX, m.VY = m.VY - earth.VY;
    }
    const f32 s = (m.X * m.VY - m.Y * m.VX) / (m.X * m.X + m.Y * m.Y);
    const f32 q = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z) * 0.0057683f * RadToDeg * s;
    f32 lambda = double(RadToDeg) * ToPolar(m.X.value(), m.Y.value()).angle + tb.Nutation - q;
    if (body == 0) lambda = lambda + 180;
    out.lon[body == 0 ? 1 : body + 2] = Round2(Mod360(lambda.value()));
    out.flags += body != 0 && s < 0 ? 'R' : ' ';
  }
  EXPECT_EQ(table.Position(), astro::kElementCount);
  return out;
}

TEST(NumericModel, PlanetsAsTheFormulasRead) {
  const char* const codes[11] = {"", "SU", "", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL"};
  int worstHundredths[11] = {};
  int flips = 0, compared = 0, flagDifferences = 0;
  for (int i = 0; i < 4000; ++i) {
    ChartMoment m = test::SpreadMoment(i);
    const Planets ref = ByTheFormulas(astro::ConvertTime(m));
    ComputedChart c;
    ComputeChart(m, c);
    for (size_t k : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
      const int hundredths = static_cast<int>(
          std::lround(std::fabs(std::remainder(c.pointLongitudes[k] - ref.lon[k], 360.0)) * 100));
      worstHundredths[k] = std::max(worstHundredths[k], hundredths);
      flips += hundredths != 0;
      ++compared;
      EXPECT_LE(hundredths, 1) << codes[k] << " " << m.year << "-" << m.month << "-" << m.day
                               << " " << m.clockTime << " " << m.amPm;
    }
    flagDifferences += c.retroFlags != ref.flags;
  }
  std::printf("Longitudes a hundredth apart: %d of %d; worst in hundredths:", flips, compared);
  for (size_t k : {1, 3, 4, 5, 6, 7, 8, 9, 10}) std::printf(" %s %d", codes[k], worstHundredths[k]);
  std::printf("\n");
  // Different roads through the rotation change the last bit now and then,
  // and that flips a hundredth about once in a thousand longitudes.
  EXPECT_LE(flips, compared / 200);
  EXPECT_EQ(flagDifferences, 0);
}

}  // namespace
}  // namespace hs
