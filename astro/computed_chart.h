// computed_chart: the results of one ComputeChart call.
//
// Owns: the ComputedChart record shared by the wheel, the aspect finder,
// the analysis and the reports.
// Does not own: how it is computed (astro.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hs {

struct ComputedChart {
  // Index 0..14; 1..11 are written by ComputeChart (degrees, 0.01 steps);
  // 12 (AS) and 13 (MC) are set by the caller from cusps 1 and 10.
  std::array<float, 15> pointLongitudes{};
  // Index 0..14; 1..12 are the house cusps (0 = a cusp the system lacks).
  std::array<float, 15> cusps{};
  // 10 characters: "R", " ", then "R" or " " for points 3..10.
  std::string retroFlags = "R         ";
  // False when the chosen house system cannot be cast for the place (the
  // cusps are then left as they were and must not be shown).
  bool housesCast = true;
  // The Ascendant and Midheaven of the moment (degrees, 0.01 steps), written
  // by every ComputeChart call whatever the house system; anglesCast is false
  // (and both are 0) only at a latitude of 90 degrees or more.
  bool anglesCast = true;
  float ascendant = 0.0f;
  float midheaven = 0.0f;
  // Cast by the Precise ephemeris (unrounded values); false for the
  // built-in model's (0.01 degree steps).
  bool precise = false;
};

// The one-line message shown with a chart whose houses could not be cast
// (ComputedChart::housesCast false).
inline constexpr std::string_view kHousesNotCastMessage = "Houses cannot be cast for this latitude";

}  // namespace hs
