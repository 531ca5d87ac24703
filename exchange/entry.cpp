#include "entry.h"

#include <signal.h>

#include <algorithm>
#include <cctype>

#include "chart_list.h"
#include "chart_modes.h"
#include "path_state.h"
#include "text437.h"
#include "textio.h"

namespace hs::chartin {

namespace {

// Both lo and hi are accepted. A text that is not a number and a number out of range both give
// nullopt, so callers need one test.
std::optional<int> InRange(std::string_view t, size_t maxDigits, int lo, int hi) {
  auto v = DigitsField(t, maxDigits);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

// 2000 is a leap year, 1900 and 2200 are not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "45N00": degrees up to `limit`, one of the two letters, minutes 0..59.
std::optional<std::string> CheckAngle(std::string_view typed, size_t degreeDigits, int limit,
                                      char plus, char minus) {
  const std::string t = ToUpper(Trim(typed));
  const size_t at = t.find_first_of(std::string{plus, minus});
  if (at == std::string::npos) return std::nullopt;
  auto deg = InRange(std::string_view(t).substr(0, at), degreeDigits, 0, limit);
  auto min = InRange(std::string_view(t).substr(at + 1), 2, 0, 59);
  // The limit itself is allowed only with no minutes: 90N00 passes, 90N01 does not.
  if (!deg || !min || (*deg == limit && *min != 0)) return std::nullopt;
  // Degrees lose leading zeros and minutes get two digits, so "05n30" becomes "5N30".
  return std::to_string(*deg) + t[at] + TwoDigits(*min);
}

std::optional<std::string> CheckText(std::string_view typed, size_t width, bool upper) {
  std::string t = Trim(typed);
  // The width counts bytes after trimming. A longer text is refused, not cut; CheckRecord cuts its
  // texts beforehand.
  if (t.size() > width) return std::nullopt;
  // Without the cast to unsigned, letters from 128 up would be negative where char is signed and
  // be refused as control characters.
  for (char c : t)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::nullopt;
  return upper ? ToUpper(t) : t;
}

}  // namespace

std::optional<std::string> CheckLastName(std::string_view t) {
  auto s = CheckText(t, 15, false);
  // The test for an empty text must come before the first character is read, and isalpha is
  // defined for unsigned char values but not for negative ones.
  if (!s || s->empty() || !std::isalpha(static_cast<unsigned char>((*s)[0]))) return std::nullopt;
  return s;
}

std::optional<std::string> CheckFirstName(std::string_view t) { return CheckText(t, 15, false); }

std::optional<std::string> CheckYear(std::string_view t) {
  auto y = InRange(Trim(t), 4, 1700, 2200);
  if (!y) return std::nullopt;
  return std::to_string(*y);
}

std::optional<std::string> CheckMonth(std::string_view t) {
  auto m = InRange(Trim(t), 2, 1, 12);
  if (!m) return std::nullopt;
  return std::to_string(*m);
}

std::optional<std::string> CheckDay(std::string_view t, int year, int month) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Tested before the table is read, because month is its index; entry 0 of the table only lets
  // January be 1.
  if (month < 1 || month > 12) return std::nullopt;
  const int last = kDays[month] + (month == 2 && LeapYear(year) ? 1 : 0);
  auto d = InRange(Trim(t), 2, 1, last);
  if (!d) return std::nullopt;
  return std::to_string(*d);
}

std::optional<std::string> CheckTime(std::string_view typed) {
  const std::string t = Trim(typed);
  const size_t colon = t.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // Takes hours of the twelve-hour clock only; ClockOf is the one that reads 15:20.
  auto h = InRange(std::string_view(t).substr(0, colon), 2, 0, 12);
  auto m = InRange(std::string_view(t).substr(colon + 1), 2, 0, 59);
  // The minutes need both digits, so "9:5" is refused, while "9:05" becomes "09:05".
  if (!h || !m || t.size() - colon - 1 != 2) return std::nullopt;
  return TwoDigits(*h) + ":" + TwoDigits(*m);
}

std::optional<std::string> CheckAmPm(std::string_view typed) {
  const std::string t = ToUpper(Trim(typed));
  if (t == "A" || t == "AM") return "AM";
  if (t == "P" || t == "PM") return "PM";
  return std::nullopt;
}

std::optional<std::string> CheckPlace(std::string_view t) { return CheckText(t, 15, true); }

std::optional<std::string> CheckLatitude(std::string_view t) { return CheckAngle(t, 2, 90, 'N', 'S'); }

std::optional<std::string> CheckLongitude(std::string_view t) {
  return CheckAngle(t, 3, 180, 'W', 'E');
}

std::optional<std::string> CheckZone(std::string_view typed) {
  std::string t = Trim(typed);
  // "-0.667" fits the five columns as "-.667".
  const size_t zero = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  // Only a text too long for the columns loses its zero: "-0.5" stays as typed.
  if (t.size() > 5 && t.compare(zero, 2, "0.") == 0) t.erase(zero, 1);
  if (t.empty() || t.size() > 5) return std::nullopt;
  // A sign or a point alone is no number, so one digit at least must be seen, and a second point
  // is refused.
  bool digit = false, point = false;
  for (size_t i = zero; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  const double v = ParseLeadingNumber(t);
  if (!digit || v < -14.0 || v > 14.0) return std::nullopt;
  return t;
}

std::optional<int> CheckListNumber(std::string_view t) {
  auto k = InRange(Trim(t), 3, 1, kListCount);
  // One number inside the range is reserved for the recent list and cannot be chosen here.
  if (!k || *k == kRecentListNumber) return std::nullopt;
  return k;
}

// Turns "12:10" AM into "00:10" and "00:10" PM into "12:10". Other hours, and texts that are not
// five characters long, stay as they are.
void NormaliseNoonMidnight(std::string& time, const std::string& amPm) {
  if (time.size() != 5) return;
  if (amPm == "AM" && time.compare(0, 2, "12") == 0) time.replace(0, 2, "00");
  else if (amPm == "PM" && time.compare(0, 2, "00") == 0) time.replace(0, 2, "12");
}

std::optional<ClockTime> ClockOf(std::string_view typed, std::string_view amPmTyped) {
  std::string t = Trim(typed);
  std::string amPm = ToUpper(Trim(amPmTyped));
  // "10:30 PM" in one text.
  for (const char* tail : {"AM", "PM", "A", "P"}) {
    const std::string up = ToUpper(t);
    const size_t n = std::string_view(tail).size();
    // A marker at the end of the time is taken only when none was given separately. With both, it
    // stays in the text and the length test on the minutes refuses it.
    if (up.size() > n && up.compare(up.size() - n, n, tail) == 0 && amPm.empty()) {
      amPm = tail;
      t = Trim(std::string_view(t).substr(0, t.size() - n));
      break;
    }
  }
  // Seconds ("10:30:45"): the time to the nearest minute, never past 23:59.
  if (std::count(t.begin(), t.end(), ':') == 2) {
    const size_t last = t.rfind(':');
    const auto seconds = InRange(std::string_view(t).substr(last + 1), 2, 0, 59);
    if (!seconds || t.size() - last - 1 != 2) return std::nullopt;
    t.resize(last);
    if (*seconds >= 30) {
      // Calls itself with the seconds removed, so one colon is left and it goes no deeper.
      // "11:59:45" AM is 719 minutes, plus 1 makes 720, which is "12:00".
      const auto plain = ClockOf(t, amPm);
      if (!plain) return std::nullopt;
      const int total = std::min(Hour24(plain->time, plain->amPm) * 60 +
                                     static_cast<int>(ParseLeadingNumber(plain->time.substr(3))) + 1,
                                 23 * 60 + 59);
      t = TwoDigits(total / 60) + ":" + TwoDigits(total % 60);
      // The rebuilt time is on the 24-hour clock, so an old marker would now be wrong; without
      // one, the code below works it out from the hour.
      amPm.clear();
    }
  }
  const size_t sep = t.find_first_of(":.");
  if (sep == std::string::npos || t.size() - sep - 1 != 2) return std::nullopt;
  auto h = InRange(std::string_view(t).substr(0, sep), 2, 0, 23);
  auto m = InRange(std::string_view(t).substr(sep + 1), 2, 0, 59);
  if (!h || !m) return std::nullopt;
  // Each text is built whole before the result is: g++ 12 at -O3 takes a
  // short literal assigned into a default-made member for a read of
  // uninitialised bytes.
  const bool twelveHour = !amPm.empty();
  // Without a marker the hour decides: "15:20" becomes "03:20" PM, "12:05" stays PM, and "00:10"
  // is AM.
  const std::optional<std::string> ap = twelveHour ? CheckAmPm(amPm) : std::string(*h >= 12 ? "PM" : "AM");
  // With a marker an hour above 12 is refused, so "13:00" PM does not pass.
  if (!ap || (twelveHour && *h > 12)) return std::nullopt;
  const int hour = twelveHour || *h <= 12 ? *h : *h - 12;
  ClockTime c{TwoDigits(hour) + ":" + TwoDigits(*m), *ap};
  NormaliseNoonMidnight(c.time, c.amPm);
  return c;
}

int Hour24(const std::string& time, const std::string& amPm) {
  // The remainder brings 12 to 0, so 12:10 AM gives hour 0 and 12:10 PM gives 12. A marker other
  // than PM counts as AM.
  const int h = static_cast<int>(ParseLeadingNumber(time)) % 12;
  return ToUpper(Trim(amPm)) == "PM" ? h + 12 : h;
}

CheckedRecord CheckRecord(const ChartRecord& in) {
  ChartRecord r;
  CheckedRecord out;
  // An item quoted in the reason: at most 40 characters of it.
  auto shown = [](const std::string& t) { return "\"" + (t.size() > 40 ? t.substr(0, 40) + "..." : t) + "\""; };
  // Stores a good value in the record, or writes the reason with the text as it was given, so a
  // chain of calls joined by || stops at the first failure and keeps its reason.
  auto take = [&](int item, const char* what, const char* hint, const std::optional<std::string>& v) {
    if (v) {
      r[item] = *v;
      return true;
    }
    out.reason = std::string("the ") + what + " is " + shown(Trim(in[item])) + ": " + hint;
    return false;
  };
  // Names and places longer than 15 characters are shortened here, where CheckText would refuse
  // them.
  auto cut = [&](int item) { return Trim(in[item]).substr(0, 15); };
  if (!take(1, "first name", "printable characters only", CheckFirstName(cut(1))) ||
      !take(2, "last name", "1 to 15 characters, beginning with a letter", CheckLastName(cut(2))) ||
      !take(3, "year", "a year from 1700 to 2200", CheckYear(in[3])) ||
      !take(4, "month", "a month from 1 to 12", CheckMonth(in[4])))
    return out;
  // std::stoi cannot throw here, as both texts have just come out of their checks as plain
  // numbers. The day needs them, so it is checked after them.
  const int year = std::stoi(r[3]), month = std::stoi(r[4]);
  if (!take(5, "day", "a day that exists in that month", CheckDay(in[5], year, month))) return out;
  const auto clock = ClockOf(in[6], in[7]);
  if (!clock) {
    out.reason = "the time is " + shown(Trim(in[6] + " " + in[7])) + ": HH:MM with AM or PM, or a 24-hour time";
    return out;
  }
  r[6] = clock->time;
  r[7] = clock->amPm;
  for (int k = 8; k <= 10; ++k)
    if (!take(k, "place", "printable characters only", CheckPlace(UpperCp437(cut(k))))) return out;
  if (!take(11, "latitude", "like 45N00 (degrees 0 to 90, N or S, minutes)", CheckLatitude(in[11])) ||
      !take(12, "longitude", "like 77W00 (degrees 0 to 180, W or E, minutes)", CheckLongitude(in[12])) ||
      !take(13, "zone", "hours west positive, -14 to 14, like 5 or -5.5", CheckZone(in[13])))
    return out;
  // Copied only when all items have passed, so a result with a reason has its record left as made.
  out.record = r;
  return out;
}

namespace {

// Makes `chart` (in-memory form), record `record` of list `list`, the
// current chart of PNC.DAT and sets mode "RF" in PATH.DAT, so that the
// chart program shows it when it starts.
bool MakeCurrentChartUnheld(const std::string& dir, const ChartRecord& chart, ListPosition pos, int list, int record) {
  // pos is a copy, so these changes do not reach the caller's position.
  pos.listName = "N" + std::to_string(list);
  pos.recordNumber = record;
  const std::string pathFile = InFolder(dir, kPathFile);
  RestoreFromCopy(pathFile, InFolder(dir, kPathCopy));
  // The mode in PATH.DAT is set only if the chart was written to PNC.DAT, so a failed write does
  // not send the chart program to a chart that was not stored.
  return SetPncCurrentChart(InFolder(dir, kPncFile), chart, pos) && RewritePathLine(pathFile, 18, std::string(ModeText(ChartMode::kEntered)));
}

}  // namespace

bool MakeCurrentChart(const std::string& dir, const ChartRecord& chart, ListPosition pos, int list, int record) {
  // Needs a name: an unnamed object would be gone at the end of this line, before the files are
  // written.
  const CloseHeld held;
  return MakeCurrentChartUnheld(dir, chart, pos, list, record);
}

void ClearNewChartCode(const std::string& dir) {
  const std::string pathFile = InFolder(dir, kPathFile);
  const CloseHeld held;
  // Only the new-chart mode is cleared, and other modes stay. The size test comes first so that a
  // missing or empty PATH.DAT is neither read nor rewritten.
  if (FileSize(pathFile) > 0 && IsMode(ReadPathFile(pathFile).QX, ChartMode::kNewChart)) RewritePathLine(pathFile, 18, "");
}

}  // namespace hs::chartin
