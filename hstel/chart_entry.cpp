#include "chart_entry.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>

#include "chart_list.h"
#include "chart_modes.h"
#include "menus.h"
#include "tables.h"
#include "textio.h"

namespace hs {

// ------------------------------------------------------------- the clock

namespace {

// 0..99 as two digits with a leading zero ("05").
std::string TwoDigits(int v) {
  const std::string d = std::to_string(v);
  return d.size() < 2 ? "0" + d : d;
}

// The value of characters from..from+count-1 (1-based) when they are all
// digits.
std::optional<long> DigitsAt(std::string_view text, size_t from, size_t count) {
  if (text.size() < from - 1 + count) return std::nullopt;
  const std::string_view part = text.substr(from - 1, count);
  if (part.size() != count) return std::nullopt;
  return DigitsField(part, count);
}

}  // namespace

ClockReading SystemClock() {
  const std::time_t t = std::time(nullptr);
  std::tm ut{};
  gmtime_r(&t, &ut);
  ClockReading c;
  c.year = ut.tm_year + 1900;
  c.month = ut.tm_mon + 1;
  c.day = ut.tm_mday;
  c.hour = ut.tm_hour;
  c.minute = ut.tm_min;
  c.second = ut.tm_sec;
  return c;
}

ClockReading AtZone(const ClockReading& ut, double zoneHours) {
  using namespace std::chrono;
  const year_month_day date{year{ut.year}, month{static_cast<unsigned>(ut.month)},
                            day{static_cast<unsigned>(ut.day)}};
  const sys_seconds at = sys_days{date} + hours{ut.hour} + minutes{ut.minute} + seconds{ut.second} -
                         seconds{std::lround(zoneHours * 3600.0)};
  const sys_days localDay = floor<days>(at);
  const year_month_day d{localDay};
  const hh_mm_ss<seconds> time{at - localDay};
  ClockReading c;
  c.year = static_cast<int>(d.year());
  c.month = static_cast<int>(static_cast<unsigned>(d.month()));
  c.day = static_cast<int>(static_cast<unsigned>(d.day()));
  c.hour = static_cast<int>(time.hours().count());
  c.minute = static_cast<int>(time.minutes().count());
  c.second = static_cast<int>(time.seconds().count());
  return c;
}

MomentTexts ClockTexts(const ClockReading& now) {
  MomentTexts t;
  t.date = TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + PadLeft(std::to_string(now.year), 4);
  const std::string minutes = TwoDigits(now.minute);
  if (now.hour < 12) {
    t.time = TwoDigits(now.hour) + ":" + minutes;
    t.amPm = "AM";
  } else if (now.hour == 12) {
    t.time = "12:" + minutes;
    t.amPm = "PM";
  } else {
    t.time = std::to_string(now.hour - 12) + ":" + minutes;
    t.amPm = "PM";
  }
  return t;
}

// -------------------------------------------------------------- templates

std::string OverTemplate(std::string_view typed, std::string_view templ) {
  const std::string t = ToUpper(Trim(typed));
  std::string out(templ);
  if (out.size() < t.size()) out.resize(t.size(), ' ');
  out.replace(0, t.size(), t);
  return out;
}

std::string DateTemplate(std::string_view date) {
  return date.size() == 10 ? std::string(date) : std::string("12-31-1999");
}

std::string TimeTemplate(std::string_view time, std::string_view amPm) {
  if (time.empty()) return "11:59 AM";
  // The clock's afternoon hours have one digit ("1:05").
  if (time.size() == 4 && (time[1] == ':' || time[1] == '.')) return "0" + std::string(time) + " " + std::string(amPm);
  if (time.size() != 5) return "00:00 " + std::string(amPm);
  return std::string(time) + " " + std::string(amPm);
}

std::string LatitudeTemplate(std::string_view latitude) {
  if (latitude.empty()) return "40N00";
  return latitude.size() <= 5 ? std::string(latitude) : std::string("45N00");
}

std::string LongitudeTemplate(std::string_view longitude) {
  return longitude.size() >= 4 && longitude.size() <= 6 ? std::string(longitude) : std::string("77W00");
}

std::string ZoneTemplate(std::string_view zone) {
  return zone.empty() || zone.size() > 5 ? std::string("5") : std::string(zone);
}

MomentTexts PanelPlace(std::string_view latitude, std::string_view longitude, std::string_view zone) {
  MomentTexts t;
  t.latitude = LatitudeToList(Trim(latitude).empty() ? std::string_view("45.00") : latitude);
  t.longitude = LongitudeToList(Trim(longitude).empty() ? std::string_view("00.00") : longitude);
  t.zone = Trim(zone).empty() ? "0" : Trim(zone);
  return t;
}

// ----------------------------------------------------------------- checks

std::optional<std::string> AcceptDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  std::string d(text);
  d[2] = '-';
  d[5] = '-';
  const auto month = DigitsAt(d, 1, 2), day = DigitsAt(d, 4, 2), year = DigitsAt(d, 7, 4);
  if (!month || !day || !year) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 1700 || *year > 2200) return std::nullopt;
  return d;
}

std::optional<TimeOfDay> AcceptTime(std::string_view text) {
  if (text.size() < 5) return std::nullopt;
  std::string t(text.substr(0, 5));
  t[2] = ':';
  const std::string rest = Trim(text.substr(5));
  TimeOfDay out;
  if (rest.empty() || rest == "A" || rest == "AM") {
    out.amPm = "AM";
  } else if (rest == "P" || rest == "PM") {
    out.amPm = "PM";
  } else {
    return std::nullopt;
  }
  auto hour = DigitsAt(t, 1, 2);
  const auto minutes = DigitsAt(t, 4, 2);
  if (!hour || !minutes || *minutes >= 60) return std::nullopt;
  // The special times, before the hour is tested again.
  if (*hour == 12 && out.amPm == "AM") {
    t.replace(0, 2, "00");
  } else if (*hour == 0 && out.amPm == "PM") {
    t.replace(0, 2, "12");
  }
  hour = DigitsAt(t, 1, 2);
  if (!hour || *hour > 12) return std::nullopt;
  out.time = t;
  return out;
}

namespace {

// "DDLMM": degrees, one of the two letters, minutes; nullopt unless the
// degrees (at most maxDigits) and the minutes (one or two) are digits.
struct LetterPlace {
  long degrees = 0, minutes = 0;
  char letter = 0;
};
std::optional<LetterPlace> SplitLetterPlace(std::string_view text, char a, char b, size_t maxDigits) {
  const std::string t = Trim(text);
  const size_t at = t.find_first_of(std::string{a, b});
  if (at == std::string::npos || at == 0 || at + 1 >= t.size()) return std::nullopt;
  const auto degrees = DigitsField(std::string_view(t).substr(0, at), maxDigits);
  const auto minutes = DigitsField(std::string_view(t).substr(at + 1), 2);
  if (!degrees || !minutes) return std::nullopt;
  return LetterPlace{*degrees, *minutes, t[at]};
}

std::optional<std::string> AcceptPlace(std::string_view text, char a, char b, size_t digits, long maxDegrees,
                                       bool maxWithMinutes) {
  const auto p = SplitLetterPlace(text, a, b, digits);
  if (!p || p->minutes >= 60 || p->degrees > maxDegrees) return std::nullopt;
  if (!maxWithMinutes && p->degrees == maxDegrees && p->minutes > 0) return std::nullopt;
  return Trim(text);
}


}  // namespace

std::optional<std::string> AcceptLatitude(std::string_view text) {
  return AcceptPlace(text, 'N', 'S', 2, 90, false);
}

std::optional<std::string> AcceptLongitude(std::string_view text) {
  return AcceptPlace(text, 'W', 'E', 3, 179, true);
}

std::optional<std::string> AcceptZone(std::string_view text) {
  const std::string t = Trim(text);
  if (!IsDecimalText(t)) return std::nullopt;
  const double v = ParseLeadingNumber(t);
  if (v < -12.0 || v > 12.0) return std::nullopt;
  return t;
}

// ---------------------------------------------------------------- storing

bool IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

ChartRecord MomentRecord(const MomentTexts& m) {
  std::string date = DateTemplate(m.date);
  const int year = static_cast<int>(ParseLeadingNumber(date.substr(6, 4)));
  if (date.substr(0, 5) == "02-29" && !IsLeapYear(year)) date.replace(3, 2, "28");
  ChartRecord r;
  r[3] = date.substr(6, 4);
  r[4] = date.substr(0, 2);
  r[5] = date.substr(3, 2);
  // "9:05", "09:05" or "09.05": hours before the separator, minutes after.
  const size_t sep = m.time.find_first_of(":.");
  const long hour = static_cast<long>(ParseLeadingNumber(m.time.substr(0, sep)));
  const std::string minutes = sep == std::string::npos ? "00" : PadRight(m.time.substr(sep + 1), 2).substr(0, 2);
  const std::string hh = TwoDigits(static_cast<int>(hour));
  r[6] = hh + "." + minutes;
  r[7] = m.amPm.empty() ? "AM" : m.amPm;
  const int month = static_cast<int>(ParseLeadingNumber(r[4]));
  const int day = static_cast<int>(ParseLeadingNumber(r[5]));
  r[2] = MonthCode(month) + std::to_string(day) + "-" + r[3] + " " + hh + ":" + minutes + r[7].substr(0, 1);
  r[11] = Trim(m.latitude).empty() ? "+45.00" : LatitudeToMemory(m.latitude);
  r[12] = Trim(m.longitude).empty() ? "+0.00" : LongitudeToMemory(m.longitude);
  r[13] = Trim(m.zone).empty() ? "+0" : Trim(m.zone);
  return r;
}

std::string IncrementLine(long increment, int k) {
  static constexpr std::string_view kUnits = "MN.HR.DA.MO.YR.";
  const std::string unit = k >= 1 && k <= 5 ? std::string(kUnits.substr(static_cast<size_t>(3 * k - 3), 3)) : "";
  return "INCR:" + IntegerField(increment) + unit;
}

// -------------------------------------------------------------- the modes

namespace {

// The moment of the chart shown: date, time and AM/PM of slot 1's record.
MomentTexts ShownMoment(const RunState& state) {
  MomentTexts t;
  const ChartRecord& c = state.charts[1];
  t.date = state.dateText;
  t.time = Trim(c[6]);
  for (char& ch : t.time)
    if (ch == '.') ch = ':';
  t.amPm = ToUpper(Trim(c[7]));
  return t;
}

// The present moment in the zone of m: the clock's UT less the zone
// (hours, positive west), so that the date and time are the local time
// at the place. A zone that cannot be read becomes 0 (UT), and the line
// says so. Gives the line that names the zone used.
std::string PresentMomentInto(MomentTexts& m, const RunState& state) {
  const ClockReading ut = ReadClock(state);
  std::string note;
  if (!AcceptZone(m.zone)) {
    note = " (zone \"" + Trim(m.zone) + "\" unreadable)";
    m.zone = "0";
  }
  const MomentTexts now = ClockTexts(AtZone(ut, ParseLeadingNumber(m.zone)));
  m.date = now.date;
  m.time = now.time;
  m.amPm = now.amPm;
  return now.date + " " + TimeTemplate(now.time, now.amPm) + ", zone " + Trim(m.zone) + " (" + TwoDigits(ut.hour) +
         ":" + TwoDigits(ut.minute) + " UT)" + note;
}

MomentTexts WorkingPlace(const RunState& state) {
  return PanelPlace(state.path.latitude, state.path.longitude, state.path.zone);
}

// ------------------------------------------------------ the entry panel

constexpr int kPanelCol = 2, kPanelCols = 46;   // text columns 2..47
// The panel covers the chart's title lines from row 3 whole (rows 1 and 2
// stay whole above it); its own title stands inside the border, between
// it and the first label row.
constexpr int kPanelTop = 32, kPanelBottom = 462;
constexpr int kTitleY = kPanelTop + 2;
constexpr int kLabelCol = 4, kValueCol = 16;     // label and value on the row above
constexpr int kEditCol = 16;                     // the edit line
constexpr int kStepCol = 32;                     // the time-step display
constexpr int kEditColours = 256 * 0 + 15;  // white on black

int RowY(int row) { return 16 * (row - 1); }

void DrawEntryPanel(ScreenLayer& screen, RunState& state, std::string_view title) {
  PointerHidden hidden(screen);
  // The panel's own tone of attribute 4 while it is shown.
  screen.SetPalette(4, 20, 15, 26);
  PanelLayout& p = state.menus.panel;
  PresetPanel(p, 8 * (kPanelCol - 1), kPanelTop, 8 * kPanelCols, kPanelBottom - kPanelTop, 4, 11, 1, 1);
  DrawPanel(screen, p);
  screen.DrawText(kTitleY, kPanelCol + (kPanelCols - static_cast<int>(title.size())) / 2, title, 15);
}


void DrawTimeSteps(ScreenLayer& screen, const RunState& state, const MomentTexts& m) {
  PointerHidden hidden(screen);
  int row = 15;
  auto line = [&](const std::string& text) {
    screen.DrawTextOnBackground(RowY(row), kStepCol, PadRight(text, 16), 15, 4);
    row += 2;
  };
  line("DATE: " + m.date);
  line("TIME: " + m.time + " " + m.amPm);
  for (int k = 1; k <= 5; ++k) line(IncrementLine(state.path.increments[static_cast<size_t>(k)], k));
}

// An accepted text into its place; false when there is none.
bool Take(const std::optional<std::string>& accepted, std::string& into) {
  if (accepted) into = *accepted;
  return accepted.has_value();
}

// One field of the entry panel: where it stands, what it shows, how its
// text is tested and where the transit panel keeps it.
struct EntryField {
  int row = 0;                    // the edit row: label and value above it, the hint below
  int length = 0;                 // characters the edit line takes
  const char* label = "";
  const char* hint = "";
  // A typed value stands alone instead of being laid over the template
  // (the zone: "4" typed over "-.667" is 4 hours, not 4.667).
  bool ownLength = false;
  std::string (*shown)(const MomentTexts& m) = nullptr;             // the template
  bool (*accept)(const std::string& text, MomentTexts& m) = nullptr;  // true: m updated
  void (*keep)(Settings& s, const MomentTexts& m) = nullptr;          // the transit panel's setting
};

// The five fields in the order they are asked.
constexpr EntryField kEntryFields[] = {
    {.row = 5,
     .length = 10,
     .label = "DATE",
     .hint = "MM-DD-YYYY",
     .shown = [](const MomentTexts& m) { return DateTemplate(m.date); },
     .accept = [](const std::string& text, MomentTexts& m) { return Take(AcceptDate(text), m.date); },
     .keep = [](Settings& s, const MomentTexts& m) { s.TDATE = m.date; }},
    {.row = 9,
     .length = 8,
     .label = "TIME",
     .hint = "HH:MM AM/PM",
     .shown = [](const MomentTexts& m) { return TimeTemplate(m.time, m.amPm); },
     .accept =
         [](const std::string& text, MomentTexts& m) {
           const auto t = AcceptTime(text);
           if (!t) return false;
           m.time = t->time;
           m.amPm = t->amPm;
           return true;
         },
     .keep =
         [](Settings& s, const MomentTexts& m) {
           s.TTIME = m.time;
           s.TAPM = m.amPm;
         }},
    {.row = 13,
     .length = 5,
     .label = "LATITUDE",
     .hint = "45N00 / 33S52",
     .shown = [](const MomentTexts& m) { return LatitudeTemplate(m.latitude); },
     .accept = [](const std::string& text, MomentTexts& m) { return Take(AcceptLatitude(text), m.latitude); },
     .keep = [](Settings& s, const MomentTexts& m) { s.TLAT = m.latitude; }},
    {.row = 17,
     .length = 6,
     .label = "LONGITUDE",
     .hint = "77W00 / 2E20",
     .shown = [](const MomentTexts& m) { return LongitudeTemplate(m.longitude); },
     .accept = [](const std::string& text, MomentTexts& m) { return Take(AcceptLongitude(text), m.longitude); },
     .keep = [](Settings& s, const MomentTexts& m) { s.TLONG = m.longitude; }},
    {.row = 21,
     .length = 5,
     .label = "TIME ZONE",
     .hint = "hours, + west",
     .ownLength = true,
     .shown = [](const MomentTexts& m) { return ZoneTemplate(m.zone); },
     .accept = [](const std::string& text, MomentTexts& m) { return Take(AcceptZone(text), m.zone); },
     .keep = [](Settings& s, const MomentTexts& m) { s.TTIMZ = m.zone; }},
};
constexpr int kFieldCount = static_cast<int>(std::size(kEntryFields));

void DrawFieldValue(ScreenLayer& screen, int field, const std::string& value) {
  PointerHidden hidden(screen);
  const EntryField& f = kEntryFields[field];
  const int row = f.row - 1;
  screen.DrawTextOnBackground(RowY(row), kLabelCol, PadRight(f.label, 11), 14, 4);
  screen.DrawTextOnBackground(RowY(row), kValueCol, PadRight(value, 12), 15, 4);
  screen.DrawTextOnBackground(RowY(row + 2), kLabelCol, PadRight(f.hint, 14), 11, 4);
}

// Runs the five fields; the Up arrow on an empty entry steps back
// to the previous field. False on Escape.
bool RunEntryFields(ScreenLayer& screen, RunState& state, MomentTexts& m, bool transit) {
  std::array<std::string, kFieldCount> templ;
  for (int f = 0; f < kFieldCount; ++f) {
    templ[static_cast<size_t>(f)] = kEntryFields[f].shown(m);
    DrawFieldValue(screen, f, templ[static_cast<size_t>(f)]);
  }
  int f = 0;
  while (f < kFieldCount) {
    const EntryField& field = kEntryFields[f];
    const std::string& shown = templ[static_cast<size_t>(f)];
    DrawFieldValue(screen, f, shown);
    std::string typed;
    const EditResult r = EditField(screen, state.menus, typed, field.length, RowY(field.row), kEditCol,
                                   kEditColours);
    if (r.outcome == MenuOutcome::kCancelled) return false;
    if (r.outcome == MenuOutcome::kF1) {
      // The panel's help; the field is asked again.
      if (state.menus.help) {
        Menu panel;
        panel.helpTopic = transit ? "TRANSIT DATA" : "NEW TIME";
        state.menus.help(panel, f + 1);
      }
      continue;
    }
    if (r.outcome == MenuOutcome::kUp && Trim(typed).empty()) {
      if (f > 0) --f;
      continue;
    }
    const std::string text =
        field.ownLength && !Trim(typed).empty() ? ToUpper(Trim(typed)) : OverTemplate(typed, shown);
    if (field.accept(text, m)) {
      templ[static_cast<size_t>(f)] = field.shown(m);
      DrawFieldValue(screen, f, templ[static_cast<size_t>(f)]);
      {
        PointerHidden hidden(screen);
        screen.DrawTextOnBackground(RowY(field.row), kEditCol, std::string(12, ' '), 15, 4);
      }
      if (transit) field.keep(state.settings, m);
      ++f;
    }
    // Otherwise the field is asked again from its template.
  }
  return true;
}

// Opens the panel, runs it, restores the menu palette. False on Escape.
bool RunEntryPanel(ScreenLayer& screen, RunState& state, std::string_view title, MomentTexts& m, bool transit) {
  DrawEntryPanel(screen, state, title);
  const Settings& s = state.settings;
  if (s.CPM[3] == 1 && s.CPM[2] == 0) DrawTimeSteps(screen, state, m);
  const bool entered = RunEntryFields(screen, state, m, transit);
  SetMenuScheme(screen, 20);
  return entered;
}

void MarkPanelEntry(Settings& s) {
  s.CPM[1] = 0;
  s.CPM[2] = 1;
  s.CPM[3] = 0;
  s.CPM[4] = 0;
  s.CPMX = 0;
}

ChartRecord& Slot(RunState& state, int slot) { return state.charts[static_cast<size_t>(slot == 0 ? 0 : 1)]; }

}  // namespace

void EnterCurrentMoment(RunState& state) {
  MomentTexts m = WorkingPlace(state);
  state.message = "Now: " + PresentMomentInto(m, state);
  Slot(state, state.chartSlot) = MomentRecord(m);
  Settings& s = state.settings;
  s.CPM[1] = 1;
  s.CPM[2] = 0;
  s.CPM[3] = 0;
  s.CPMX = 1;
  state.path.currentChartFlag = 1;
}

void EnterTransitNow(RunState& state) {
  MomentTexts m = WorkingPlace(state);
  state.message = "Transits now: " + PresentMomentInto(m, state);
  Slot(state, 0) = MomentRecord(m);
}

EntryResult EnterNewTime(ScreenLayer& screen, RunState& state) {
  MomentTexts m = ShownMoment(state);
  const MomentTexts place = WorkingPlace(state);
  m.latitude = place.latitude;
  m.longitude = place.longitude;
  m.zone = place.zone;
  if (m.date.empty() || m.time.empty()) PresentMomentInto(m, state);
  const bool entered = RunEntryPanel(screen, state, "NEW TIME", m, false);
  SetMode(state.settings.QX, ChartMode::kNone);
  if (!entered) return EntryResult::kCancelled;
  const int slot = state.settings.TR == 3 ? 0 : state.chartSlot;
  Slot(state, slot) = MomentRecord(m);
  MarkPanelEntry(state.settings);
  state.path.currentChartFlag = 0;
  return EntryResult::kEntered;
}

void EnterTransitData(ScreenLayer& screen, RunState& state) {
  Settings& s = state.settings;
  MomentTexts m;
  m.date = s.TDATE;
  m.time = s.TTIME;
  m.amPm = s.TAPM;
  const MomentTexts natal = WorkingPlace(state);
  m.latitude = s.TLAT.empty() ? natal.latitude : s.TLAT;
  m.longitude = s.TLONG.empty() ? natal.longitude : s.TLONG;
  m.zone = s.TTIMZ.empty() ? natal.zone : s.TTIMZ;
  if (!AcceptZone(m.zone)) m.zone = natal.zone;
  // The present moment in the zone the panel starts from.
  if (m.date.empty() || m.time.empty()) PresentMomentInto(m, state);
  // Escape keeps the values the fields stand at.
  RunEntryPanel(screen, state, "TRANSIT DATA", m, true);
  // Fields left as they stood must still make a chart the calculation can
  // take: a damaged Setting falls back to its template's check.
  if (!AcceptLatitude(m.latitude)) m.latitude = natal.latitude;
  if (!AcceptLongitude(m.longitude)) m.longitude = natal.longitude;
  if (!AcceptZone(m.zone)) m.zone = natal.zone;
  if (!AcceptDate(m.date) || !AcceptTime(TimeTemplate(m.time, m.amPm))) PresentMomentInto(m, state);
  Slot(state, 0) = MomentRecord(m);
  MarkPanelEntry(s);
}

}  // namespace hs
