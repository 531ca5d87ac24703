// Planet positions: the Sun and Mercury to Pluto from mean orbital elements
// (with correction series for Jupiter to Pluto), and the Moon from its own
// short series.
#include <algorithm>
#include <cmath>

#include "internal/calc.h"
#include "internal/trig.h"

namespace hs::astro {

// Read in order at every call. Per body: M (3), e (3), a (1), w (3), N (3),
// i (3); angles in degrees, polynomials in T. Jupiter to Pluto are followed
// by their correction blocks: a base triple c0, c1, c2 (AU) and then terms
// A (AU), B (degrees per century), K (degrees); block 1 is added to Y,
// block 2 to X, block 3 to Z.
const std::array<float, kElementCount> kElementTable = {
    // Earth
    358.4758f, 35999.0498f, -0.0002f, 0.01675f, -0.00004f, 0.0f, 1.0f,
    101.2208f, 1.7192f, 0.0005f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
    // Mercury
    102.2794f, 149472.5151f, 0.0f, 0.20561f, 0.00002f, 0.0f, 0.387098f,
    28.7538f, 0.3703f, 0.0001f, 47.1459f, 1.185f, 0.0002f, 7.0029f, 0.0019f, -0.00002f,
    // Venus
    212.6032f, 58517.8039f, 0.0013f, 0.00682f, -0.00005f, 0.0f, 0.7233f,
    54.3842f, 0.5082f, -0.0014f, 75.7796f, 0.8999f, 0.0004f, 3.3936f, 0.001f, 0.0f,
    // Mars
    319.5294f, 19139.8585f, 0.0002f, 0.09331f, 0.00009f, 0.0f, 1.5237f,
    285.4318f, 1.0698f, 0.0001f, 48.7864f, 0.77099f, 0.0f, 1.8503f, -0.0007f, 0.0f,
    // Jupiter
    225.4928f, 3033.6879f, 0.0f, 0.04838f, -0.00002f, 0.0f, 5.2029f,
    273.393f, 1.3383f, 0.0f, 99.4198f, 1.0583f, 0.0f, 1.3097f, -0.0052f, 0.0f,
    -0.001f, -0.0005f, 0.0045f,
    0.0051f, 581.7f, -9.7f, -0.0005f, 2510.7f, -12.5f, -0.0026f, 1313.7f, -61.4f,
    0.0013f, 2370.79f, -24.6f, -0.0013f, 3599.3f, 37.7f, -0.001f, 2574.7f, 31.4f,
    -0.00096f, 6708.2f, -114.5f, -0.0006f, 5499.4f, -74.97f, -0.0013f, 1419.0f, 54.2f,
    0.0006f, 6339.3f, -109.0f, 0.0007f, 4824.5f, -50.9f,
    0.002f, -0.0134f, 0.0127f,
    -0.0023f, 676.2f, 0.9f, 0.00045f, 2361.4f, 174.9f, 0.0015f, 1427.5f, -188.8f,
    0.0006f, 2110.1f, 153.6f, 0.0014f, 3606.8f, -57.7f, -0.0017f, 2540.2f, 121.7f,
    -0.00099f, 6704.8f, -22.3f, -0.0006f, 5480.2f, 24.5f, 0.00096f, 1651.3f, -118.3f,
    0.0006f, 6310.8f, -4.8f, 0.0007f, 4826.6f, 36.2f,
    // Saturn
    174.2153f, 1223.50796f, 0.0f, 0.05423f, -0.0002f, 0.0f, 9.5525f,
    338.9117f, -0.3167f, 0.0f, 112.8261f, 0.8259f, 0.0f, 2.4908f, -0.0047f, 0.0f,
    -0.0009f, 0.0037f, 0.0f,
    0.0134f, 1238.9f, -16.4f, -0.00426f, 3040.9f, -25.2f, 0.0064f, 1835.3f, 36.1f,
    -0.0153f, 610.8f, -44.2f, -0.0015f, 2480.5f, -69.4f,
    -0.0014f, 0.0026f, 0.0f,
    0.0111f, 1242.2f, 78.3f, -0.0045f, 3034.96f, 62.8f, -0.0066f, 1829.2f, -51.5f,
    -0.0078f, 640.6f, 24.2f, -0.0016f, 2363.4f, -141.4f,
    0.0006f, -0.0002f, 0.0f,
    -0.0005f, 1251.1f, 43.7f, 0.0005f, 622.8f, 13.7f, 0.0003f, 1824.7f, -71.1f,
    0.0001f, 2997.1f, 78.2f,
    // Uranus
    74.1757f, 427.2742f, 0.0f, 0.04682f, 0.00042f, 0.0f, 19.2215f,
    95.6863f, 2.0508f, 0.0f, 73.5222f, 0.5242f, 0.0f, 0.7726f, 0.0001f, 0.0f,
    -0.0021f, -0.0159f, 0.0f,
    0.0299f, 422.3f, -17.7f, -0.0049f, 3035.1f, -31.3f, -0.0038f, 945.3f, 60.1f,
    -0.0023f, 1227.0f, -4.99f,
    0.0134f, -0.02186f, 0.0f,
    0.0317f, 404.3f, 81.9f, -0.00495f, 3037.9f, 57.3f, 0.004f, 993.5f, -54.4f,
    -0.0018f, 1249.4f, 79.2f,
    -0.0003f, 0.0005f, 0.0f,
    0.0005f, 352.5f, -54.99f, 0.0001f, 3027.5f, 54.2f, -0.0001f, 1150.3f, -88.0f,
    // Neptune
    30.13294f, 240.45516f, 0.0f, 0.00913f, -0.00127f, 0.0f, 30.11375f,
    284.1683f, -21.6329f, 0.0f, 130.68415f, 1.1005f, 0.0f, 1.7794f, -0.0098f, 0.0f,
    0.1832f, -0.6718f, 0.2726f,
    -0.1923f, 175.7f, 31.8f, 0.0122f, 542.1f, 189.6f, 0.0027f, 1219.4f, 178.1f,
    -0.00496f, 3035.6f, -31.3f,
    -0.1122f, 0.166f, -0.0544f,
    -0.00496f, 3035.3f, 58.7f, 0.0961f, 177.1f, -68.8f, -0.0073f, 630.9f, 51.0f,
    -0.0025f, 1236.6f, 78.0f,
    0.00196f, -0.0119f, 0.0111f,
    0.0001f, 3049.3f, 44.2f, -0.0002f, 893.9f, 48.5f, 0.00007f, 1416.5f, -25.2f,
    // Pluto
    229.781f, 145.1781f, 0.0f, 0.24797f, 0.002898f, 0.0f, 39.539f,
    113.5366f, 0.2086f, 0.0f, 108.944f, 1.3739f, 0.0f, 17.1514f, -0.0161f, 0.0f,
    -0.0426f, 0.073f, -0.029f,
    0.0371f, 372.0f, -331.3f, -0.0049f, 3049.6f, -39.2f, -0.0108f, 566.2f, 318.3f,
    0.0003f, 1746.5f, -238.3f,
    -0.0603f, 0.5002f, -0.6126f,
    0.049f, 273.97f, 89.97f, -0.0049f, 3030.6f, 61.3f, 0.0027f, 1075.3f, -28.1f,
    -0.0007f, 1402.3f, 20.3f,
    0.0145f, -0.0928f, 0.1195f,
    0.0117f, 302.6f, -77.3f, 0.00198f, 528.1f, 48.6f, -0.0002f, 1000.4f, -46.1f,
};

namespace {

constexpr f32 kGauss = 0.01720209f;      // radians per day at 1 AU
constexpr f32 kLightTime = 0.0057683f;   // days per AU
constexpr int kKeplerSteps = 5;
// Keeps sqrt(1 - e*e) real for dates far outside the design range, where
// Pluto's eccentricity polynomial passes 1 (after the year 27000) and
// Neptune's passes -1 (after the year 81000).
constexpr double kMaxEccentricity = 0.99;

// Correction terms of all bodies together, in table order.
constexpr int CorrectionTermCount() {
  int n = 0;
  for (const auto& body : kCorrectionTerms) {
    for (int terms : body) n += terms;
  }
  return n;
}
constexpr int kTermCount = CorrectionTermCount();

// Where each body's 16 numbers begin in the element table.
constexpr std::array<int, kBodyCount> BodyStarts() {
  std::array<int, kBodyCount> starts{};
  int n = 0;
  for (int b = 0; b < kBodyCount; ++b) {
    starts[static_cast<size_t>(b)] = n;
    n += kNumbersPerBody;
    for (int terms : kCorrectionTerms[static_cast<size_t>(b)]) {
      if (terms > 0) n += 3 + 3 * terms;
    }
  }
  return n == kElementCount ? starts : std::array<int, kBodyCount>{};
}
constexpr int kSemiMajorAxisOffset = 6;  // M (3) and e (3) come before a

// a^1.5 of each body; a is a constant of the table, so the power is taken
// once a run (by the same library call, so the same value).
const std::array<double, kBodyCount>& SemiMajorAxisPowers() {
  static const std::array<double, kBodyCount> powers = [] {
    constexpr std::array<int, kBodyCount> starts = BodyStarts();
    std::array<double, kBodyCount> out{};
    for (size_t b = 0; b < out.size(); ++b) {
      out[b] = std::pow(double(f32(kElementTable[static_cast<size_t>(starts[b] + kSemiMajorAxisOffset)])),
                        1.5);
    }
    return out;
  }();
  return powers;
}

// c0 + c1 T + c2 T*T, the next three numbers of the table.
double Polynomial(ElementCursor& table, f32 T) noexcept {
  const f32 c0 = table.Next();
  const f32 c1 = table.Next();
  const f32 c2 = table.Next();
  return c0 + c1 * T + c2 * T * T;
}

// The mean elements of every body and the parts of its correction blocks,
// as read from the table in order.
struct Elements {
  std::array<f32, kBodyCount> M, e, a, w, N, i;
  // Per body and block: the base polynomial (AU).
  std::array<std::array<f32, 3>, kBodyCount> base{};
  // Per term, in table order: amplitude A (AU) and argument B T + K (radians).
  std::array<f32, kTermCount> amplitude;
  std::array<double, kTermCount> argument;
};

Elements ReadElements(ElementCursor& table, f32 T) noexcept {
  Elements el;
  int term = 0;
  for (size_t b = 0; b < kBodyCount; ++b) {
    // Each polynomial is one expression with its conversion to radians; only
    // the element itself is stored.
    el.M[b] = ModTwoPi(f32(Polynomial(table, T) * DegToRad));
    el.e[b] = std::clamp(Polynomial(table, T), -kMaxEccentricity, kMaxEccentricity);
    el.a[b] = table.Next();
    el.w[b] = Polynomial(table, T) * DegToRad;
    el.N[b] = Polynomial(table, T) * DegToRad;
    el.i[b] = Polynomial(table, T) * DegToRad;
    for (size_t block = 0; block < 3; ++block) {
      const int count = kCorrectionTerms[b][block];
      if (count == 0) continue;
      el.base[b][block] = Polynomial(table, T);
      for (int t = 0; t < count; ++t, ++term) {
        const f32 A = table.Next();
        const f32 B = table.Next();
        const f32 K = table.Next();
        el.amplitude[static_cast<size_t>(term)] = A;
        el.argument[static_cast<size_t>(term)] = (B * T + K) * DegToRad;
      }
    }
  }
  return el;
}

// Heliocentric ecliptic position (X, Y, Z) and velocity (VX, VY) in AU and
// AU per day.
struct State {
  f32 X, Y, Z, VX, VY;
};

// All bodies step by step together: their sines and cosines are
// independent, so each step takes them as one batch.
std::array<State, kBodyCount> Bodies(ElementCursor& table, f32 T) noexcept {
  const Elements el = ReadElements(table, T);

  // Kepler's equation, five fixed steps from E = M, no convergence test.
  std::array<f32, kBodyCount> E = el.M;
  for (int step = 0; step < kKeplerSteps; ++step) {
    std::array<double, kBodyCount> x, sinE, cosE;
    for (size_t b = 0; b < kBodyCount; ++b) x[b] = E[b];
    SinCosBatch(x, sinE, cosE);
    for (size_t b = 0; b < kBodyCount; ++b) E[b] = el.M[b] + el.e[b] * sinE[b];
  }

  // Sines and cosines of E, w, N and i of every body.
  std::array<double, 4 * kBodyCount> angles;
  for (size_t b = 0; b < kBodyCount; ++b) {
    angles[b] = E[b];
    angles[kBodyCount + b] = el.w[b];
    angles[2 * kBodyCount + b] = el.N[b];
    angles[3 * kBodyCount + b] = el.i[b];
  }
  std::array<double, 4 * kBodyCount> sin, cos;
  SinCosBatch(angles, sin, cos);

  const std::array<double, kBodyCount>& aPow = SemiMajorAxisPowers();
  std::array<State, kBodyCount> states;
  for (size_t b = 0; b < kBodyCount; ++b) {
    const f32 e = el.e[b], a = el.a[b];
    const f32 sinE = sin[b];
    const f32 cosE = cos[b];
    const f32 root = std::sqrt(1 - e * e);
    const f32 n = kGauss / ((1 - e * cosE) * aPow[b]);

    // In the orbital plane, then turned by w, tilted by i and turned by N.
    const f32 vx = -a * n * sinE;
    const f32 vy = a * n * root * cosE;
    const f32 x = a * (cosE - e);
    const f32 y = a * root * sinE;

    const f32 cosw = cos[kBodyCount + b], sinw = sin[kBodyCount + b];
    const f32 cosN = cos[2 * kBodyCount + b], sinN = sin[2 * kBodyCount + b];
    const f32 cosi = cos[3 * kBodyCount + b], sini = sin[3 * kBodyCount + b];

    const f32 x1 = x * cosw - y * sinw;
    const f32 y1 = x * sinw + y * cosw;
    const f32 vx1 = vx * cosw - vy * sinw;
    const f32 vy1 = vx * sinw + vy * cosw;

    State& s = states[b];
    s.X = x1 * cosN - y1 * cosi * sinN;
    s.Y = x1 * sinN + y1 * cosi * cosN;
    s.Z = y1 * sini;
    s.VX = vx1 * cosN - vy1 * cosi * sinN;
    s.VY = vx1 * sinN + vy1 * cosi * cosN;
  }

  // Correction blocks (position only): 1 to Y, 2 to X, 3 to Z, each the base
  // plus the sum of its terms A cos(B T + K) in table order.
  std::array<double, kTermCount> termSin, termCos;
  SinCosBatch(el.argument, termSin, termCos);
  size_t term = 0;
  for (size_t b = 0; b < kBodyCount; ++b) {
    f32* const target[3] = {&states[b].Y, &states[b].X, &states[b].Z};
    for (size_t block = 0; block < 3; ++block) {
      const int count = kCorrectionTerms[b][block];
      if (count == 0) continue;
      f32 sum = el.base[b][block];
      for (int t = 0; t < count; ++t, ++term) sum = sum + el.amplitude[term] * termCos[term];
      *target[block] = *target[block] + sum;
    }
  }
  return states;
}

}  // namespace

void ComputePlanets(const TimeBase& tb, ElementCursor& table, ComputedChart& out) noexcept {
  const f32 T = tb.T;
  const std::array<State, kBodyCount> states = Bodies(table, T);
  // "R", then one character per body: the Sun (always a blank), Mercury .. Pluto.
  char flags[10] = {'R'};
  const State& earth = states[0];
  for (int body = 0; body < kBodyCount; ++body) {
    const State& s = states[static_cast<size_t>(body)];
    f32 X, Y, Z, VX, VY;
    if (body == 0) {
      X = s.X, Y = s.Y, Z = s.Z, VX = s.VX, VY = s.VY;
    } else {
      X = s.X - earth.X, Y = s.Y - earth.Y, Z = s.Z - earth.Z;
      VX = s.VX - earth.VX, VY = s.VY - earth.VY;
    }
    // Speed in longitude (radians per day) and the light-time term (degrees).
    const f32 speed = (X * VY - Y * VX) / (X * X + Y * Y);
    const f32 q = std::sqrt(X * X + Y * Y + Z * Z) * kLightTime * RadToDeg * speed;
    f32 lambda = RadToDeg * f32(Quadrant(Y, X)) + tb.Nutation - q;
    if (body == 0) lambda = lambda + 180;  // the Sun is opposite the Earth
    // Earth gives point 1 (the Sun), Mercury .. Pluto give points 3 .. 10.
    const int point = body == 0 ? 1 : body + 2;
    out.pointLongitudes[static_cast<size_t>(point)] = Round2(Mod360(lambda));
    flags[body + 1] = (body != 0 && speed < 0) ? 'R' : ' ';
  }
  out.retroFlags.assign(flags, sizeof flags);
}

void ComputeMoon(const TimeBase& tb, ComputedChart& out) noexcept {
  const f32 T = tb.T;
  // Arcseconds; the whole-number coefficients are exact.
  const f32 Lm = 973563.0 + 1732564379.0 * T - 4.0 * T * T;    // mean longitude L'
  const f32 Ps = 1012395.0 + 6189.0 * T;                        // Sun's perigee P'
  const f32 Pm = 1203586.0 + 14648523.0 * T - 37.0 * T * T;     // Moon's perigee P
  const f32 D0 = 1262655.0 + 1602961611.0 * T - 5.0 * T * T;    // mean elongation
  // Degrees.
  const f32 l = (Lm - Pm) / 3600;
  const f32 l1 = (Lm - D0 - Ps) / 3600;
  const f32 F = (Lm - 3600 * tb.Node) / 3600;
  const f32 D = D0 / 3600;
  // Arcseconds.
  struct Term {
    f32 coefficient;
    f32 argument;
  };
  const Term terms[14] = {
      {22639.6f, l},          {-4586.4f, l - 2 * D},      {2369.9f, 2 * D},
      {769.0f, 2 * l},        {-669.0f, l1},              {-411.6f, 2 * F},
      {-212.0f, 2 * l - 2 * D}, {-206.0f, l1 - 2 * D + l}, {192.0f, l + 2 * D},
      {-165.0f, l1 - 2 * D},  {148.0f, l - l1},           {-125.0f, D},
      {-110.0f, l + l1},      {-55.0f, 2 * F - 2 * D},
  };
  // The sines of all fourteen arguments in one batch, each as SinDeg gives it.
  std::array<double, 14> radians, sines, cosines;
  for (size_t k = 0; k < radians.size(); ++k) radians[k] = terms[k].argument * DegToRad;
  SinCosBatch(radians, sines, cosines);
  double sum = 0;
  for (size_t k = 0; k < radians.size(); ++k) sum += terms[k].coefficient * f32(sines[k]);
  const f32 S = sum;
  out.pointLongitudes[2] = Round2(Mod360(f32((S + Lm) / 3600)));
}

}  // namespace hs::astro
