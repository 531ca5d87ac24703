#include "installed_files.h"

#include "analysis.h"
#include "textio.h"

namespace hs {

std::string InstalledAnalysisFile() {
  // Every field lies within the first 15 bytes of a 20-byte cell; each
  // cell ends in CR LF so that the file reads as lines of 18 blanks.
  std::string cells;
  for (long n = 0; n < xd::kInstalledSize / xd::kStride; ++n) cells += std::string(18, ' ') + "\r\n";
  AnalysisFile file("", cells);
  file.WriteRaw(xd::kSunRulerLabel, PadRight("Sun-Sign Ruler", xd::kLabelWidth));
  file.WriteRaw(xd::kAscRulerLabel, PadRight("Chart-Asc Ruler", xd::kLabelWidth));
  file.WriteRaw(xd::kOwnSignLabel, PadRight("Own-Sign Planet", xd::kLabelWidth));
  return file.Bytes();
}

namespace {

struct Label {
  int group, row, colour;
  const char* text;
};

// Group 1: personal (value 1) and collective (value 3) aspect counts.
// Group 5: totals 3 (hard), 6 (soft), 9 (quintile and septile families),
// 10 (quincunx). Group 9: totals 1, 2, 4, 5, 7, 8. A group n starts at
// record n, so group 1 has at most four records and group 5 four.
constexpr Label kLabels[] = {
    {1, 19, 2, "PERSONAL:"},     {1, 20, 7, "(SU TO MA)"},
    {1, 22, 9, "COLLECTIVE:"},   {1, 23, 7, "(JU TO PL)"},
    {5, 19, 12, "HARD:"},        {5, 21, 2, "SOFT:"},
    {5, 23, 13, "ESOTERIC:"},    {5, 25, 11, "QUINCUNX:"},
    {9, 18, 12, "MAJOR HARD:"},  {9, 19, 12, "MINOR HARD:"},
    {9, 21, 2, "MAJOR SOFT:"},   {9, 22, 2, "MINOR SOFT:"},
    {9, 24, 13, "QUINT/SEPT:"},  {9, 25, 13, "MINOR ESOT.:"},
};

}  // namespace

std::string InstalledLabelFile() {
  // 30-byte records: group, row and colour right-aligned in 3 bytes each,
  // a blank, the label in 12 bytes, blanks, CR LF in bytes 29-30.
  std::string out;
  for (const Label& l : kLabels) {
    std::string record = PadLeft(std::to_string(l.group), 3) + PadLeft(std::to_string(l.row), 3) +
                         PadLeft(std::to_string(l.colour), 3) + " " + PadRight(l.text, 12);
    out += PadRight(record, kLabelRecordBytes - 2) + "\r\n";
  }
  return out;
}

std::string InstalledPatternFile() { return PatternFileText(PatternFindings{}); }

}  // namespace hs
