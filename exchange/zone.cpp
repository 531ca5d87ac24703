/*
 * Finds the offset in force at a local date and time of a named zone, writes offsets as record
 * text or words, and steps civil moments. ZoneOfBirth builds on ZoneOfMoment and then puts the
 * birthplace's own mean time in place of the database's LMT. Readings count seconds east as
 * positive while record items count hours west as positive, so ZoneText turns the sign and the
 * description functions name the side.
 */
#include "zone.h"

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace hs::chartin {

// Works on the text without parsing a number. "-.156" loses its sign, which marks east, gains a
// leading zero and becomes "0.156 hours east".
std::string ZoneItemDescription(const std::string& item) {
  if (item.empty()) return "no zone";
  std::string hours = item;
  const bool east = !hours.empty() && hours[0] == '-';
  if (!hours.empty() && (hours[0] == '-' || hours[0] == '+')) hours.erase(0, 1);
  if (!hours.empty() && hours[0] == '.') hours.insert(0, "0");
  std::string text = hours + (hours == "1" ? " hour" : " hours");
  // An item of zeros and points has no side, so neither word is added.
  if (hours.find_first_not_of("0.") == std::string::npos) return text;
  return text + (east ? " east" : " west");
}

namespace {

ZoneReading ReadingAt(const cctz::time_zone& tz, const cctz::time_point<cctz::seconds>& t) {
  const cctz::time_zone::absolute_lookup a = tz.lookup(t);
  return ZoneReading{a.offset, a.abbr ? a.abbr : ""};
}

// Hours as the shortest decimal of at most three places ("5", "5.5", ".333").
std::string HoursText(double hours) {
  char buf[32];
  // The fixed three decimals guarantee a point, where the stripping of zeros stops: "10.000"
  // becomes "10." and then "10", not "1".
  std::snprintf(buf, sizeof buf, "%.3f", hours);
  std::string t = buf;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  // An offset of one second east gives "-0.000", which strips to "-0".
  if (t == "-0") t = "0";
  return t;
}

}  // namespace

ZoneAtMoment ZoneOfMoment(const std::string& name, int year, int month, int day, int hour, int minute) {
  ZoneAtMoment z;
  cctz::time_zone tz;
  // A failed load leaves cctz with UTC, so returning here keeps an unknown name from passing as a
  // real zone.
  if (name.empty() || !cctz::load_time_zone(name, &tz)) return z;
  const cctz::time_zone::civil_lookup l = tz.lookup(cctz::civil_second(year, month, day, hour, minute, 0));
  switch (l.kind) {
    case cctz::time_zone::civil_lookup::UNIQUE:
      z.kind = MomentKind::kUnique;
      z.first = z.second = ReadingAt(tz, l.pre);
      break;
    case cctz::time_zone::civil_lookup::SKIPPED:
    case cctz::time_zone::civil_lookup::REPEATED:
      z.kind = l.kind == cctz::time_zone::civil_lookup::SKIPPED ? MomentKind::kSkipped : MomentKind::kRepeated;
      // The readings are taken on either side of the transition itself. In a gap l.pre falls after
      // the transition, so looking it up would give the later offset as `first`.
      z.first = ReadingAt(tz, l.trans - cctz::seconds(1));
      z.second = ReadingAt(tz, l.trans);
      break;
  }
  return z;
}

std::string ZoneText(int offsetSeconds) {
  std::string t = HoursText(-offsetSeconds / 3600.0);
  const size_t zero = t[0] == '-' ? 1 : 0;
  // Drops the leading zero when the text is too long: 1200 seconds east gives "-0.333", then
  // "-.333". "0.333" has five characters and stays.
  if (t.size() > 5 && t.compare(zero, 2, "0.") == 0) t.erase(zero, 1);
  if (t.size() > 5) t = HoursText(std::round(-offsetSeconds / 36.0) / 100.0);  // two places then
  return t;
}

std::string ZoneDescription(const ZoneReading& r) {
  const double hours = std::fabs(r.offsetSeconds / 3600.0);
  std::string text = r.abbreviation + ", " + HoursText(hours) + (hours == 1 ? " hour" : " hours");
  if (r.offsetSeconds < 0) text += " west";
  if (r.offsetSeconds > 0) text += " east";
  return text;
}

namespace {

bool IsLocalMeanTime(const ZoneReading& r) { return r.abbreviation == "LMT"; }

// A mean time of a city other than Greenwich: "PMT", "AMT", "HMT", whose
// offset is no whole quarter hour.
bool IsNamedMeanTime(const ZoneReading& r) {
  // PMT at 561 seconds passes the quarter-hour test; an abbreviation such as WEMT at 7200 seconds
  // is a whole multiple of 900 and does not.
  const std::string& a = r.abbreviation;
  return a.size() >= 3 && a.compare(a.size() - 2, 2, "MT") == 0 && a != "GMT" && a != "LMT" &&
         r.offsetSeconds % 900 != 0;
}

}  // namespace

BirthZone ZoneOfBirth(const std::string& name, int year, int month, int day, int hour, int minute,
                      double longitudeEast) {
  BirthZone b;
  b.moment = ZoneOfMoment(name, year, month, day, hour, minute);
  // 15 degrees are 3600 seconds, so one degree is 240: 10 degrees east gives 2400. This is filled
  // in before the return below, so callers have it even for an unknown zone.
  b.own = ZoneReading{static_cast<int>(std::lround(longitudeEast * 240.0)), "LMT"};
  if (b.moment.kind == MomentKind::kNoZone) return b;
  b.ownMeanTime = IsLocalMeanTime(b.moment.first);
  b.namedMeanTime = IsNamedMeanTime(b.moment.first);
  // Each reading is tested by itself: where a zone leaves LMT for standard time, `first` is
  // replaced and `second` keeps the database's offset.
  for (ZoneReading* r : {&b.moment.first, &b.moment.second})
    if (IsLocalMeanTime(*r)) *r = b.own;
  return b;
}

std::string MeanTimeDescription(const ZoneReading& r, const std::string& place) {
  std::string text = ZoneDescription(r);
  const size_t comma = text.find(',');
  return text.substr(0, comma) + " of " + place + text.substr(comma);
}

}  // namespace hs::chartin

namespace hs::chartin {

CivilMoment StepMoment(const CivilMoment& m, StepUnit unit, long count) {
  // Civil arithmetic knows no zone, so a day is 1440 minutes even where the clocks change.
  const cctz::civil_minute start(m.year, m.month, m.day, m.hour, m.minute);
  cctz::civil_minute t = start;
  switch (unit) {
    case StepUnit::kMinutes: t = start + count; break;
    case StepUnit::kHours: t = start + count * 60; break;
    case StepUnit::kDays: t = start + count * 1440; break;
    case StepUnit::kMonths:
    case StepUnit::kYears: {
      const cctz::civil_month month =
          cctz::civil_month(m.year, m.month) + (unit == StepUnit::kYears ? count * 12 : count);
      const int last = static_cast<int>(cctz::civil_day(month + 1) - cctz::civil_day(month));
      // Without the limit cctz would carry 31 February into March. 29 February 2000 plus a year
      // gives 28 February 2001. A step back need not undo a step: 31 January 2000 goes to 29
      // February and returns to 29 January.
      t = cctz::civil_minute(month.year(), month.month(), std::min(m.day, last), m.hour, m.minute);
      break;
    }
  }
  return CivilMoment{static_cast<int>(t.year()), t.month(), t.day(), t.hour(), t.minute()};
}

}  // namespace hs::chartin
