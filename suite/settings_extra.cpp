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
  std::string (*write)(const Settings&);
  bool (*read)(std::string_view, Settings&);
  bool (*atDefault)(const Settings&);
};

constexpr std::string_view kEphemerisNames[2] = {"Classic", "Precise"};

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
};

}  // namespace

std::string FormatExtraSettings(const Settings& s) {
  std::string out;
  for (const ExtraItem& item : kExtraItems) out += std::string(item.name) + " " + item.write(s) + "\r\n";
  return out;
}

std::string ParseExtraSettings(const std::string& content, const std::string& name, Settings& s) {
  std::string problem;
  int number = 0;
  for (const std::string& raw : SplitLines(content)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : Trim(line.substr(blank + 1));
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
