// chart_entry: charts of a moment: the present moment ("Current"), a typed
// moment ("NEW TIME") and the moment of a transit chart ("TRANSIT DATA").
//
// Owns: the texts of the present moment from the clock, the five-field
// entry panel (date, time and AM/PM, latitude, longitude, zone) with its
// templates, typing over a template, upper case, the checks of each field
// and the special times 12:MM AM and 00:MM PM, the time-step display, the
// transit Settings TDATE .. TTIMZ, and storing a moment as a ChartRecord
// (leap-day correction, the label "JA5-1999 09:30A", the signed place).
// Does not own: computing or showing the chart (the main loop), the
// transit state sequence (transits.h), the line editor (menus.h).
// Depends on: run_state, chart_list (place conversions), menus, textio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_state.h"
#include "screen_layer.h"

namespace hs {

// The panel forms of a moment: "MM-DD-YYYY", "HH:MM", "AM"/"PM", "45N00",
// "77W00", "5".
struct MomentTexts {
  std::string date, time, amPm, latitude, longitude, zone;
};

// Date, time and AM/PM of a clock reading: hours 0..11 give "HH:MM" and
// "AM" (00:15 stays 00:15 AM), hour 12 "12:MM" and "PM", hours 13..23 the
// hour less 12 without a leading zero ("1:05") and "PM".
MomentTexts ClockTexts(const ClockReading& now);

// A UT reading expressed in a zone (hours, positive west): UT less the
// zone, the date carried over midnight ("-.667" at 23:45 UT is 00:25 of
// the next day).
ClockReading AtZone(const ClockReading& ut, double zoneHours);

// The typed text trimmed, upper-cased and laid over the template from its
// first character (characters not typed come from the template); an empty
// entry gives the template.
std::string OverTemplate(std::string_view typed, std::string_view templ);

// The field checks. Each takes the text after OverTemplate and gives the
// accepted form, or nullopt (the field is asked again from its template).
// Date: month 1..12, day 1..31, year 1700..2200, characters 3 and 6 made
// "-". A day past the month's length (04-31) is accepted; the calculation
// counts it on into the next month (04-31 is May 1).
std::optional<std::string> AcceptDate(std::string_view text);
// Time "HH:MM" with AM/PM from what follows (A, AM, blank: AM; P, PM: PM):
// hour at most 12, minutes below 60, character 3 made ":"; 12:MM AM becomes
// 00:MM AM and 00:MM PM becomes 12:MM PM.
struct TimeOfDay {
  std::string time, amPm;
};
std::optional<TimeOfDay> AcceptTime(std::string_view text);
// Latitude "DDNMM" / "DDSMM": at most 90 degrees (90 only with 00
// minutes), minutes below 60; longitude "DDDWMM" / "DDDEMM" at most 179
// degrees, minutes below 60; both with the letter not last.
std::optional<std::string> AcceptLatitude(std::string_view text);
std::optional<std::string> AcceptLongitude(std::string_view text);
// Zone: a decimal number of hours from -12 to 12.
std::optional<std::string> AcceptZone(std::string_view text);

// The templates the fields start from.
std::string DateTemplate(std::string_view date);
std::string TimeTemplate(std::string_view time, std::string_view amPm);
std::string LatitudeTemplate(std::string_view latitude);
std::string LongitudeTemplate(std::string_view longitude);
std::string ZoneTemplate(std::string_view zone);

// The place of the working texts (in-memory "48.24", "-10.00", "-.667") in
// panel form ("48N24", "10E00", "-.667"); an empty latitude is 45N00, an
// empty longitude 00W00, an empty zone 0.
MomentTexts PanelPlace(std::string_view latitude, std::string_view longitude, std::string_view zone);

// True for a leap year: divisible by 4, a century only when divisible by 400.
bool IsLeapYear(int year) noexcept;

// The record of a moment in in-memory form: 02-29 of a year that is no
// leap year becomes 02-28; items 3..5 year, month, day; item 6 "HH.MM";
// item 7 AM/PM; item 1 empty; item 2 the label ("JA5-1999 09:30A");
// items 8..10 empty; item 11 "+45.00" / "-33.52"; item 12 "+118.15" /
// "-2.20"; item 13 the zone ("+0" when empty).
ChartRecord MomentRecord(const MomentTexts& moment);

// The five lines of the time-step display: "INCR:" with the increment in
// the numeric line form and the unit name ("INCR: 15 MN.").
std::string IncrementLine(long increment, int k);

// ------------------------------------------------------------ the modes

enum class EntryResult {
  kEntered,    // the target slot holds the moment
  kCancelled,  // Escape in the NEW TIME panel: nothing changed
};

// Current (QX "CP" or "IM"): the present moment at the place of the
// working texts into the current slot; CPM(1) 1, CPM(2) and CPM(3) 0,
// CPMX 1, PATH.DAT's current-chart flag 1. The moment is the clock's UT
// expressed in the place's zone; state.message names the zone used.
void EnterCurrentMoment(RunState& state);

// The transit chart for now (QX "CT" with TR > 0): the present moment at
// the place of the working texts into slot 0, in that place's zone;
// state.message names the zone used.
void EnterTransitNow(RunState& state);

// NEW TIME through the panel into the current slot (slot 0 when TR is 3);
// CPM(1) 0, CPM(2) 1, CPM(3) and CPM(4) 0, CPMX 0; QX is cleared. Escape
// leaves everything as it was.
EntryResult EnterNewTime(ScreenLayer& screen, RunState& state);

// TRANSIT DATA through the panel into slot 0, the fields starting from
// TDATE .. TTIMZ (the present moment and the natal place where those are
// empty) and each accepted field stored back into its Setting. Escape
// takes the fields as they stand.
void EnterTransitData(ScreenLayer& screen, RunState& state);

}  // namespace hs
