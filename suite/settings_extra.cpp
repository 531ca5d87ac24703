// HSEXTRA.DAT: the settings beside PREF-CHT.DAT's fixed 265 lines.
#include <string>
#include <string_view>

#include "settings.h"
#include "textio.h"

namespace hs {

namespace {

// One setting: its name in the file, its default, and how its value is
// written and read (Read gives false for a value it cannot take).
struct ExtraItem {
  std::string_view name;
  // Gives the value alone; FormatExtraSettings puts the name and a blank before it and CR LF after
  // it.
  std::string (*write)(const Settings&);
  // Each reader below sets its field after the whole value has passed, so a refused value leaves
  // the setting as it was.
  bool (*read)(std::string_view, Settings&);
  bool (*atDefault)(const Settings&);
};

constexpr std::string_view kEphemerisNames[2] = {"Classic", "Precise"};

// The index is the value of W2: "Return" reads as 3, and 3 is written as "Return". A W2 outside
// 0..4 is written as "None".
constexpr std::string_view kSecondNames[5] = {"None", "Synastry", "Progressed", "Return", "ReturnAlone"};

// A whole number of at most 4 digits within lo..hi.
bool ReadSmall(std::string_view v, int lo, int hi, int& out) {
  // Four digits keep n at 9999 or less, so the sum below cannot overflow. "0007" passes and gives
  // 7; "00007", "-7" and an empty value are refused.
  if (v.empty() || v.size() > 4) return false;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

// A text without control characters (it is written back on one line).
bool ReadLine(std::string_view v, std::string& out) {
  // Where char is signed, a byte above 127 is negative; without the cast it would count as a
  // control character and accented text would be refused.
  for (char c : v)
    if (static_cast<unsigned char>(c) < 32) return false;
  out = std::string(v);
  return true;
}

constexpr ExtraItem kExtraItems[] = {
    {"EPHEMERIS", [](const Settings& s) { return std::string(kEphemerisNames[s.EPH == 1]); },
     [](std::string_view v, Settings& s) {
       for (int k = 0; k < 2; ++k)
         if (v == kEphemerisNames[k]) {
           s.EPH = k;
           return true;
         }
       return false;
     },
     [](const Settings& s) { return s.EPH == 0; }},
    {"SECOND", [](const Settings& s) { return std::string(kSecondNames[s.W2 >= 0 && s.W2 <= 4 ? s.W2 : 0]); },
     [](std::string_view v, Settings& s) {
       for (int k = 0; k < 5; ++k)
         if (v == kSecondNames[k]) {
           s.W2 = k;
           return true;
         }
       return false;
     },
     [](const Settings& s) { return s.W2 == 0; }},
    {"PARTNER", [](const Settings& s) { return s.PARTNER; },
     [](std::string_view v, Settings& s) { return ReadLine(v, s.PARTNER); },
     [](const Settings& s) { return s.PARTNER.empty(); }},
    {"SYNASTRY.ORBS", [](const Settings& s) { return std::to_string(s.SYNORB); },
     [](std::string_view v, Settings& s) { return ReadSmall(v, 0, kOrbSetCount, s.SYNORB); },
     [](const Settings& s) { return s.SYNORB == 0; }},
    {"PROGRESSED.TO", [](const Settings& s) { return s.PROGDATE; },
     [](std::string_view v, Settings& s) { return ReadLine(v, s.PROGDATE); },
     [](const Settings& s) { return s.PROGDATE.empty(); }},
    {"RETURN.YEAR", [](const Settings& s) { return std::to_string(s.RETYEAR); },
     [](std::string_view v, Settings& s) { return ReadSmall(v, 0, 9999, s.RETYEAR); },
     [](const Settings& s) { return s.RETYEAR == 0; }},
    {"RETURN.PLACE", [](const Settings& s) { return s.RETPLACE; },
     [](std::string_view v, Settings& s) { return ReadLine(v, s.RETPLACE); },
     [](const Settings& s) { return s.RETPLACE.empty(); }},
};

}  // namespace

// With all settings at their defaults the text is the single line "EPHEMERIS Classic".
std::string FormatExtraSettings(const Settings& s) {
  std::string out;
  // The ephemeris line always; the others once they hold something.
  for (const ExtraItem& item : kExtraItems)
    if (item.name == "EPHEMERIS" || !item.atDefault(s)) out += std::string(item.name) + " " + item.write(s) + "\r\n";
  return out;
}

// Applies the lines to s in file order, so a repeated name ends with its last readable value.
// Nothing is reset first: a setting without a line keeps what the caller put in s, which must
// therefore hold the defaults beforehand.
std::string ParseExtraSettings(const std::string& content, const std::string& name, Settings& s) {
  std::string problem;
  int number = 0;
  for (const std::string& raw : SplitLines(content)) {
    // Counted before blank lines are skipped, so the message gives the line's true place in the
    // file.
    ++number;
    if (Trim(raw).empty()) continue;
    const std::string line = TrimLeft(raw);
    const size_t blank = line.find(' ');
    // Without a blank, npos makes the whole line the key; a bare "PARTNER" then reads as an empty
    // text.
    const std::string key = line.substr(0, blank);
    // A record keeps its blanks: its fields are fixed columns.
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const std::string value = key == "PARTNER" ? rest : Trim(rest);
    // Stays false for an unknown name too, so that is reported like a bad value. Just the first
    // problem is kept, while later lines are still read.
    bool read = false;
    for (const ExtraItem& item : kExtraItems)
      if (item.name == key) read = item.read(value, s);
    if (!read && problem.empty())
      problem = name + " line " + std::to_string(number) + " not understood: the default is used";
  }
  return problem;
}

bool ExtraSettingsAtDefaults(const Settings& s) {
  for (const ExtraItem& item : kExtraItems)
    if (!item.atDefault(s)) return false;
  return true;
}

}  // namespace hs
