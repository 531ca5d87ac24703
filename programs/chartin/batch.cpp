/*
 * Exports a chart list to a file or appends the charts of a file to a list, as the command line
 * asks. RunBatch settles all arguments before a file is touched, then hands over to Export or
 * Import. Both carry on past a chart they cannot take, name it on err, and return 2 instead of 0
 * for it. An import collects its additions in memory and writes the list file once at the end.
 */
#include "batch.h"

#include <ostream>

#include "atlas.h"
#include "chart_list.h"
#include "entry.h"
#include "text437.h"
#include "exchange.h"
#include "textio.h"

namespace hs::chartin {

// "n5" loses its letter and gives 5, while "N101" is out of range and gives 0. Lists start at 1,
// so RunBatch can use the 0 as false.
int ListArgument(const std::string& text) {
  std::string t = Trim(text);
  if (!t.empty() && (t[0] == 'N' || t[0] == 'n')) t.erase(0, 1);
  const auto n = DigitsField(t, 3);
  return n && *n >= 1 && *n <= kListCount ? static_cast<int>(*n) : 0;
}

std::vector<ChartRecord> ExportableRecords(const std::vector<std::string>& lines, std::vector<std::string>& problems) {
  std::vector<ChartRecord> records;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CheckedRecord checked = CheckRecord(SplitRecordLine(lines[i]));
    // The number reported counts left-out records too, so it is the record's place in the list and
    // not in the export.
    if (checked.record) records.push_back(*checked.record);
    else problems.push_back("record " + std::to_string(i + 1) + ": not written: " + Cp437ToUtf8(checked.reason));
  }
  return records;
}

namespace {

constexpr const char* kUsage =
    "usage: CHARTIN --export N<list> <file.csv|file.aaf>  or  "
    "CHARTIN --import <file.csv|file.aaf> N<list> [--dates dmy|mdy] [--again]";

int Export(const std::string& dir, int list, const std::string& file, std::ostream& out, std::ostream& err) {
  const std::string path = InFolder(dir, ListFileName(list));
  const ListLines lines = ReadListLines(path);
  if (!lines.readable) {
    err << "Cannot read " << ListFileName(list) << "\n";
    return 1;
  }
  std::vector<std::string> problems;
  const std::vector<ChartRecord> records = ExportableRecords(lines.lines, problems);
  // Said before the write, so the reasons appear even when the file cannot be written.
  for (const std::string& p : problems) err << ListFileName(list) << ": " << p << "\n";
  // The file name is a path and nothing more.
  if (const FileOutcome written = WriteDurableFile(file, ExportRecords(records, FormatOfFile(file))); !written) {
    err << written.message << "\n";
    return 1;
  }
  out << records.size() << " charts of N" << list << " written to " << file << "\n";
  return problems.empty() ? 0 : 2;
}

struct ImportOptions {
  DateOrder dates = DateOrder::kIsoOnly;
  bool again = false;  // charts the list holds already are added once more
};

int Import(const std::string& dir, const std::string& file, int list, const ImportOptions& options, std::ostream& out,
           std::ostream& err) {
  const auto text = ReadWholeFile(file);
  if (!text) {
    err << UnreadableImportLine(file, file) << "\n";
    return 1;
  }
  const std::string path = InFolder(dir, ListFileName(list));
  ListLines lines = ReadListLines(path);
  if (!lines.readable) {
    err << "Cannot read " << ListFileName(list) << "\n";
    return 1;
  }
  // The atlas is passed as a function, so it is opened when ImportRecords calls for it and not
  // before.
  Imported got = ImportRecords(*text, FormatOfFile(file), [&dir] { return Atlas::Installed(dir); }, options.dates);
  // Compares with the list as it was before this run adds to it. The flags have the same index as
  // got.records.
  const std::vector<bool> listed = AlreadyListed(got, lines.lines);
  size_t taken = 0;
  for (size_t i = 0; i < got.records.size(); ++i) {
    const ChartRecord& r = got.records[i];
    if (listed[i] && !options.again) {
      got.problems.push_back("line " + std::to_string(got.lines[i]) + ": not taken: N" + std::to_string(list) +
                             " has this chart already (the file imported before?); --again adds it once more");
      continue;
    }
    // Tested for each record because the list grows in this loop: with 98 charts listed and a
    // limit of 100, a file of 5 new charts gives 2 taken and 3 reported.
    if (lines.lines.size() >= static_cast<size_t>(kMaxListRecords)) {
      got.problems.push_back(DisplayName(r) + ": not taken: list N" + std::to_string(list) + " is full (" +
                             std::to_string(kMaxListRecords) + " charts)");
      continue;
    }
    lines.lines.push_back(JoinRecordLine(r));
    ++taken;
  }
  for (const std::string& p : got.problems) err << file << ": " << p << "\n";
  for (const std::string& n : got.notes) err << file << ": " << n << "\n";
  // With nothing taken the list file is not rewritten, and a missing one is not created.
  if (taken > 0) {
    if (const FileOutcome written = WriteListLines(path, lines.lines); !written) {
      err << written.message << "\n";
      return 1;
    }
  }
  out << taken << " charts added to N" << list << " from " << file << "\n";
  // Both tests are needed: a line that never became a record shows up in got.problems alone.
  return got.records.size() == taken && got.problems.empty() ? 0 : 2;
}

}  // namespace

std::optional<int> RunBatch(const std::string& dir, const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
  // Any argument at all makes this a batch; one that fits neither form ends in the usage line and
  // 1.
  if (args.empty()) return std::nullopt;
  if (args.size() == 3 && args[0] == "--export" && ListArgument(args[1]))
    return Export(dir, ListArgument(args[1]), args[2], out, err);
  if (args.size() >= 3 && args[0] == "--import" && ListArgument(args[2])) {
    ImportOptions options;
    bool good = true;
    for (size_t i = 3; i < args.size() && good; ++i) {
      if (args[i] == "--again") {
        options.again = true;
      } else if (args[i] == "--dates" && i + 1 < args.size() && (args[i + 1] == "dmy" || args[i + 1] == "mdy")) {
        // The ++i steps over the value of --dates; the test above has made sure that there is one.
        options.dates = args[++i] == "dmy" ? DateOrder::kDayFirst : DateOrder::kMonthFirst;
      } else {
        good = false;
      }
    }
    if (good) return Import(dir, args[1], ListArgument(args[2]), options, out, err);
  }
  err << kUsage << "\n";
  return 1;
}

}  // namespace hs::chartin
