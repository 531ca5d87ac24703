// calc: the three steps of ComputeChart, open to the astro tests.
//
// Time conversion gives the quantities every later step works from; the
// house step writes the cusps; the planet step reads the built-in orbital
// element table in order through an ElementCursor.
#pragma once

#include <array>

#include "../astro.h"
#include "f32.h"

namespace hs::astro {

// The quantities of the moment, each a stored single.
struct TimeBase {
  f32 UT;         // hours, may lie outside 0..24
  f32 LonWest;    // degrees, west positive
  f32 Lat;        // radians, north positive
  f32 DayNumber;  // Julian day of 0 h UT of the civil date
  f32 DayCount;   // days since Julian day 2415020.0, with the time of day
  f32 T;          // Julian centuries: DayCount / 36525
  f32 RAMC;       // radians
  f32 Obliquity;  // radians
  f32 Node;       // degrees, mean ascending node of the Moon
  f32 SunMean;    // degrees
  f32 Nutation;   // degrees, added to the Sun and planet longitudes
};

TimeBase ConvertTime(const ChartMoment& moment) noexcept;

// The orbital element table: 9 bodies of 16 numbers, the outer five each
// followed by their correction blocks (a base triple, then term triples).
inline constexpr int kBodyCount = 9;           // Earth, Mercury .. Pluto
inline constexpr int kNumbersPerBody = 16;
inline constexpr int kFirstOuterBody = 4;      // Jupiter, 0-based
// Terms per correction block 1 (added to Y), 2 (to X), 3 (to Z).
inline constexpr std::array<std::array<int, 3>, kBodyCount> kCorrectionTerms = {{
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},  // Earth, Mercury, Venus, Mars
    {11, 11, 0},                                 // Jupiter (no block 3)
    {5, 5, 4},                                   // Saturn
    {4, 4, 3}, {4, 4, 3}, {4, 4, 3},             // Uranus, Neptune, Pluto
}};

constexpr int ElementTableLength() {
  int n = 0;
  for (int b = 0; b < kBodyCount; ++b) {
    n += kNumbersPerBody;
    for (int terms : kCorrectionTerms[static_cast<size_t>(b)]) {
      if (terms > 0) n += 3 + 3 * terms;  // base triple, then the terms
    }
  }
  return n;
}
inline constexpr int kElementCount = 393;
static_assert(ElementTableLength() == kElementCount);

extern const std::array<float, kElementCount> kElementTable;

// Reads the element table strictly in order from its first number.
class ElementCursor {
 public:
  f32 Next() noexcept {
    // The counts above fix the reading order, so pos_ never passes the end;
    // the guard keeps a future miscount from reading outside the table.
    return pos_ < kElementCount ? f32(kElementTable[static_cast<size_t>(pos_++)]) : f32(0.0);
  }
  int Position() const noexcept { return pos_; }

 private:
  int pos_ = 0;
};

// Sun and Mercury..Pluto: writes pointLongitudes 1, 3..10 and retroFlags.
void ComputePlanets(const TimeBase& tb, ElementCursor& table, ComputedChart& out) noexcept;
// The Moon: pointLongitudes 2.
void ComputeMoon(const TimeBase& tb, ComputedChart& out) noexcept;

// Angles of the moment in degrees (unrounded).
struct Angles {
  f32 MC;
  f32 Asc;
};
Angles ComputeAngles(const TimeBase& tb) noexcept;
// True at a latitude of 90 degrees or more, where no angle is defined.
bool AtPole(const TimeBase& tb) noexcept;
// Writes cusps 1..12 of the system (1..11); false when it cannot be cast,
// in which case cusps are left as they were.
bool ComputeHouses(const TimeBase& tb, const Angles& angles, int houseSystem,
                   std::array<float, 15>& cusps) noexcept;

}  // namespace hs::astro
