// entry: the checks of a chart's fields as CHARTIN's form and its imports
// take them, and making a chart the current chart of the chart program.
//
// Owns: checking each typed field of a chart and putting it in the
// list-file form, whole-record checks, the clock-time forms, making a
// chart the current chart of PNC.DAT with PATH.DAT line 18 set to "RF" so
// that the chart program shows it when it starts, and holding back the
// close signals while files are written.
// Does not own: the record layout and the state files (suite/chart_list.h,
// suite/path_state.h), the screens (chartin.h).
// Depends on: hs_records.
#pragma once

#include <signal.h>

#include <optional>
#include <string>
#include <string_view>

#include "chart_record.h"
#include "path_state.h"

namespace hs::chartin {

// Each check takes the text as typed and gives the field as it goes into
// the list file, or nullopt when it is not acceptable.
std::optional<std::string> CheckLastName(std::string_view t);   // 1..15, begins with a letter
std::optional<std::string> CheckFirstName(std::string_view t);  // 0..15
std::optional<std::string> CheckYear(std::string_view t);       // 1700..2200
std::optional<std::string> CheckMonth(std::string_view t);      // 1..12, "3"
// 1 .. the length of the month (29 February only in a leap year).
std::optional<std::string> CheckDay(std::string_view t, int year, int month);
std::optional<std::string> CheckTime(std::string_view t);       // "H:MM"/"HH:MM", hours 0..12 -> "HH:MM"
std::optional<std::string> CheckAmPm(std::string_view t);       // A, AM, P, PM -> "AM"/"PM"
std::optional<std::string> CheckPlace(std::string_view t);      // 0..15, upper case
std::optional<std::string> CheckLatitude(std::string_view t);   // "45N00": 0..90, N/S, minutes 0..59
std::optional<std::string> CheckLongitude(std::string_view t);  // "77W00": 0..180, W/E, minutes 0..59
std::optional<std::string> CheckZone(std::string_view t);       // hours -14..14, west positive, <= 5 characters
std::optional<int> CheckListNumber(std::string_view t);         // 1..100, not 91 (the recent-charts list)

// The clock-time rule of chart entry: 12:MM AM is stored as 00:MM AM and
// 00:MM PM as 12:MM PM.
void NormaliseNoonMidnight(std::string& time, const std::string& amPm);

// A clock time as typed: "10:30" (or "10.30") with "AM"/"PM" (A, P; any
// case), or a 24-hour time with no AM/PM ("22:30" -> "10:30" PM, "00:15"
// -> "00:15" AM, "12:00" -> "12:00" PM). Gives the time and AM/PM of the
// record (noon and midnight normalised), nullopt when it is not a time.
struct ClockTime {
  std::string time, amPm;
};
std::optional<ClockTime> ClockOf(std::string_view time, std::string_view amPm);
// The hour 0..23 of a record's "HH:MM" and "AM"/"PM".
int Hour24(const std::string& time, const std::string& amPm);

// A whole record in list-file form checked item by item (names cut to
// their 15 columns first, places upper-cased): the record as it is stored,
// or the reason it is refused ("the year is "1500": a year from 1700 to
// 2200").
struct CheckedRecord {
  std::optional<ChartRecord> record;
  std::string reason;
};
CheckedRecord CheckRecord(const ChartRecord& listForm);

// Holds back the signals that end the program from outside (SIGTERM,
// SIGHUP, SIGINT) while the files are written, so that a close never cuts
// a chart list record or the state files in half; a signal that came
// meanwhile is taken when the writes are done.
class CloseHeld {
 public:
  CloseHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~CloseHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  CloseHeld(const CloseHeld&) = delete;
  CloseHeld& operator=(const CloseHeld&) = delete;

 private:
  sigset_t before_{};
};

// Makes `chart` (in-memory form), record `record` of list `list`, the
// current chart of dir's PNC.DAT and sets mode "RF" in PATH.DAT, so that
// the chart program shows it when it starts. The signals that end the
// program from outside are held back while the files are written.
bool MakeCurrentChart(const std::string& dir, const ChartRecord& chart, ListPosition pos, int list, int record);
// Clears a chart mode code "DN" (new chart) in dir's PATH.DAT, so that the
// chart program does not come straight back after a cancelled entry.
void ClearNewChartCode(const std::string& dir);

}  // namespace hs::chartin
