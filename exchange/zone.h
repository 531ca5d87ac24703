// zone: the time zone of a birth moment from the system's time-zone
// database (tzdata, through cctz), historical daylight saving included.
//
// Owns: the offset and abbreviation in force at a local date and time of
// an IANA zone, the spring gap and the autumn overlap, the zone text of a
// record (hours west positive, at most 5 characters) and its description.
// Does not own: where a town's zone name comes from (atlas.h).
// Depends on: cctz.
#pragma once

#include <string>

namespace hs::chartin {

struct ZoneReading {
  int offsetSeconds = 0;     // east of Greenwich positive, as the database counts
  std::string abbreviation;  // "EDT"; the database's own ("+0530") where it has no letters
};

enum class MomentKind {
  kUnique,     // the local time happens once: `first`
  kSkipped,    // the spring gap: it never happens; `first` before the gap, `second` after
  kRepeated,   // the autumn overlap: it happens twice; `first` the earlier, `second` the later
  kNoZone,     // the zone name is not in the database
};

struct ZoneAtMoment {
  MomentKind kind = MomentKind::kNoZone;
  ZoneReading first, second;
};

// The zone of local civil time year-month-day hour:minute (24-hour clock)
// in zone `name`.
ZoneAtMoment ZoneOfMoment(const std::string& name, int year, int month, int day, int hour, int minute);

// The zone item of a record: hours west positive, "5", "-1", "-5.5",
// "-.333" (at most 5 characters, three decimals at most).
std::string ZoneText(int offsetSeconds);
// "EDT, 4 hours west", "CET, 1 hour east", "GMT, 0 hours".
std::string ZoneDescription(const ZoneReading& reading);
// A zone item as its hours and side: "5" "5 hours west", "-.156" "0.156
// hours east", "1" "1 hour west", "0" "0 hours", "" "no zone".
std::string ZoneItemDescription(const std::string& item);

// The zone of a birth at a place: as ZoneOfMoment, except that where the
// database keeps local mean time (abbreviation "LMT") the clock was the
// birthplace's own mean time, from its longitude (1 hour a 15 degrees),
// not that of the city the database zone is named after. Where the
// database gives a named mean time of another city (Paris Mean Time in
// France from 1891, Prague's, Amsterdam's, Howrah's), that was the legal
// clock: it is kept, and the place's own mean time is offered beside it.
struct BirthZone {
  ZoneAtMoment moment;        // LMT readings replaced by the place's own mean time
  bool ownMeanTime = false;   // moment.first is the place's own mean time
  bool namedMeanTime = false; // moment.first is another city's mean time, legal at the moment
  ZoneReading own;            // the place's own mean time ("LMT")
};
BirthZone ZoneOfBirth(const std::string& name, int year, int month, int day, int hour, int minute,
                      double longitudeEast);
// "LMT of ULM, 0.666 hours east".
std::string MeanTimeDescription(const ZoneReading& reading, const std::string& place);

}  // namespace hs::chartin

namespace hs::chartin {

// A local civil moment (24-hour clock).
struct CivilMoment {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  bool operator==(const CivilMoment&) const = default;
};
// The time-step units of PATH.DAT lines 13..17.
enum class StepUnit { kMinutes = 1, kHours, kDays, kMonths, kYears };
// `m` moved by `count` units (negative: back). Minutes, hours and days move
// the clock across days, months and years; months and years keep the day
// of the month, the last day of a shorter month standing in for it
// (31 January + 1 month = 29 February 2000).
CivilMoment StepMoment(const CivilMoment& m, StepUnit unit, long count);

}  // namespace hs::chartin
