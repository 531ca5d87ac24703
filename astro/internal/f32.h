// f32: the numeric model of the calculation.
//
// Every quantity the calculation stores is a single-precision value; every
// expression is evaluated in double and rounded to single only where its
// result is stored. f32 makes that rule a type: it holds a float, reads as
// a double, and any arithmetic that touches it is done in double. Assigning
// an expression to an f32 is the one place where rounding to single happens.
#pragma once

#include <concepts>

namespace hs::astro {

class f32 {
 public:
  constexpr f32() = default;
  // Rounds to single: the "store" of the numeric model.
  constexpr f32(double v) : v_(static_cast<float>(v)) {}  // NOLINT: implicit by design
  constexpr operator double() const { return v_; }        // NOLINT
  constexpr float value() const { return v_; }

 private:
  float v_ = 0.0f;
};

// Arithmetic with an f32 on either side is done in double; the result stays
// double until it is stored.
template <typename T>
concept Arithmetic = std::integral<T> || std::floating_point<T>;

constexpr double operator+(f32 a, f32 b) { return double(a) + double(b); }
constexpr double operator-(f32 a, f32 b) { return double(a) - double(b); }
constexpr double operator*(f32 a, f32 b) { return double(a) * double(b); }
constexpr double operator/(f32 a, f32 b) { return double(a) / double(b); }
constexpr double operator-(f32 a) { return -double(a); }

template <Arithmetic T> constexpr double operator+(f32 a, T b) { return double(a) + double(b); }
template <Arithmetic T> constexpr double operator-(f32 a, T b) { return double(a) - double(b); }
template <Arithmetic T> constexpr double operator*(f32 a, T b) { return double(a) * double(b); }
template <Arithmetic T> constexpr double operator/(f32 a, T b) { return double(a) / double(b); }
template <Arithmetic T> constexpr double operator+(T a, f32 b) { return double(a) + double(b); }
template <Arithmetic T> constexpr double operator-(T a, f32 b) { return double(a) - double(b); }
template <Arithmetic T> constexpr double operator*(T a, f32 b) { return double(a) * double(b); }
template <Arithmetic T> constexpr double operator/(T a, f32 b) { return double(a) / double(b); }

}  // namespace hs::astro
