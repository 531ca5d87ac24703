// list_file: a chart list file as CHARTIN reads and writes it whole.
//
// Owns: reading every record line of a list file as far as it can be
// read (a torn last record, junk bytes, CR-only or LF-only lines, records
// of blanks), writing a list file back whole and atomically, and the
// record operations of the chart manager (add, replace, delete).
// Does not own: the record layout (suite/chart_list.h).
// Depends on: hs_records, textio.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hs::chartin {

struct ListLines {
  bool readable = true;             // false: the file exists and cannot be read
  std::vector<std::string> lines;   // 118 characters each, controls as blanks
};
// Records are lines ended by CR LF (or, in a file holding none, by LF or
// CR alone); a line is padded or cut to 118 characters. Empty lines and an
// end-of-file mark are not records; a record of blanks is. A missing file
// is an empty list.
ListLines ReadListLines(const std::string& path);
// Writes the records as 120-byte records through a temporary file and a
// rename. False when the write failed (the file is then unchanged).
bool WriteListLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace hs::chartin
