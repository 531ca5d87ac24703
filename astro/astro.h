// astro: the one calculation entry of the chart program and its helpers.
//
// Owns: ComputeChart (time conversion, house cusps and angles, the Sun, the
// Moon, Mercury to Pluto and the mean lunar node from built-in orbital
// elements), the degree helpers of the calculation, the house-system names;
// beside it the Precise ephemeris (ComputePrecise, the same houses in double
// precision), the solar return search and the civil date of a Julian day.
// Does not own: the ComputedChart record (computed_chart.h), how a chart
// record's texts become numbers, points 12..14 (AS and MC are the caller's,
// taken from cusps 1 and 10), aspects.
// Depends on: the C++ standard library; libswe (Swiss Ephemeris, Moshier
// mode) for the Precise ephemeris only.
//
// Numeric model (the built-in model; the Precise ephemeris is all double):
// every stored quantity of the calculation is a 32-bit float,
// every expression is evaluated in double and rounded to float where it is
// stored; the helpers below take float parameters, so an argument is rounded
// to float when it is passed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "computed_chart.h"

namespace hs {

// The birth data of one chart, as the chart record gives it.
struct ChartMoment {
  int month = 1;             // 1..12
  int day = 1;               // day of the month
  int year = 2000;           // four-digit Gregorian year (1700..2200 by design)
  float clockTime = 0.0f;    // hours.minutes on the 12-hour clock (7.45 = 7 h 45 min)
  std::string amPm = "AM";   // exactly "PM" adds 12 hours; anything else adds nothing
  float latitude = 0.0f;     // degrees.minutes, north positive
  float longitude = 0.0f;    // degrees.minutes, west positive
  float zone = 0.0f;         // decimal hours added to the clock time to give UT
  int houseSystem = 0;       // 0 = no houses; 1..11 as HouseSystemNames
};

// The 12-hour clock as people write it: 12.xx AM is just after midnight
// and 12.xx PM just after noon. The calculation adds 12 hours for PM, so
// both are passed to it as 0.xx with their AM or PM.
inline float FromTwelveHourClock(float clockTime) noexcept {
  return clockTime >= 12.0f && clockTime < 13.0f ? clockTime - 12.0f : clockTime;
}

// Computes the chart of the moment into out:
//  - pointLongitudes 1..11 (degrees, 0.01 steps, 0 <= value <= 360);
//    entries 0 and 12..14 are not touched;
//  - cusps 1..12 of the chosen house system (0 = a cusp the system lacks);
//    with houseSystem 0 the cusps are not touched;
//  - retroFlags, 10 characters: "R", a blank, then "R" or a blank for
//    points 3..10;
//  - housesCast: false when the chosen system cannot be cast for the place
//    (Koch or Placidus beyond the polar circles for part of the day, any
//    system at a latitude of 90 degrees or more, an unknown system number);
//    the cusps are then left untouched and must not be shown. True for
//    houseSystem 0;
//  - anglesCast, ascendant, midheaven: the Ascendant and Midheaven of the
//    moment (0.01 degree steps), valid whenever the latitude is below 90
//    degrees, whatever the house system (so a chart whose houses cannot be
//    cast still has its angles).
// Keeps nothing between calls; two calls for the same moment give the same
// results. Non-finite inputs (and a universal time beyond the largest
// single) are read as 0, so no NaN ever comes out, at any date.
void ComputeChart(const ChartMoment& moment, ComputedChart& out) noexcept;

// Which ephemeris casts a chart. Classic is the built-in model above (the
// charts of the earlier program, to 0.01 degree); Precise takes the Sun,
// the Moon, the planets, the mean node, the sidereal time and the true
// obliquity from Swiss Ephemeris in its Moshier mode (no data files) and
// works the same house formulas on them in double precision.
enum class Ephemeris { kClassic = 0, kPrecise = 1 };
inline constexpr std::array<std::string_view, 2> EphemerisNames = {"Classic", "Precise"};
inline std::string_view EphemerisName(Ephemeris e) noexcept { return EphemerisNames[e == Ephemeris::kPrecise]; }

// A chart of the Precise ephemeris, every value a double and unrounded.
struct PreciseChart {
  bool ok = true;                        // false: the ephemeris gave no position
  double jdUt = 0;                       // the moment, Julian day (UT)
  std::array<double, 12> longitudes{};   // points 1..11, degrees [0, 360)
  std::array<double, 12> speeds{};       // points 1..10, degrees a day
  std::array<double, 13> cusps{};        // 1..12 (0 = a cusp the system lacks)
  std::string retroFlags = "R         "; // as ComputedChart's
  bool housesCast = true;                // as ComputedChart's
  bool anglesCast = true;
  double ascendant = 0, midheaven = 0;   // degrees
  double armc = 0;                       // sidereal time at the place, degrees
  double obliquity = 0;                  // true obliquity, degrees
};

// The Julian day (UT) of the moment: the clock time (minutes read to a
// hundredth, so 10.3015 is 10 h 30.15 min), AM/PM and the zone.
double UniversalDayOf(const ChartMoment& moment) noexcept;
// The Precise chart of the moment, or of a Julian day (UT) at a latitude
// (decimal degrees, north positive) and longitude (decimal degrees, west
// positive).
PreciseChart ComputePrecise(const ChartMoment& moment) noexcept;
PreciseChart ComputePreciseAt(double jdUt, double latitude, double longitudeWest, int houseSystem) noexcept;
// The Precise Sun's longitude (degrees) at a Julian day (UT); -1 when the
// ephemeris gives none.
double PreciseSunAt(double jdUt) noexcept;
// The Precise chart into the shared record: the same fields ComputeChart
// writes, unrounded (a single holds a longitude to 0.1 arc second).
void ToComputedChart(const PreciseChart& precise, ComputedChart& out) noexcept;
// ComputeChart with the ephemeris chosen (Classic: exactly ComputeChart).
void ComputeChart(const ChartMoment& moment, Ephemeris ephemeris, ComputedChart& out) noexcept;

// The moment (Julian day UT) in Gregorian year `year` (1700..2200, from 1
// January 0 h UT to the next) at which the Precise Sun stands at
// `longitude` (degrees), to a small part of a second; nullopt when the year
// holds no such moment (a longitude the Sun passes on the last hours of the
// year before or after) or the year is out of range.
std::optional<double> SolarReturnIn(int year, double longitude) noexcept;

// The Gregorian date and the hour (UT, 0 <= hours < 24) of a Julian day.
struct CivilMoment {
  int year = 2000, month = 1, day = 1;
  double hours = 0;
};
CivilMoment CivilOf(double jd) noexcept;

// House-system menu texts, index 1..11 (entry 0 is "no houses", empty).
inline constexpr int kHouseSystemCount = 11;
inline constexpr std::array<std::string_view, kHouseSystemCount + 1> HouseSystemNames = {
    "",         "4 Angles", "Octo",     "Koch",  "Placidus",    "Regiomantanus",
    "Campanus", "Porphyry", "Topcentric", "Equal", "Systems 3+4", "Sys. 3-to-8"};

// Julian day number of 0 h universal time of a Gregorian civil date (ends in
// .5): 1 January 2000 is 2451544.5. Exact for every Gregorian date.
double DayNumberOf(int month, int day, int year) noexcept;

// The calculation's constants: pi as a float, and the two conversion factors
// stored as floats.
inline constexpr float kPi = 3.1415927f;
inline constexpr float DegToRad = static_cast<float>(static_cast<double>(kPi) / 180.0);
inline constexpr float RadToDeg = static_cast<float>(180.0 / static_cast<double>(kPi));

// The degree helpers of the calculation (float in, float out).
// sign(x) * (floor|x| + frac|x| * 100 / 60): degrees.minutes to degrees.
float DmToDecimal(float x) noexcept;
// floor(x * 100 + 0.5) / 100.
float Round2(float x) noexcept;
// x - floor(x / 360) * 360 (so -10 gives 350), always in [0, 360): a
// result that would round up to 360 itself is 0.
float Mod360(float x) noexcept;
// x - floor(x / 2pi) * 2pi, always in [0, 2pi) in the same way.
float ModTwoPi(float x) noexcept;
// Sine of x degrees.
float SinDeg(float x) noexcept;
// Arc sine and arc cosine in radians (ArcCos in [0, pi]). An argument
// outside [-1, 1] is taken as the nearest end of the range; callers that
// must know test the argument first.
float ArcSin(float x) noexcept;
float ArcCos(float x) noexcept;
// The two-argument arc tangent of (n, d) taken into [0, 2pi); 0 for (0, 0).
float Quadrant(float n, float d) noexcept;

struct Polar {
  float r = 0.0f;
  float angle = 0.0f;  // radians, [0, 2pi)
};
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
};
// r = sqrt(x*x + y*y); angle of (x, y) in [0, 2pi), x = 0 read as 1e-9.
Polar ToPolar(float x, float y) noexcept;
// x = r cos a, y = r sin a.
Rect ToRect(float r, float a) noexcept;

// Midpoint used by "Octo": going forward from a by half the shorter
// distance to b, in [0, 360). Mid(350, 80) is 35.
float Mid(float a, float b) noexcept;
// Midpoint of a and b along the shorter arc between them, in [0, 360).
// BlendMid(355, 5) is 0, BlendMid(10, 20) is 15.
float BlendMid(float a, float b) noexcept;

}  // namespace hs
