// exchange: chart lists to and from CSV and AAF files.
//
// Owns: the CSV columns (a header row, one chart a line, UTF-8), the AAF
// lines (#A93, #B93, and our #HSTL line that keeps what AAF cannot carry:
// the region and the exact zone text), filling missing coordinates and
// zones from the atlas and the time-zone database, and the reasons a line
// is not taken.
// Does not own: the record checks (entry.h), the atlas (atlas.h), the
// zone of a moment (zone.h), the list files (suite/chart_list.h).
// Depends on: entry, atlas, zone, text437, textio.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart_record.h"

namespace hs::chartin {

class Atlas;
// The atlas when a chart needs it (opened on the first call; null when it
// cannot be had).
using AtlasLookup = std::function<const Atlas*()>;

// The CSV header row, in the column order export writes.
inline constexpr std::string_view kCsvHeader =
    "first_name,last_name,year,month,day,time,am_pm,place,region,country,latitude,longitude,zone";

enum class ExchangeFormat { kCsv, kAaf };
// By the file name's ending: ".aaf" (any case) is AAF, anything else CSV.
ExchangeFormat FormatOfFile(std::string_view fileName);

// The records (list-file form, code page 437) as a file of that format.
std::string ExportRecords(const std::vector<ChartRecord>& listForm, ExchangeFormat format);

struct Imported {
  std::vector<ChartRecord> records;  // list-file form, checked
  std::vector<int> lines;            // the line of the file each record came from
  std::vector<std::string> problems; // "line 4: not taken: the year is "1500": ..."
  // Charts taken with a change worth saying: "line 4: cut to 15
  // characters: ...", a character code page 437 lacks stored as "?".
  std::vector<std::string> notes;
};
// How a CSV column named plain "date" reads D.M.YYYY and DD/MM/YYYY: not
// at all (only YYYY-MM-DD), day first or month first. A column named
// date_dmy or date_mdy says it itself.
enum class DateOrder { kIsoOnly, kDayFirst, kMonthFirst };
// Reads a file's text (CSV: latitude and longitude also in decimal degrees,
// north and east positive; times also with seconds, to the nearest
// minute); every chart that can be taken is checked and, where
// only a place and a country are given, completed from the atlas (latitude,
// longitude) and the time-zone database (the zone of the birth moment).
Imported ImportRecords(std::string_view text, ExchangeFormat format, const AtlasLookup& atlas,
                       DateOrder dates = DateOrder::kIsoOnly);

// A CSV file of any length read one chart line at a time, each taken as
// ImportRecords takes it (checked, completed from the atlas where the
// place's coordinates or the zone are missing); only the line being read
// is held.
struct CsvColumns;
class CsvChartStream {
 public:
  // Reads the header row.
  CsvChartStream(std::istream& in, AtlasLookup atlas, DateOrder dates = DateOrder::kIsoOnly);
  ~CsvChartStream();
  CsvChartStream(const CsvChartStream&) = delete;
  CsvChartStream& operator=(const CsvChartStream&) = delete;

  // "" when the header row names the columns; else why nothing is read
  // ("line 1: ...").
  const std::string& HeaderProblem() const { return headerProblem_; }

  struct Row {
    int line = 0;                       // 1-based line of the file
    std::optional<ChartRecord> record;  // list-file form, checked; none when not taken
    std::vector<std::string> problems;  // "line 4: not taken: ...", "line 4: cut to 15 characters: ..."
  };
  // The next chart line (blank lines skipped); false at the end.
  bool Next(Row& row);

 private:
  std::istream& in_;
  AtlasLookup atlas_;
  DateOrder dates_;
  std::unique_ptr<CsvColumns> columns_;
  std::string headerProblem_;
  int line_ = 0;
};

// For each record imported, whether a list holding these record lines
// (118 characters each) has it already: the same file imported twice.
std::vector<bool> AlreadyListed(const Imported& imported, const std::vector<std::string>& listLines);

}  // namespace hs::chartin
