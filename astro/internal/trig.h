// trig: sine and cosine of the calculation, in double precision.
//
// The calculation takes about 300 sines and cosines a chart. The C library
// gives each in a call of its own with its rounding mode saved and
// restored; these are inline and branch-free, so the compiler can keep them
// in registers and run a batch of independent ones two at a time.
//
// Accuracy: within one unit in the last place of a double for |x| below
// kTrigLimit (argument reduction in three parts of pi/2, then the sine and
// cosine kernels of fdlibm, whose coefficients are used here), the same as
// the C library's to the last bit in most cases and one bit apart in the
// rest. Every quantity the calculation stores is a single, 29 bits coarser,
// so a difference in the last bit of a double changes a stored single about
// once in 500 million uses; the astro table test holds every output bit of
// 120,000 charts to what the C library gave. Beyond kTrigLimit (the Moon's
// arguments reach it near the year 6800) the argument goes to the C
// library.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace hs::astro {

struct SinCosPair {
  double sin = 0;
  double cos = 0;
};

// Below this (2^19 quarter turns) the three-part reduction is as good as a
// double: the quadrant count times either of the first two parts of pi/2
// is exact.
inline constexpr double kTrigLimit = 8.0e5;

namespace trig_detail {

// pi/2 in three parts: the first two of 33 bits each.
inline constexpr double kPio2a = 1.57079632673412561417e+00;
inline constexpr double kPio2b = 6.07710050630396597660e-11;
inline constexpr double kPio2c = 2.02226624879595063154e-21;
inline constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to an integer.
inline constexpr double kRound = 6755399441055744.0;

// Two doubles side by side (one SSE2 register on x86-64; plain pairs
// elsewhere); every operation on them is the scalar operation on each lane.
typedef double Double2 __attribute__((vector_size(16)));
typedef uint64_t Bits2 __attribute__((vector_size(16)));

// A constant in every lane (so a pair reads it from memory in one load).
template <typename D>
constexpr D Splat(double c) {
  if constexpr (std::is_same_v<D, double>) {
    return c;
  } else {
    return D{c, c};
  }
}

// fdlibm's kernels on [-pi/4, pi/4], with the tail y of the reduced
// argument x + y. D is double or Double2.
template <typename D>
inline D KernelSin(D x, D y) {
  constexpr double S1 = -1.66666666666666324348e-01;
  constexpr double S2 = 8.33333333332248946124e-03;
  constexpr double S3 = -1.98412698298579493134e-04;
  constexpr double S4 = 2.75573137070700676789e-06;
  constexpr double S5 = -2.50507602534068634195e-08;
  constexpr double S6 = 1.58969099521155010221e-10;
  const D z = x * x;
  const D v = z * x;
  const D r = Splat<D>(S2) +
              z * (Splat<D>(S3) + z * (Splat<D>(S4) + z * (Splat<D>(S5) + z * Splat<D>(S6))));
  return x - ((z * (Splat<D>(0.5) * y - v * r) - y) - v * Splat<D>(S1));
}

template <typename D>
inline D KernelCos(D x, D y) {
  constexpr double C1 = 4.16666666666666019037e-02;
  constexpr double C2 = -1.38888888888741095749e-03;
  constexpr double C3 = 2.48015872894767294178e-05;
  constexpr double C4 = -2.75573143513906633035e-07;
  constexpr double C5 = 2.08757232129817482790e-09;
  constexpr double C6 = -1.13596475577881948265e-11;
  const D z = x * x;
  const D w = z * z;
  const D r = z * (Splat<D>(C1) + z * (Splat<D>(C2) + z * Splat<D>(C3))) +
              w * w * (Splat<D>(C4) + z * (Splat<D>(C5) + z * Splat<D>(C6)));
  const D hz = Splat<D>(0.5) * z;
  const D one = Splat<D>(1.0) - hz;
  return one + (((Splat<D>(1.0) - one) - hz) + (z * r - x * y));
}

// Sine and cosine of x radians, |x| < kTrigLimit, without a branch. D is
// double with U uint64_t, or Double2 with U Bits2.
template <typename D, typename U>
inline void SinCosNear(D x, D& sin, D& cos) {
  // The nearest count n of quarter turns; its low bits are the low bits of
  // the shifted sum.
  const D shifted = x * Splat<D>(kTwoOverPi) + Splat<D>(kRound);
  const D nd = shifted - Splat<D>(kRound);
  const U q = __builtin_bit_cast(U, shifted);
  // x - n pi/2 as r + rr: the first two products are exact, so is t.
  const D t = x - nd * Splat<D>(kPio2a);
  const D w = nd * Splat<D>(kPio2b);
  const D r1 = t - w;
  const D w2 = nd * Splat<D>(kPio2c) - ((t - r1) - w);
  const D r = r1 - w2;
  const D rr = (r1 - r) - w2;
  const U s = __builtin_bit_cast(U, KernelSin(r, rr));
  const U c = __builtin_bit_cast(U, KernelCos(r, rr));
  // Quarter turns 0..3 give (s, c), (c, -s), (-s, -c), (-c, s).
  const U odd = 0 - (q & 1);  // all ones on an odd quarter
  const U sinBase = (c & odd) | (s & ~odd);
  const U cosBase = (s & odd) | (c & ~odd);
  const U sinSign = (q >> 1) << 63;
  const U cosSign = ((q + 1) >> 1) << 63;
  sin = __builtin_bit_cast(D, sinBase ^ sinSign);
  cos = __builtin_bit_cast(D, cosBase ^ cosSign);
}

}  // namespace trig_detail

inline SinCosPair SinCos(double x) {
  SinCosPair p;
  if (!(std::fabs(x) < kTrigLimit)) return {std::sin(x), std::cos(x)};
  trig_detail::SinCosNear<double, uint64_t>(x, p.sin, p.cos);
  return p;
}

// sin[k], cos[k] of x[k] for every k, two at a time.
template <size_t N>
inline void SinCosBatch(const std::array<double, N>& x, std::array<double, N>& sin,
                        std::array<double, N>& cos) {
  using namespace trig_detail;
  size_t k = 0;
  for (; k + 2 <= N; k += 2) {
    const Double2 v = {x[k], x[k + 1]};
    Double2 s, c;
    SinCosNear<Double2, Bits2>(v, s, c);
    sin[k] = s[0], sin[k + 1] = s[1];
    cos[k] = c[0], cos[k + 1] = c[1];
  }
  if (k < N) SinCosNear<double, uint64_t>(x[k], sin[k], cos[k]);
  for (k = 0; k < N; ++k) {
    if (!(std::fabs(x[k]) < kTrigLimit)) {
      sin[k] = std::sin(x[k]);
      cos[k] = std::cos(x[k]);
    }
  }
}

inline double Sin(double x) { return SinCos(x).sin; }
inline double Cos(double x) { return SinCos(x).cos; }

}  // namespace hs::astro
