// House cusps and angles: the Midheaven and Ascendant, and the cusps of the
// eleven house systems.
#include <cmath>
#include <initializer_list>

#include "internal/calc.h"
#include "internal/trig.h"

namespace hs::astro {

namespace {

using Work = std::array<f32, 13>;    // HouseWork / BlendTable, index 1..12
using Cusps = std::array<float, 15>;

// The place and moment as the house formulas use them (all singles).
struct Sky {
  f32 ramc;      // radians
  f32 ramcDeg;   // degrees
  f32 e;         // obliquity, radians
  f32 sinE, cosE, tanE;
  f32 lat;       // radians
  f32 tanP, cosP;
  f32 MC, Asc;   // degrees
};

double Deg(float radians) { return radians * static_cast<double>(RadToDeg); }
double Rad(double degrees) { return degrees * static_cast<double>(DegToRad); }

void Store(const Work& hw, Cusps& cusps) {
  for (size_t k = 1; k <= 12; ++k) cusps[k] = Round2(hw[k]);
}

bool Koch(const Sky& s, Work& hw) {
  const f32 x = Sin(s.ramc) * s.tanP * s.tanE;
  if (std::fabs(x) > 1) return false;  // no solution at this place and moment
  const f32 D = Deg(ArcSin(x));
  std::array<double, 12> A, sinA, cosA;
  std::array<int, 12> side;
  for (int k = 1; k <= 12; ++k) {
    const f32 H = Mod360(f32(30 * k + 60));
    f32 f;
    if (H < 180) {
      f = H / 90 - 1;
      side[static_cast<size_t>(k - 1)] = 1;
    } else {
      f = H / 90 - 3;
      side[static_cast<size_t>(k - 1)] = -1;
    }
    A[static_cast<size_t>(k - 1)] = Rad(Mod360(f32(s.ramcDeg + H + f * D)));
  }
  SinCosBatch(A, sinA, cosA);
  for (size_t k = 1; k <= 12; ++k) {
    hw[k] = Deg(Quadrant(f32(sinA[k - 1]), f32(cosA[k - 1] * s.cosE - side[k - 1] * s.tanP * s.sinE)));
  }
  return true;
}

bool Placidus(const Sky& s, Work& hw) {
  struct Step {
    int cusp;
    double r0;   // degrees added to RAMC to start
    double q;    // divisor of the semi-arc
    bool above;  // above the horizon
  };
  static constexpr Step kSteps[4] = {
      {11, 30, 3, true}, {12, 60, 1.5, true}, {2, 120, 1.5, false}, {3, 150, 3, false}};
  hw[1] = s.Asc;
  hw[4] = Mod360(f32(s.MC + 180));
  // The four cusps step by step together (they are independent).
  std::array<f32, 4> R;
  for (size_t c = 0; c < 4; ++c) R[c] = s.ramc + Rad(kSteps[c].r0);
  std::array<double, 4> x, sinR, cosR;
  for (int it = 0; it < 10; ++it) {
    for (size_t c = 0; c < 4; ++c) x[c] = R[c];
    SinCosBatch(x, sinR, cosR);
    for (size_t c = 0; c < 4; ++c) {
      const Step& st = kSteps[c];
      const int g = st.above ? -1 : 1;
      const f32 v = g * sinR[c] * s.tanE * s.tanP;
      if (std::fabs(v) > 1) return false;  // the semi-arc does not exist here
      const f32 a = ArcCos(v);
      R[c] = st.above ? s.ramc + a / st.q : s.ramc + kPi - a / st.q;
    }
  }
  for (size_t c = 0; c < 4; ++c) x[c] = R[c];
  SinCosBatch(x, sinR, cosR);
  for (size_t c = 0; c < 4; ++c) {
    hw[static_cast<size_t>(kSteps[c].cusp)] = Deg(Quadrant(f32(sinR[c]), f32(cosR[c] * s.cosE)));
  }
  hw[5] = Mod360(f32(hw[11] + 180));
  hw[6] = Mod360(f32(hw[12] + 180));
  for (size_t k = 7; k <= 12; ++k) hw[k] = Mod360(f32(hw[k - 6] + 180));
  return true;
}

void Regiomontanus(const Sky& s, Work& hw) {
  for (int k = 1; k <= 12; ++k) {
    const f32 H = 30 * k + 60;  // degrees, not reduced
    const SinCosPair r = SinCos(s.ramc + Rad(H));
    hw[static_cast<size_t>(k)] =
        Deg(Quadrant(f32(r.sin), f32(r.cos * s.cosE - Sin(Rad(H)) * s.tanP * s.sinE)));
  }
}

void Campanus(const Sky& s, Work& hw) {
  for (int k = 1; k <= 12; ++k) {
    const f32 H = 30 * k + 60.000001;
    const SinCosPair h = SinCos(Rad(H));
    const f32 R = Quadrant(f32(h.sin * s.cosP), f32(h.cos));
    const SinCosPair r = SinCos(s.ramc + R);
    hw[static_cast<size_t>(k)] =
        Deg(Quadrant(f32(r.sin), f32(r.cos * s.cosE - Sin(R) * s.tanP * s.sinE)));
  }
}

void Porphyry(const Sky& s, Work& hw) {
  f32 A1 = s.Asc - s.MC;
  if (A1 < 0) A1 = A1 + 360;
  hw[5] = Mod360(f32(s.MC + 180 + A1 / 3));
  hw[6] = Mod360(f32(s.MC + 180 + 2 * A1 / 3));
  const f32 IC = Mod360(f32(s.MC + 180));
  f32 A2 = IC - s.Asc;
  if (A2 < 0) A2 = A2 + 360;
  hw[1] = s.Asc;
  for (size_t j = 1; j <= 3; ++j) hw[1 + j] = Mod360(f32(s.Asc + static_cast<double>(j) * A2 / 3));
  for (size_t k = 1; k <= 6; ++k) hw[k + 6] = Mod360(f32(hw[k] + 180));
}

void Topocentric(const Sky& s, Work& hw) {
  const f32 p1 = std::atan(s.tanP / 3);
  const f32 p2 = std::atan(2 * s.tanP / 3);
  struct Step {
    int cusp;
    double r0;  // degrees added to RAMC
    f32 pole;
  };
  const Step steps[5] = {{11, 30, p1}, {12, 60, p2}, {1, 90, s.lat}, {2, 120, p2}, {3, 150, p1}};
  for (const Step& st : steps) {
    const f32 R = ModTwoPi(f32(s.ramc + Rad(st.r0)));
    const SinCosPair r = SinCos(R);
    const f32 cosR = r.cos;
    const f32 tanPole = std::tan(st.pole);
    // tan B = tan P / cos R; where cos R is exactly 0, B is a right angle.
    const f32 B = cosR != 0 ? std::atan(tanPole / cosR)
                            : (tanPole == 0 ? 0.0 : std::copysign(kPi / 2.0, double(tanPole)));
    hw[static_cast<size_t>(st.cusp)] =
        Deg(Quadrant(f32(r.sin * Cos(B)), f32(cosR * Cos(B + s.e))));
  }
  hw[4] = Mod360(f32(s.MC + 180));
  hw[5] = Mod360(f32(hw[11] + 180));
  hw[6] = Mod360(f32(hw[12] + 180));
  for (size_t k = 1; k <= 6; ++k) hw[k + 6] = Mod360(f32(hw[k] + 180));
}

void Equal(const Sky& s, Cusps& cusps) {
  const f32 S = Mod360(f32(s.Asc - 30));
  for (size_t k = 1; k <= 12; ++k) cusps[k] = Mod360(f32(30.0 * static_cast<double>(k) + S));
}

// One single system (3..8) into cusps, rounded; false when it cannot be cast.
bool Single(const Sky& s, int system, Cusps& cusps) {
  Work hw{};
  switch (system) {
    case 3:
      if (!Koch(s, hw)) return false;
      break;
    case 4:
      if (!Placidus(s, hw)) return false;
      break;
    case 5:
      Regiomontanus(s, hw);
      break;
    case 6:
      Campanus(s, hw);
      break;
    case 7:
      Porphyry(s, hw);
      break;
    case 8:
      Topocentric(s, hw);
      break;
    default:
      return false;
  }
  Store(hw, cusps);
  return true;
}

// Koch first, then each further system blended in along the shorter arc.
bool Blend(const Sky& s, std::initializer_list<int> further, Cusps& cusps) {
  if (!Single(s, 3, cusps)) return false;
  Work blend{};
  for (size_t k = 1; k <= 12; ++k) blend[k] = cusps[k];
  for (int system : further) {
    if (!Single(s, system, cusps)) return false;
    for (size_t k = 1; k <= 12; ++k) blend[k] = BlendMid(blend[k], cusps[k]);
  }
  for (size_t k = 1; k <= 12; ++k) cusps[k] = blend[k].value();
  return true;
}

Sky MakeSky(const TimeBase& tb, const Angles& angles) {
  Sky s;
  s.ramc = tb.RAMC;
  s.ramcDeg = Deg(tb.RAMC);
  s.e = tb.Obliquity;
  const SinCosPair e = SinCos(tb.Obliquity);
  s.sinE = e.sin;
  s.cosE = e.cos;
  s.tanE = std::tan(tb.Obliquity);
  s.lat = tb.Lat;
  s.tanP = std::tan(tb.Lat);
  s.cosP = Cos(tb.Lat);
  s.MC = angles.MC;
  s.Asc = angles.Asc;
  return s;
}

}  // namespace

bool AtPole(const TimeBase& tb) noexcept { return std::fabs(tb.Lat) >= f32(90.0 * DegToRad); }

Angles ComputeAngles(const TimeBase& tb) noexcept {
  const SinCosPair ramc = SinCos(tb.RAMC);
  const SinCosPair e = SinCos(tb.Obliquity);
  const f32 sinR = ramc.sin;
  const f32 cosR = ramc.cos;
  const f32 cosE = e.cos;
  const f32 sinE = e.sin;
  const f32 tanP = std::tan(tb.Lat);
  Angles a;
  a.MC = Deg(Quadrant(sinR, f32(cosR * cosE)));
  a.Asc = Deg(Quadrant(cosR, f32(-(sinR * cosE + tanP * sinE))));
  return a;
}

bool ComputeHouses(const TimeBase& tb, const Angles& angles, int houseSystem,
                   Cusps& cusps) noexcept {
  if (AtPole(tb)) return false;  // no system is defined at the poles
  const Sky s = MakeSky(tb, angles);
  Cusps work = cusps;  // the caller's cusps stay as they were on failure
  switch (houseSystem) {
    case 1:  // "4 Angles": the Koch angles only
      if (!Single(s, 3, work)) return false;
      for (size_t k : {2, 3, 5, 6, 8, 9, 11, 12}) work[k] = 0;
      break;
    case 2: {  // "Octo": the Koch angles and the quadrant midpoints
      if (!Single(s, 3, work)) return false;
      const Cusps c = work;
      work[2] = Mid(c[1], c[4]);
      work[5] = Mid(c[4], c[7]);
      work[8] = Mid(c[7], c[10]);
      work[11] = Mid(c[10], c[1]);
      for (size_t k : {3, 6, 9, 12}) work[k] = 0;
      break;
    }
    case 3: case 4: case 5: case 6: case 7: case 8:
      if (!Single(s, houseSystem, work)) return false;
      break;
    case 9:
      Equal(s, work);
      break;
    case 10:
      if (!Blend(s, {4}, work)) return false;
      break;
    case 11:
      if (!Blend(s, {4, 5, 6, 7, 8}, work)) return false;
      break;
    default:
      return false;  // not a house system
  }
  cusps = work;
  return true;
}

}  // namespace hs::astro
