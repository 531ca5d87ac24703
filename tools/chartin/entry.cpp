/*
 * Runs the question-and-answer dialogue that adds a chart to a numbered chart list, or picks one
 * already there, and makes it the current chart. The Check functions turn a typed answer into the
 * exact text to store, or give nullopt so that Dialogue asks again. RunEntry hands over to
 * AskAndStore, which takes its starting list from PNC.DAT, asks for the list, the chart and a
 * confirmation, and only then stores: the list record first, then PNC.DAT, then the mode in
 * PATH.DAT. Closing signals are held back around those writes. When the input ends at a question,
 * no chart is added or chosen.
 */
#include "entry.h"

#include <signal.h>

#include <cctype>
#include <functional>
#include <istream>
#include <ostream>

#include "chart_list.h"
#include "chart_modes.h"
#include "path_state.h"
#include "textio.h"

namespace hs::chartin {

namespace {

// Both ends of the range are allowed. The limits are compared before the cast to int, so the
// narrowing only sees a value already within lo and hi.
std::optional<int> InRange(std::string_view t, size_t maxDigits, int lo, int hi) {
  auto v = DigitsField(t, maxDigits);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

// Gregorian rule: 1900 is no leap year, 2000 is one.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "45N00": degrees up to `limit`, one of the two letters, minutes 0..59.
std::optional<std::string> CheckAngle(std::string_view typed, size_t degreeDigits, int limit,
                                      char plus, char minus) {
  // Upper case first, so that "45n00" is found by the search for the capital letters and stored
  // with them.
  const std::string t = ToUpper(Trim(typed));
  const size_t at = t.find_first_of(std::string{plus, minus});
  if (at == std::string::npos) return std::nullopt;
  auto deg = InRange(std::string_view(t).substr(0, at), degreeDigits, 0, limit);
  auto min = InRange(std::string_view(t).substr(at + 1), 2, 0, 59);
  // At the limit itself only zero minutes are allowed: 90N00 passes, 90N01 would lie beyond the
  // pole and is refused.
  if (!deg || !min || (*deg == limit && *min != 0)) return std::nullopt;
  // The degrees lose leading zeros and the minutes are padded to two digits, so "02e5" is stored
  // as "2E05".
  return std::to_string(*deg) + t[at] + TwoDigits(*min);
}

// Trims before measuring, so outer blanks don't count towards the width. The width is in bytes, so
// a letter that takes two bytes in UTF-8 uses two places. An empty text is accepted here; a caller
// that needs one filled in must test for that itself.
std::optional<std::string> CheckText(std::string_view typed, size_t width, bool upper) {
  std::string t = Trim(typed);
  if (t.size() > width) return std::nullopt;
  // Control characters are refused because the text becomes part of a line in a list file. The
  // cast keeps bytes of 128 and up from looking negative, and so below 32, where char is signed.
  for (char c : t)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::nullopt;
  return upper ? ToUpper(t) : t;
}

}  // namespace

// Unlike the first name, this one may not be empty. The emptiness test must come before the look
// at the first character.
std::optional<std::string> CheckLastName(std::string_view t) {
  auto s = CheckText(t, 15, false);
  if (!s || s->empty() || !std::isalpha(static_cast<unsigned char>((*s)[0]))) return std::nullopt;
  return s;
}

std::optional<std::string> CheckFirstName(std::string_view t) { return CheckText(t, 15, false); }

std::optional<std::string> CheckYear(std::string_view t) {
  auto y = InRange(Trim(t), 4, 1700, 2200);
  if (!y) return std::nullopt;
  return std::to_string(*y);
}

// Going through a number drops a leading zero: "07" is stored as "7".
std::optional<std::string> CheckMonth(std::string_view t) {
  auto m = InRange(Trim(t), 2, 1, 12);
  if (!m) return std::nullopt;
  return std::to_string(*m);
}

// Needs the year and month already accepted, since the last day depends on both: for month 2 it is
// 28 in 1900 and 29 in 2000.
std::optional<std::string> CheckDay(std::string_view t, int year, int month) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Guards the index into kDays, whose entry 0 is only a filler so that month 1 is index 1.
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
  auto h = InRange(std::string_view(t).substr(0, colon), 2, 0, 12);
  auto m = InRange(std::string_view(t).substr(colon + 1), 2, 0, 59);
  // The minutes must be typed with two characters, so "7:5" is refused rather than read as 07:05.
  // The hour may have one digit: "7:30" becomes "07:30", the five-character form
  // NormaliseNoonMidnight expects.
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

// Returns the typed text rather than a rewritten number, so a plus sign or trailing zeros are
// kept. The sign is optional and the value must lie within -14 to 14.
std::optional<std::string> CheckZone(std::string_view typed) {
  std::string t = Trim(typed);
  // "-0.667" fits the five columns as "-.667".
  const size_t zero = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  // Drops the zero before the point only when the text is too long: "0.6667" becomes ".6667",
  // while "0.667" already fits and stays as typed.
  if (t.size() > 5 && t.compare(zero, 2, "0.") == 0) t.erase(zero, 1);
  if (t.empty() || t.size() > 5) return std::nullopt;
  bool digit = false, point = false;
  // Allows only digits and one point after the sign. ParseLeadingNumber alone would stop at junk
  // and accept what stands before it, and would also take an exponent.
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
  // The digit flag refuses "-" and ".", which ParseLeadingNumber reads as 0 and the range test
  // would let through.
  if (!digit || v < -14.0 || v > 14.0) return std::nullopt;
  return t;
}

std::optional<int> CheckListNumber(std::string_view t) {
  auto k = InRange(Trim(t), 3, 1, kListCount);
  // The recent-charts list is inside the number range but is not open to entry, so it is excluded
  // separately.
  if (!k || *k == kRecentListNumber) return std::nullopt;
  return k;
}

// Moves the two twelve o'clock cases to one spelling: 12:15 AM becomes 00:15 AM, and 00:15 PM
// becomes 12:15 PM. Other times stay as they are, as does a text that is not five characters long.
void NormaliseNoonMidnight(std::string& time, const std::string& amPm) {
  if (time.size() != 5) return;
  if (amPm == "AM" && time.compare(0, 2, "12") == 0) time.replace(0, 2, "00");
  else if (amPm == "PM" && time.compare(0, 2, "00") == 0) time.replace(0, 2, "12");
}

// ---------------------------------------------------------------- dialogue

namespace {

class Dialogue {
 public:
  Dialogue(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Asks until `check` accepts; nullopt at the end of the input. An empty
  // answer takes `preset` when there is one.
  template <typename T>
  std::optional<T> Ask(const std::string& prompt, const std::string& hint,
                       const std::function<std::optional<T>(std::string_view)>& check,
                       const std::string& preset = "") {
    // The preset goes through `check` like a typed answer. A blank answer without a preset is also
    // handed to `check`, which decides whether empty is allowed, as it is for a first name.
    for (;;) {
      out_ << prompt;
      if (!preset.empty()) out_ << " [" << preset << "]";
      out_ << ": " << std::flush;
      std::string answer;
      if (!std::getline(in_, answer)) {
        out_ << "\n";
        return std::nullopt;
      }
      // getline removes only the LF, so input with CR LF ends would leave a CR that the checks
      // could refuse.
      if (!answer.empty() && answer.back() == '\r') answer.pop_back();
      if (Trim(answer).empty() && !preset.empty()) answer = preset;
      if (auto v = check(answer)) return v;
      out_ << "  " << hint << "\n";
    }
  }

  // Fixes the type to std::string, so that callers can pass a lambda; the compiler could not
  // deduce T of Ask from one.
  std::optional<std::string> AskText(const std::string& prompt, const std::string& hint,
                                     const std::function<std::optional<std::string>(std::string_view)>& check) {
    return Ask<std::string>(prompt, hint, check);
  }

  std::ostream& Out() { return out_; }

 private:
  std::istream& in_;
  std::ostream& out_;
};

// The rest of a new chart after its first name, in list-file form, or
// nullopt when the input ended.
std::optional<ChartRecord> AskChart(Dialogue& d, const std::string& firstName) {
  ChartRecord r;
  r[1] = firstName;
  // Asks for one item and stores it under its number in the record. It returns false only at the
  // end of the input, since a refused answer is asked again inside Ask; the && chains below then
  // stop without asking the remaining questions.
  auto field = [&](int item, const std::string& prompt, const std::string& hint,
                   const std::function<std::optional<std::string>(std::string_view)>& check) {
    auto v = d.AskText(prompt, hint, check);
    if (v) r[item] = *v;
    return v.has_value();
  };
  if (!field(2, "Last name or label", "1 to 15 characters, beginning with a letter.", CheckLastName) ||
      !field(3, "Year", "A year from 1700 to 2200.", CheckYear) ||
      !field(4, "Month (1-12)", "A month from 1 to 12.", CheckMonth))
    return std::nullopt;
  // Year and month are needed as numbers before the day can be checked, which is why the questions
  // are split into two chains. Both texts come from std::to_string, so std::stoi can read them.
  const int year = std::stoi(r[3]), month = std::stoi(r[4]);
  if (!field(5, "Day", "A day that exists in that month.",
             [&](std::string_view t) { return CheckDay(t, year, month); }) ||
      !field(6, "Time (HH:MM, 12-hour clock)", "Hours 0 to 12, a colon, two-digit minutes, e.g. 07:30.", CheckTime) ||
      !field(7, "AM or PM", "Type AM or PM (A or P will do).", CheckAmPm) ||
      !field(8, "Place (town)", "At most 15 characters.", CheckPlace) ||
      !field(9, "Place (region)", "At most 15 characters.", CheckPlace) ||
      !field(10, "Place (country)", "At most 15 characters.", CheckPlace) ||
      !field(11, "Latitude (like 45N00)", "Degrees 0 to 90, N or S, minutes 00 to 59, e.g. 33S52.", CheckLatitude) ||
      !field(12, "Longitude (like 77W00)", "Degrees 0 to 180, W or E, minutes 00 to 59, e.g. 2E20.", CheckLongitude) ||
      !field(13, "Time zone (hours, west positive, e.g. 5)", "A number from -14 to 14 in at most 5 characters, e.g. -.667.", CheckZone))
    return std::nullopt;
  // Has to wait until both the time and AM or PM are known.
  NormaliseNoonMidnight(r[6], r[7]);
  return r;
}

}  // namespace

namespace {

// The first answer after the list: a first name for a new chart, or "#n"
// for chart n of the list.
struct FirstAnswer {
  // Zero has to mark a new chart because an empty firstName is a valid answer and cannot serve as
  // the sign.
  int chosen = 0;  // record number; 0 = a new chart
  std::string firstName;
};

// The charts of a list, one line each: number, name, date, time.
void ShowList(std::ostream& out, const ChartList& file, int list, int count) {
  if (count == 0) {
    out << "N" << list << ".TXT holds no charts yet.\n";
    return;
  }
  for (int r = 1; r <= count; ++r) {
    const auto chart = file.ReadChart(r);
    // An unreadable record is left out of the display but keeps its number, so the numbers shown
    // remain the ones that #n selects.
    if (!chart) continue;
    const ChartRecord shown = ToListForm(*chart);
    // The date is printed as month-day-year, for example 7-4-1990.
    out << PadLeft(std::to_string(r), 4) << "  " << PadRight(DisplayName(shown), 15) << " " << shown[4] << "-"
        << shown[5] << "-" << shown[3] << " " << shown[6] << " " << shown[7] << "  " << shown[8] << "\n";
  }
  out << "Type #n at the first-name question to make chart n the current chart.\n";
}

// True when the chart program can show the chart of record r as its
// current chart (a label that begins with a letter, birth data it can
// compute).
bool CanBeCurrent(const ChartList& file, int r) {
  const auto chart = file.ReadChart(r);
  if (!chart) return false;
  const std::string& label = (*chart)[2];
  // Code 64 is the one just before 'A', so labels starting with a digit or a blank are refused.
  // The cast lets bytes of 128 and up pass where char is signed.
  return !label.empty() && static_cast<unsigned char>(label[0]) > 64 && ChartRecordUsable(*chart);
}

// Makes `chart` (in-memory form), record `record` of list `list`, the
// current chart of PNC.DAT and sets mode "RF" in PATH.DAT, so that the
// chart program shows it when it starts.
bool MakeCurrent(const std::string& dir, const ChartRecord& chart, ListPosition pos, int list, int record) {
  // `pos` is a copy of the position read from PNC.DAT; only the list name and record number are
  // replaced and its other contents go back as read.
  pos.listName = "N" + std::to_string(list);
  pos.recordNumber = record;
  const std::string pathFile = InFolder(dir, kPathFile);
  RestoreFromCopy(pathFile, InFolder(dir, kPathCopy));
  // The order matters: if PNC.DAT cannot be written, && leaves the mode in PATH.DAT alone, so the
  // mode is not set for a chart that was not stored.
  return SetPncCurrentChart(InFolder(dir, kPncFile), chart, pos) && RewritePathLine(pathFile, 18, std::string(ModeText(ChartMode::kEntered)));
}

// Holds back the signals that end the program from outside (SIGTERM,
// SIGHUP, SIGINT) while the files are written, so that a close never cuts
// a chart list record or the state files in half; a signal that came
// meanwhile is taken when the writes are done.
class CloseHeld {
 public:
  // Saves the earlier mask in before_, so that the destructor puts back exactly what was there,
  // including signals that were already blocked.
  CloseHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~CloseHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  // A copy would restore the mask when it is destroyed, ending the hold while the original still
  // needs it.
  CloseHeld(const CloseHeld&) = delete;
  CloseHeld& operator=(const CloseHeld&) = delete;

 private:
  sigset_t before_{};
};

EntryResult AskAndStore(const std::string& dir, std::istream& in, std::ostream& out) {
  Dialogue d(in, out);
  const std::string pncPath = InFolder(dir, kPncFile);
  RestoreFromCopy(pncPath, InFolder(dir, kPncCopy));
  ListPosition pos;
  ReadPncFile(pncPath, pos);
  int preset = ListNumber(pos.listName);
  // The last chart may have come from the recent-charts list, which CheckListNumber refuses; as a
  // preset it would make a blank answer fail each time, so list 1 is offered.
  if (preset == kRecentListNumber) preset = 1;

  out << "HORISTELL chart entry: add a chart to a chart list file, or choose one of its charts.\n";
  EntryResult result;
  auto list = d.Ask<int>("List file number (1-100, not 91)",
                         "A number from 1 to 100; 91 is the recent-charts list.", CheckListNumber,
                         std::to_string(preset));
  if (!list) return result;
  const ChartList file = ChartList::Numbered(dir, *list);
  const int count = file.Count();
  ShowList(out, file, *list, count);
  // A full list still allows choosing: the prompt, the hint and the check below all switch to
  // accepting only #n.
  const bool full = count >= kMaxListRecords;
  if (full) out << "List N" << *list << " is full (" << kMaxListRecords << " charts): choose one with #n.\n";
  auto first = d.Ask<FirstAnswer>(
      full ? "Chart to make current (#n)" : "First name (or #n)",
      full ? "Type # and a chart number of the list, e.g. #1."
           : "At most 15 characters (may be left empty), or # and a chart number that can be shown.",
      [&](std::string_view typed) -> std::optional<FirstAnswer> {
        const std::string t = Trim(typed);
        // A leading # is taken as a chart number and never as a name, so "#abc" is refused instead
        // of starting a new chart.
        if (!t.empty() && t[0] == '#') {
          const auto r = DigitsField(std::string_view(t).substr(1), 3);
          // The number must lie within the list before CanBeCurrent reads that record.
          if (!r || *r < 1 || *r > count || !CanBeCurrent(file, static_cast<int>(*r))) return std::nullopt;
          return FirstAnswer{static_cast<int>(*r), ""};
        }
        if (full) return std::nullopt;
        auto name = CheckFirstName(t);
        if (!name) return std::nullopt;
        return FirstAnswer{0, *name};
      });
  if (!first) {
    out << "No chart added.\n";
    return result;
  }
  if (first->chosen > 0) {
    // Dereferenced without a test because the check above accepted the number only after
    // CanBeCurrent had read this record.
    const ChartRecord chart = *file.ReadChart(first->chosen);
    result.chosen = true;
    result.list = *list;
    result.record = first->chosen;
    out << "Chart " << first->chosen << " of N" << *list << ".TXT, " << DisplayName(chart)
        << ", is the current chart.\n";
    // Lives until the return, so it covers both state files; a signal that arrived meanwhile takes
    // effect when it is destroyed.
    const CloseHeld held;
    if (!MakeCurrent(dir, chart, pos, *list, first->chosen))
      out << "Could not update PNC.DAT or PATH.DAT; choose the chart with Load File.\n";
    return result;
  }
  auto chart = AskChart(d, first->firstName);
  if (!chart) {
    out << "No chart added.\n";
    return result;
  }
  // Shows the record line after the noon and midnight change, so the user confirms the time in its
  // final form.
  out << "\n" << JoinRecordLine(*chart) << "\n";
  auto yes = d.AskText("Add this chart to N" + std::to_string(*list) + ".TXT? (Y/N)", "Type Y or N.",
                       [](std::string_view t) -> std::optional<std::string> {
                         const std::string a = ToUpper(Trim(t));
                         if (a == "Y" || a == "N") return a;
                         return std::nullopt;
                       });
  if (!yes || *yes != "Y") {
    out << "No chart added.\n";
    return result;
  }
  // One hold spans the append and the state files, so a close cannot fall between the new record
  // and the update that makes it current.
  const CloseHeld held;
  const ChartList::Appended appended = file.Append(*chart);
  // Without a record number nothing is made current, and `result` keeps added unset, so RunEntry
  // treats this like a cancelled entry.
  if (!appended.record) {
    out << appended.message << ". No chart added.\n";
    return result;
  }
  const int record = *appended.record;
  result.added = true;
  result.list = *list;
  result.record = record;
  // The chart program starts on the new chart.
  const bool stateOk = MakeCurrent(dir, ToMemoryForm(*chart), pos, *list, record);
  out << "Added " << DisplayName(*chart) << " as chart " << record << " of N" << *list << ".TXT.\n";
  if (!stateOk) out << "Could not update PNC.DAT or PATH.DAT; choose the chart with Load File.\n";
  return result;
}

}  // namespace

EntryResult RunEntry(const std::string& dir, std::istream& in, std::ostream& out) {
  const EntryResult result = AskAndStore(dir, in, out);
  if (!result.added && !result.chosen) {
    // The chart program came here with "DN" (new chart); kept, it would
    // send the user straight back after a cancelled entry.
    const std::string pathFile = InFolder(dir, kPathFile);
    const CloseHeld held;
    // Only the new-chart mode is cleared; another mode in PATH.DAT is left as it stands, and an
    // empty or missing file is not touched.
    if (FileSize(pathFile) > 0 && IsMode(ReadPathFile(pathFile).QX, ChartMode::kNewChart)) RewritePathLine(pathFile, 18, "");
  }
  return result;
}

}  // namespace hs::chartin
