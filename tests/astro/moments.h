// Moments shared by the astro tests: the i-th of a spread over 1900..2050,
// at hours through the day, AM and PM (place, zone and house system left at
// their defaults for the test to set).
#pragma once

#include "astro.h"

namespace hs::test {

inline ChartMoment SpreadMoment(int i) {
  ChartMoment m;
  m.year = 1900 + (i * 37) % 151;
  m.month = 1 + (i * 5) % 12;
  m.day = 1 + (i * 11) % 28;
  m.clockTime = static_cast<float>((i * 7) % 12) + static_cast<float>((i * 13) % 60) / 100;
  m.amPm = i % 2 ? "PM" : "AM";
  return m;
}

}  // namespace hs::test
