// chart_list: chart list files N1.TXT .. N100.TXT and the recent-charts
// list N91.TXT.
//
// Owns: the 120-byte record layout (field columns, the start and width
// texts), the conversions between the list-file form of a ChartRecord
// ("45N00", "11:30") and its in-memory form ("+45.00", "11.30"), the display
// name of a chart, the usability test of a record, the one reader and
// writer of list files (by 120-byte records whatever their line ends:
// CR LF, LF, CR or none), appending a record, and the newest-first
// recent-charts rule. CHARTIN and the chart program both use them.
// Does not own: the ChartRecord type (chart_record.h), the browser screens
// that page through a list, PATH.DAT and PNC.DAT (path_state.h).
// Depends on: textio.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart_record.h"
#include "textio.h"

namespace hs {

inline constexpr int kChartItems = 13;        // items 1..13 of a record
inline constexpr int kRecordBytes = 120;      // one record: 118 characters and CR LF
inline constexpr int kRecordChars = 118;      // the text line of a record
inline constexpr int kNameFieldBytes = 30;    // last name (1..15), first name (16..30)
inline constexpr int kMaxListRecords = 100;   // records of a list file that are used
inline constexpr int kRecentListMax = 20;     // records kept in N91.TXT
inline constexpr int kRecentListNumber = 91;  // N91.TXT is the recent-charts list
inline constexpr int kListCount = 100;        // list files N1 .. N100

// Field k (1..13) starts at the number in characters 3k-2 .. 3k of the
// first text and has the width in the same characters of the second.
inline constexpr std::string_view kFieldStarts = "16 1  31 36 39 42 48 51 66 81 96 104112";
inline constexpr std::string_view kFieldWidths = "15 15 4  2  2  5  2  15 15 15 7  7  5  ";
int FieldStart(int k);  // 1-based column
int FieldWidth(int k);

// ---------------------------------------------------------------- records

// The 13 items of a 118-character record line, each taken from its columns
// with blanks removed at both ends (list-file form). A shorter line gives
// empty items for the missing columns.
ChartRecord SplitRecordLine(std::string_view line);
// The 118-character record line of a list-file-form record: each item
// left-aligned in its field (a longer item is cut), blanks elsewhere.
std::string JoinRecordLine(const ChartRecord& listForm);

// List-file form -> in-memory form, as a chart is loaded from a list:
// items trimmed, the first ":" of the time becomes ".", latitude
// "33S52" -> "-33.52", longitude "2E20" -> "-2.20" ("N"/"W" give "+"),
// items 3..13 upper case.
ChartRecord ToMemoryForm(const ChartRecord& listForm);
// In-memory form -> list-file form, for display: "." of the time becomes
// ":"; latitude "-33.52" -> "33S52", "+45.00" or "45.00" -> "45N00";
// longitude "+77.00" -> "77W00", "-2.20" -> "2E20"; whole degrees
// "-45" -> "45S00".
ChartRecord ToListForm(const ChartRecord& memoryForm);
// Latitude / longitude alone, in both directions (used by chart entry and
// PATH.DAT lines 10 and 11 as well).
std::string LatitudeToMemory(std::string_view listText);
std::string LongitudeToMemory(std::string_view listText);
std::string LatitudeToList(std::string_view memoryText);
std::string LongitudeToList(std::string_view memoryText);

// Display name: first letter of item 1, ".", first 13 characters of item 2
// ("J.SMITH"); item 2 alone when item 1 is blank, item 1 alone when item 2
// is blank; "" when both are.
std::string DisplayName(const ChartRecord& chart);

// True when an in-memory record can be turned into numbers for the
// calculation without nonsense: year 1..9999, month 1..12, day 1..31, time
// "HH.MM" with hours 0..12 (13..23 read as the 24-hour clock) and minutes
// 0..59, "AM"/"PM" (either case), latitude within +-90 degrees and
// longitude within +-180 degrees (sign, degrees, ".", minutes 0..59), zone
// a number within +-14 hours; blanks around an item do not count. A record
// read from a damaged list file may fail this; the main loop then neither
// computes nor shows it, and shows ChartRecordProblem's line instead.
bool ChartRecordUsable(const ChartRecord& memoryForm) noexcept;
// "" for a usable record, else the one line that says which item refused
// it: "Chart not shown: item 3, the year, is "0"".
std::string ChartRecordProblem(const ChartRecord& memoryForm);

// True for a plain decimal number: a sign, digits, a point, digits, with
// at least one digit ("-.667", "+5", "12").
bool IsDecimalText(std::string_view text) noexcept;

// The value of a field of 1..maxDigits decimal digits and nothing else
// (no sign, no blanks); nullopt otherwise.
std::optional<long> DigitsField(std::string_view text, size_t maxDigits);

// The text with every control character (CR, LF, ...) turned into a blank,
// so it cannot split a record or a line of a state file.
std::string WithoutControls(std::string_view text);

// ------------------------------------------------------------- list files

// A list file read whole. Its records are found whatever became of their
// line ends: records of 120 bytes ended by CR LF (a line of up to 118
// characters between two CR LF), lines ended by LF or CR alone (lines of
// blanks are no records there), or no line ends at all (118-byte records
// back to back). A line longer than 118 characters holds records whose
// line ends were lost and is cut into 118-character records. Empty lines
// and an end-of-file mark (1A hex) at the end are no records. Every record
// comes out as 118 characters, control characters as blanks, however many
// the file holds (the programs use the first 100).
struct ListLines {
  bool readable = true;            // false: the file exists and cannot be read
  std::string message;             // "Cannot read N1.TXT: ..." when not readable
  std::vector<std::string> lines;  // the records in file order
  // The last record was cut short by the end of the file (it is in
  // `lines`, padded with blanks): a write in progress or a torn copy. The
  // chart program does not count it; whoever writes the list keeps it.
  bool tornTail = false;
};
ListLines ParseListLines(std::string_view content);
// A missing file is an empty list.
ListLines ReadListLines(const std::string& path);
// The 120-byte records of `lines` (each padded or cut to 118 characters
// and ended by CR LF).
std::string ListFileText(const std::vector<std::string>& lines);
// Writes the records through the atomic synced writer, after reading the
// text back as a list: the same records, or nothing is written. The one
// line names the file when the write failed (the file is then unchanged).
FileOutcome WriteListLines(const std::string& path, const std::vector<std::string>& lines);

// "N<k>.TXT"; InFolder (textio.h) puts it in a folder.
std::string ListFileName(int k);

// One chart list file. The object holds only the path; every call opens,
// uses and closes the file.
class ChartList {
 public:
  explicit ChartList(std::string path) : path_(std::move(path)) {}
  // The list file N<k>.TXT of dir.
  static ChartList Numbered(const std::string& dir, int k);

  const std::string& Path() const { return path_; }

  // Creates the file empty when it does not exist. False when it cannot
  // be created.
  bool EnsureExists() const;
  // Number of records (ReadListLines), at most 100; 0 for a missing or
  // unreadable file. A last record cut short by the end of the file is not
  // counted.
  int Count() const;
  // Records the file holds (ReadListLines), those past the 100 a list uses
  // included; 0 for a missing or unreadable file. More than Count() means
  // records the list cannot take.
  long long StoredCount() const;
  // Items 2 (bytes 1..15) and 1 (bytes 16..30) of record r, trimmed; the
  // other items empty. nullopt when r is not among the counted records.
  std::optional<ChartRecord> ReadNames(int r) const;
  // The 118-character line of record r; nullopt when r is not counted.
  std::optional<std::string> ReadLine(int r) const;
  // Record r in in-memory form, ready for slot 1.
  std::optional<ChartRecord> ReadChart(int r) const;

  // Appends one record (a list-file-form record or its line) and writes
  // the list back as 120-byte records (WriteListLines): every record read
  // is kept, a short last record padded to a whole one. Gives the new
  // record's number, or
  // none with a one-line message naming the file when the list already
  // holds 100 records, the file exists but cannot be read, or the write
  // failed (the file is then unchanged).
  struct Appended {
    std::optional<int> record;
    std::string message;
  };
  Appended Append(const ChartRecord& listForm) const;
  Appended AppendLine(std::string_view line) const;

 private:
  std::string path_;
};

// ----------------------------------------------------- recent-charts list

enum class RecentResult {
  kAdded,      // the record is now first in N91.TXT
  kUnchanged,  // it was already among the first 20 lines
  kFailed,     // N91.TXT could not be read, or TMP.TXT or N91.TXT could not
               // be written; N91.TXT unchanged
};
struct RecentChange {
  RecentResult result = RecentResult::kUnchanged;
  std::string message;  // one line naming the file when kFailed
};

// Puts the record line of a chart just loaded at the head of dir's N91.TXT:
// unchanged when an identical line is among its first 20; otherwise TMP.TXT
// is written with the record line followed by the records of N91.TXT (at
// most 19 of them, so the list never passes 20) and N91.TXT is then
// replaced by it through a temporary file and a rename. N91.TXT is read by
// records (ReadListLines); records holding only blanks are dropped, and a
// blank record line leaves the list unchanged. An N91.TXT that exists but cannot
// be read is not an empty list: nothing is written.
RecentChange AddToRecent(const std::string& dir, std::string_view recordLine);

}  // namespace hs
