// hscalc's reading of one input line and its answer.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lines.h"

#include "astro.h"

namespace hs::hscalc {
namespace {

// Splits on any run of white space, so tabs and a carriage return left at the end of the line
// vanish too. A blank line gives an empty vector, which AnswerLine takes as the sign to skip it.
std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

// from_chars accepts no leading plus, so it is dropped first. The whole text must be used up:
// "10.30x" stops at the x and is refused. The isfinite test is needed because from_chars reads
// "inf" and "nan" as numbers.
std::optional<double> Number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Works as Number does, but "4.0" is refused because reading stops at the point, and a value too
// large for int is refused through ec.
std::optional<int> Integer(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so it must already be known to lie in 1 to 12; entry 0
// only shifts January to index 1.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month];
}

// The minutes part of an hours.minutes or degrees.minutes value is below 60.
bool MinutesValid(double v) {
  // The sign is dropped so that west and south values are judged alike. 10.59 leaves about 59 and
  // passes; 10.60 is stored slightly low and leaves 59.99999999999996, which the 1e-9 margin still
  // refuses.
  const double a = std::fabs(v);
  return (a - std::floor(a)) * 100.0 < 60.0 - 1e-9;
}

// Parses one chart line; on failure gives nullopt and sets why.
std::optional<hs::ChartMoment> Parse(const std::vector<std::string>& f, std::string& why) {
  if (f.size() != 9) {
    why = "expected 9 fields (month day year clockTime amPm latitude longitude zone "
          "houseSystem), found " + std::to_string(f.size());
    return std::nullopt;
  }
  hs::ChartMoment m;
  const auto month = Integer(f[0]);
  if (!month || *month < 1 || *month > 12) {
    why = "month must be a whole number from 1 to 12: " + f[0];
    return std::nullopt;
  }
  // The year is checked before the day, though it follows it on the line, because the length of
  // February depends on it: 29 2 1900 is refused with a limit of 28.
  const auto year = Integer(f[2]);
  if (!year || *year < 1700 || *year > 2200) {
    why = "year must be a whole number from 1700 to 2200: " + f[2];
    return std::nullopt;
  }
  const auto day = Integer(f[1]);
  if (!day || *day < 1 || *day > DaysInMonth(*month, *year)) {
    why = "day must be a whole number from 1 to " + std::to_string(DaysInMonth(*month, *year)) +
          " for that month: " + f[1];
    return std::nullopt;
  }
  const auto clock = Number(f[3]);
  // The limit of 13 lets the whole hour of 12 through, 12.00 to 12.59, and MinutesValid refuses
  // 12.60 and above. An hour of 0 is accepted as well.
  if (!clock || *clock < 0 || *clock >= 13 || !MinutesValid(*clock)) {
    why = "clock time must be hours.minutes from 0.00 to 12.59: " + f[3];
    return std::nullopt;
  }
  std::string amPm = f[4];
  // The cast to unsigned char is required: toupper is undefined for a negative char, which a byte
  // above 127 can be.
  for (char& c : amPm) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (amPm != "AM" && amPm != "PM") {
    why = "expected AM or PM: " + f[4];
    return std::nullopt;
  }
  const auto lat = Number(f[5]);
  if (!lat || std::fabs(*lat) > 90 || !MinutesValid(*lat)) {
    why = "latitude must be degrees.minutes from -90.00 to 90.00: " + f[5];
    return std::nullopt;
  }
  const auto lon = Number(f[6]);
  if (!lon || std::fabs(*lon) > 180 || !MinutesValid(*lon)) {
    why = "longitude must be degrees.minutes from -180.00 to 180.00: " + f[6];
    return std::nullopt;
  }
  const auto zone = Number(f[7]);
  if (!zone || std::fabs(*zone) > 24) {
    why = "zone must be hours from -24 to 24: " + f[7];
    return std::nullopt;
  }
  const auto system = Integer(f[8]);
  if (!system || *system < 0 || *system > hs::kHouseSystemCount) {
    why = "house system must be a whole number from 0 to 11: " + f[8];
    return std::nullopt;
  }
  // The moment is filled only after every field has passed. The range checks ran on the doubles,
  // before the narrowing to float here.
  m.month = *month;
  m.day = *day;
  m.year = *year;
  m.clockTime = hs::FromTwelveHourClock(static_cast<float>(*clock));
  m.amPm = amPm;
  m.latitude = static_cast<float>(*lat);
  m.longitude = static_cast<float>(*lon);
  m.zone = static_cast<float>(*zone);
  m.houseSystem = *system;
  return m;
}

std::string Format(const hs::ComputedChart& c) {
  std::string out;
  char buf[32];
  for (size_t k = 1; k <= 11; ++k) {
    std::snprintf(buf, sizeof buf, "%.2f ", static_cast<double>(c.pointLongitudes[k]));
    out += buf;
  }
  for (size_t k = 1; k <= 12; ++k) {
    // Twelve columns are written in either case, so the retrograde text stays at the same field
    // whether or not the houses were cast.
    if (c.housesCast) {
      std::snprintf(buf, sizeof buf, "%.4f ", static_cast<double>(c.cusps[k]));
      out += buf;
    } else {
      out += "- ";
    }
  }
  out += '"' + c.retroFlags + '"';
  return out;
}

std::string FormatPrecise(const hs::PreciseChart& c) {
  std::string out;
  char buf[32];
  for (size_t k = 1; k <= 11; ++k) {
    // A longitude from 359.99995 up would be rounded to 360.0000 by the four decimals, so it is
    // printed as 0.0000: 359.99997 becomes 0.0000, while 359.9999 stays as it is.
    std::snprintf(buf, sizeof buf, "%.4f ", c.longitudes[k] >= 359.99995 ? 0.0 : c.longitudes[k]);
    out += buf;
  }
  for (size_t k = 1; k <= 12; ++k) {
    if (c.housesCast) {
      std::snprintf(buf, sizeof buf, "%.4f ", c.cusps[k] >= 359.99995 ? 0.0 : c.cusps[k]);
      out += buf;
    } else {
      out += "- ";
    }
  }
  out += '"' + c.retroFlags + '"';
  return out;
}

}  // namespace

// Both kinds of input meet here, a parsed line and a CSV record. Only the precise branch can give
// a failed answer; its text carries no line number, which the caller puts in front.
LineAnswer AnswerMoment(const hs::ChartMoment& moment, bool precise) {
  if (precise) {
    const hs::PreciseChart chart = hs::ComputePrecise(moment);
    if (!chart.ok) return LineAnswer{false, "the ephemeris gives no position for this moment"};
    return LineAnswer{true, FormatPrecise(chart)};
  }
  hs::ComputedChart chart;
  hs::ComputeChart(moment, chart);
  return LineAnswer{true, Format(chart)};
}

std::optional<LineAnswer> AnswerLine(const std::string& line, bool precise) {
  const std::vector<std::string> fields = Fields(line);
  // No fields means no answer at all, which differs from a failed answer: the caller prints
  // nothing for it.
  if (fields.empty()) return std::nullopt;
  std::string why;
  const std::optional<hs::ChartMoment> moment = Parse(fields, why);
  if (!moment) return LineAnswer{false, why};
  return AnswerMoment(*moment, precise);
}

}  // namespace hs::hscalc
