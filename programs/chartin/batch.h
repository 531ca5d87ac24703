// batch: CHARTIN's command line for batches of charts.
//
//   CHARTIN --export N1 charts.csv    list N1 to a CSV (or .aaf) file
//   CHARTIN --import charts.csv N5    a CSV (or .aaf) file appended to N5
//       [--dates dmy|mdy]             a plain "date" column also as D.M.YYYY
//                                     or DD/MM/YYYY (dmy), MM/DD/YYYY (mdy)
//       [--again]                     charts N5 holds already added again
//
// Owns: reading the arguments, the export and import runs with one line per
// chart not taken (and why) and a closing count.
// Does not own: the formats (exchange.h), the list files (suite/chart_list.h).
// Depends on: exchange, list_file, atlas.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "chart_record.h"

namespace hs::chartin {

// Runs the command line in folder `dir` when it asks for a batch; nullopt
// when the arguments ask for none (the chart manager's screen then runs).
// The exit code: 0 all taken, 2 some charts not taken, 1 a file could not
// be read or written or the arguments are wrong (a line on err says which).
std::optional<int> RunBatch(const std::string& dir, const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err);

// The line for a file to import that could not be read, `name` as the
// user gave it: a folder is called one, anything else is not found.
inline std::string UnreadableImportLine(const std::string& path, const std::string& name) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return name + " is a folder: name a .csv or .aaf file";
  return "File not found: " + name;
}

// "N5" or "5" (1..100) as a list number; 0 when it is none.
int ListArgument(const std::string& text);

// The records of a list as an export writes them: each checked as the
// form checks it; a record that is no chart (a damaged file) is left out
// with the reason in `problems` ("record 3: not written: the year is ...").
std::vector<ChartRecord> ExportableRecords(const std::vector<std::string>& lines, std::vector<std::string>& problems);

}  // namespace hs::chartin
