#include "second_chart.h"

#include <cmath>
#include <cstdio>

#include "astro.h"
#include "atlas.h"
#include "chart_cycle.h"
#include "chart_list.h"
#include "chart_modes.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"
#include "transits.h"
#include "text437.h"
#include "zone.h"

namespace hs {

namespace {

constexpr double kTropicalYear = 365.24219;  // days: one day of progression a year
constexpr int kLastYear = 2200;

// The orb-set slot a kind keeps while it is off.
int& OrbSlot(Settings& s, int kind) { return kind == kSynastry ? s.SYNORB : s.TORB; }

struct Date {
  int month = 0, day = 0, year = 0;
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int month, int year) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month];
}

std::optional<int> Whole(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "MM-DD-YYYY" (one-digit month and day allowed, "/" as well as "-").
std::optional<Date> ParseDate(const std::string& text) {
  std::string parts[3];
  int k = 0;
  for (char c : Trim(text)) {
    if (c == '-' || c == '/') {
      if (++k > 2) return std::nullopt;
    } else {
      parts[k] += c;
    }
  }
  if (k != 2) return std::nullopt;
  const auto m = Whole(parts[0]), d = Whole(parts[1]), y = Whole(parts[2]);
  if (!m || !d || !y || parts[2].size() != 4 || *m < 1 || *m > 12 || *d < 1 || *d > DaysIn(*m, *y))
    return std::nullopt;
  return Date{*m, *d, *y};
}

ChartMoment NatalMoment(const RunState& state) { return MomentOf(state.charts[1], 0); }
double NatalDay(const RunState& state) { return UniversalDayOf(NatalMoment(state)); }

// The calculation's input for a Julian day (UT) at the place of a record:
// the date and hour in UT with zone 0, the minutes carried with their
// decimals (10.3025 is 10 h 30.25 min) so that the moment keeps its seconds.
ChartMoment MomentAtDay(double jd, const ChartRecord& place, int houseSystem) {
  ChartMoment m = MomentOf(place, houseSystem);
  const CivilMoment c = CivilOf(jd);
  m.year = c.year;
  m.month = c.month;
  m.day = c.day;
  const double hours = c.hours;
  int h = static_cast<int>(std::floor(hours));
  const double minutes = (hours - h) * 60.0;
  m.amPm = h >= 12 ? "PM" : "AM";
  if (h >= 12) h -= 12;
  m.clockTime = static_cast<float>(h + minutes / 100.0);
  m.zone = 0;
  return m;
}

std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// The record of a moment at the place of `place`: the local date and time
// (to the minute) in the record's items, the place as it is; *seconds gets
// the clock's seconds.
ChartRecord RecordAtDay(double jd, const ChartRecord& place, const std::string& first, const std::string& last,
                        int* seconds) {
  ChartRecord r = place;
  const double zone = ParseLeadingNumber(place[13]);
  const CivilMoment local = CivilOf(jd - zone / 24.0);
  long totalSeconds = std::lround(local.hours * 3600.0);
  CivilMoment day = local;
  if (totalSeconds >= 86400) {  // rounded up into the next day
    day = CivilOf(jd - zone / 24.0 + 0.5 / 86400.0);
    totalSeconds = 0;
  }
  const int hour = static_cast<int>(totalSeconds / 3600), minute = static_cast<int>(totalSeconds / 60 % 60);
  if (seconds) *seconds = static_cast<int>(totalSeconds % 60);
  int h12 = hour % 12;
  if (h12 == 0) h12 = 12;
  r[1] = first;
  r[2] = last;
  r[3] = std::to_string(day.year);
  r[4] = Two(day.month);
  r[5] = Two(day.day);
  r[6] = Two(h12) + "." + Two(minute);
  r[7] = hour >= 12 ? "PM" : "AM";
  return r;
}

ChartRecord Partner(const RunState& state) {
  return ToMemoryForm(SplitRecordLine(WithoutControls(state.settings.PARTNER)));
}

std::string Field(std::string_view text) { return std::string(text.substr(0, kWheelLabelWidth)); }

std::string CastSynastry(RunState& state) {
  if (Trim(state.settings.PARTNER).empty()) return "No second chart chosen for synastry";
  const ChartRecord partner = Partner(state);
  if (const std::string problem = ChartRecordProblem(partner); !problem.empty())
    return "Synastry: " + DisplayName(partner) + ": " + problem;
  state.charts[0] = partner;
  ComputeMomentInto(state, MomentOf(partner, state.settings.HM), state.computed[0]);
  return "";
}

std::string CastProgressed(RunState& state) {
  if (const std::string problem = ProgressionDateProblem(state, state.settings.PROGDATE); !problem.empty())
    return problem;
  const Date d = *ParseDate(state.settings.PROGDATE);
  const double natal = NatalDay(state);
  // The date at noon of the birthplace's zone: a day after birth for each
  // year (of 365.24219 days) of life.
  const double zone = ParseLeadingNumber(state.charts[1][13]);
  const double target = DayNumberOf(d.month, d.day, d.year) + (12.0 + zone) / 24.0;
  const double progressed = natal + (target - natal) / kTropicalYear;
  const ChartRecord& place = state.charts[1];
  state.charts[0] = RecordAtDay(progressed, place, "Progressed", state.settings.PROGDATE, nullptr);
  ComputedChart& c = state.computed[0];
  ComputeMomentInto(state, MomentAtDay(progressed, place, 0), c);
  // The angles by solar arc in longitude: the natal angles and cusps moved
  // on by the progressed Sun's distance from the natal Sun.
  const ComputedChart& n = state.computed[1];
  const float arc = Mod360(c.pointLongitudes[1] - n.pointLongitudes[1]);
  for (size_t k = 1; k <= 12; ++k) c.cusps[k] = n.cusps[k] == 0 && k % 3 != 1 ? 0.0f : Mod360(n.cusps[k] + arc);
  c.housesCast = n.housesCast;
  c.anglesCast = n.anglesCast;
  c.pointLongitudes[12] = Mod360(n.pointLongitudes[12] + arc);
  c.pointLongitudes[13] = Mod360(n.pointLongitudes[13] + arc);
  c.ascendant = c.pointLongitudes[12];
  c.midheaven = c.pointLongitudes[13];
  return "";
}

// The atlas's place for a typed return place ("London", or "London, GB"
// for a country): the most populous of that name; *problem says why not.
std::optional<chartin::Place> ReturnPlace(const std::string& typed, std::string* problem) {
  const chartin::Atlas* atlas = chartin::Atlas::Installed();
  if (!atlas) {
    *problem = "Solar return place: " + chartin::Atlas::AtlasProblem();
    return std::nullopt;
  }
  const std::string text = Trim(typed);
  const size_t comma = text.find(',');
  const std::string name = Trim(text.substr(0, comma));
  const std::string country = comma == std::string::npos ? "" : Trim(text.substr(comma + 1));
  std::optional<chartin::Place> p =
      atlas->Find(chartin::SearchKey(chartin::FoldedCp437(name)), chartin::SearchKey(chartin::FoldedCp437(country)));
  if (!p) *problem = "Solar return: \"" + text + "\" is not in the atlas";
  return p;
}

// The zone item of `tz` in force at the instant `jd` (UT) at a place of
// that longitude, found as the chart manager finds a birth's zone: the
// local time tried with an offset until the offset in force then is it.
std::optional<std::string> ZoneItemAt(double jd, const std::string& tz, double longitudeEast) {
  int offset = 0;
  for (int tries = 0; tries < 4; ++tries) {
    const CivilMoment local = CivilOf(jd + offset / 86400.0);
    const int hour = static_cast<int>(std::floor(local.hours));
    const int minute = static_cast<int>(std::floor((local.hours - hour) * 60.0));
    const chartin::BirthZone b =
        chartin::ZoneOfBirth(tz, local.year, local.month, local.day, hour, minute, longitudeEast);
    const chartin::ZoneAtMoment& z = b.moment;
    if (z.kind == chartin::MomentKind::kNoZone) return std::nullopt;
    const int first = z.first.offsetSeconds;
    const int second = z.kind == chartin::MomentKind::kUnique ? first : z.second.offsetSeconds;
    if (z.kind != chartin::MomentKind::kSkipped && (first == offset || second == offset))
      return chartin::ZoneText(offset);
    offset = first != offset ? first : second;
  }
  return std::nullopt;
}

std::string CastReturn(RunState& state) {
  const std::string year = std::to_string(state.settings.RETYEAR);
  if (const std::string problem = ReturnYearProblem(state, year); !problem.empty()) return problem;
  const double natalSun = PreciseSunAt(NatalDay(state));
  const std::optional<double> jd = SolarReturnIn(state.settings.RETYEAR, natalSun);
  if (!jd) return "No solar return in " + year;
  ChartRecord place = state.charts[1];
  if (!Trim(state.settings.RETPLACE).empty()) {
    std::string problem;
    const std::optional<chartin::Place> p = ReturnPlace(state.settings.RETPLACE, &problem);
    if (!p) return problem;
    const std::optional<std::string> zone = ZoneItemAt(*jd, p->timeZone, p->longitude);
    if (!zone) return "Solar return: no zone of " + p->timeZone + " for the moment of the return";
    const chartin::PlaceTexts t = chartin::PlaceTextsOf(*p);
    place[8] = t.town;
    place[9] = t.region;
    place[10] = t.country;
    place[11] = chartin::LatitudeText(p->latitude);
    place[12] = chartin::LongitudeText(p->longitude);
    place[13] = *zone;
  }
  int seconds = 0;
  state.charts[0] = RecordAtDay(*jd, place, "Solar Return", year, &seconds);
  state.returnSeconds = seconds;
  state.returnDay = *jd;
  ComputeMomentInto(state, MomentAtDay(*jd, place, state.settings.HM), state.computed[0]);
  return "";
}

// "hh:mm:ss AM" of the return shown.
std::string ReturnTime(const RunState& state) {
  std::string time = LabelTime(state.charts[0]);  // "hh:mm AM": the seconds after the minutes
  if (time.size() >= 5) time.insert(5, ":" + Two(state.returnSeconds));
  return time;
}

}  // namespace

std::vector<std::string> ReturnTitleLines(const RunState& state) {
  const ChartRecord& natal = state.charts[1];
  const ChartRecord& r = state.charts[0];
  std::vector<std::string> lines = {Field("Solar Return " + Trim(r[2])), Field(Trim(natal[1]).substr(0, 14)),
                                    Field(Trim(natal[2])), Field(LabelDate(r)), Field(ReturnTime(state))};
  if (!Trim(state.settings.RETPLACE).empty()) lines.push_back(Field(Trim(r[8])));  // a place of its own
  lines.push_back(Field(LabelPlace(r)));
  return lines;
}

void SetSecondKind(RunState& state, int kind) {
  Settings& s = state.settings;
  if (s.TR > 0) SwitchTransits(state);  // one second wheel at a time
  if (s.W2 > kNoSecond) {
    OrbSlot(s, s.W2) = s.ORBX;
    s.ORBX = s.NORB;
  }
  s.W2 = kind >= kNoSecond && kind <= kSolarReturnAlone ? kind : kNoSecond;
  if (s.W2 > kNoSecond) {
    const int set = OrbSlot(s, s.W2);
    s.ORBX = set > 0 ? set : s.NORB;
  }
  LoadSettingsOrbs(s, DataPath(state, "PS-ORBS.DAT"));
  SetMode(s.QX, ChartMode::kTransits);
}

std::string ProgressionDateProblem(const RunState& state, const std::string& text) {
  const std::optional<Date> d = ParseDate(text);
  if (!d) return "Progressions: \"" + Trim(text) + "\" is not a date MM-DD-YYYY";
  const ChartMoment birth = NatalMoment(state);
  const long long asked = d->year * 10000LL + d->month * 100 + d->day;
  const long long born = birth.year * 10000LL + birth.month * 100 + birth.day;
  if (asked < born) return "Progressions: " + Trim(text) + " is before the birth date";
  if (d->year > kLastYear) return "Progressions: " + Trim(text) + " is after 2200";
  return "";
}

std::string ReturnYearProblem(const RunState& state, const std::string& text) {
  const std::optional<int> y = Whole(text);
  if (!y || Trim(text).size() != 4) return "Solar return: \"" + Trim(text) + "\" is not a year";
  const int born = NatalMoment(state).year;
  if (*y < born) return "Solar return: " + Trim(text) + " is before the birth year";
  if (*y > kLastYear) return "Solar return: " + Trim(text) + " is after 2200";
  if (!SolarReturnIn(*y, PreciseSunAt(NatalDay(state)))) return "No solar return in " + Trim(text);
  // The return of the birth year itself is the birth moment or later.
  return "";
}

std::string ReturnPlaceProblem(const std::string& place) {
  if (Trim(place).empty()) return "";
  std::string problem;
  ReturnPlace(place, &problem);
  return problem;
}

std::string CastSecondChart(RunState& state) {
  switch (state.settings.W2) {
    case kSynastry: return CastSynastry(state);
    case kProgressed: return CastProgressed(state);
    case kSolarReturn:
    case kSolarReturnAlone: return CastReturn(state);
    default: return "No second chart";
  }
}

std::vector<std::string> SecondWheelLabel(const RunState& state) {
  const ChartRecord& r = state.charts[0];
  switch (state.settings.W2) {
    case kSynastry:
      return {"Outer Wheel:", Field(Trim(r[1]).substr(0, 14)), Field(Trim(r[2])), Field(LabelDate(r)),
              Field(LabelTime(r))};
    case kProgressed:
      return {"Outer Wheel:", "Progressed", Field("to " + state.settings.PROGDATE), "Angles: solar arc",
              Field(LabelPlace(r))};
    case kSolarReturn: {
      std::vector<std::string> lines = {"Outer Wheel:", Field("Solar Return " + Trim(r[2])), Field(LabelDate(r)),
                                        Field(ReturnTime(state))};
      if (!Trim(state.settings.RETPLACE).empty()) lines.push_back(Field(Trim(r[8])));
      lines.push_back(Field(LabelPlace(r)));
      return lines;
    }
    default: return {};
  }
}

std::string SecondChartTitle(const RunState& state) {
  switch (state.settings.W2) {
    case kSynastry: return "SYNASTRY WITH " + DisplayName(Partner(state));
    case kProgressed: return "PROGRESSED TO " + state.settings.PROGDATE;
    case kSolarReturn:
    case kSolarReturnAlone: return "SOLAR RETURN " + std::to_string(state.settings.RETYEAR);
    default: return "";
  }
}

}  // namespace hs
