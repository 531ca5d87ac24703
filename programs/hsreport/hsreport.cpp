// hsreport: writes the report of every chart of a chart list file, of a
// CSV file in the chart manager's exchange form (any length, read a line at
// a time), or of one chart given on the command line, into an output
// folder, with the settings files of the current directory (or of --data).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "atlas.h"
#include "batch_report.h"
#include "chart_list.h"
#include "exchange.h"
#include "textio.h"

namespace {

constexpr const char* kUsage =
    "usage: hsreport [options] LISTFILE | FILE.csv\n"
    "       hsreport [options] --chart LAST FIRST YEAR MONTH DAY HH:MM AM|PM PLACE REGION COUNTRY LAT LONG ZONE\n"
    "  LISTFILE       a chart list file (N1.TXT ...): one report per record (a list takes 100)\n"
    "  FILE.csv       a CSV file in the chart manager's exchange form, any length: one report per line\n"
    "  --chart ...    one chart by the fields of a list record (LAT 48N24, LONG 10E00, ZONE in hours west)\n"
    "options:\n"
    "  --out DIR      output folder (default reports; created when missing)\n"
    "  --data DIR     folder of the settings and analysis files (default: here)\n"
    "  --text, --html the kind of report (default: as the settings say)\n"
    "  --sections S   the 11 report switches, e.g. 10101111110 (default: PATH.DAT line 21)\n"
    "  --interp, --no-interp   with or without the interpretation\n"
    "  --margin N     left margin in blanks (default 10)\n"
    "  --houses N     house system 0..11 (0 = no houses; default: the settings)\n"
    "  --precise      the Precise ephemeris (Swiss Ephemeris); default: as the settings say\n"
    "  --quiet        no progress line\n";

// Returns 2, so a wrong command line can be told from a run that failed, which gives 1. An empty
// problem prints the usage alone.
int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "hsreport: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

// An empty string is refused too, and so is a sign, so what passes can be given to std::stoi
// without its "no number" exception.
bool Digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The name alone decides between the two readers, in either case of letters: charts.csv and
// CHARTS.CSV are read as CSV, anything else as a chart list.
bool IsCsvName(const std::string& name) {
  const std::string up = hs::ToUpper(name);
  return up.size() >= 4 && up.compare(up.size() - 4, 4, ".CSV") == 0;
}

// The reports of a CSV file's charts, read one line at a time: a line the
// chart manager would not take is named on standard error as it comes and
// counted as failed.
int ReportCsv(const hs::BatchOptions& options, const std::string& file, bool quiet) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "hsreport: File not found: %s\n", file.c_str());
    return 1;
  }
  // The atlas is passed as a function, not opened here, and is looked up with the --data folder,
  // the same one the settings are read from.
  hs::chartin::CsvChartStream csv(in, [&options] { return hs::chartin::Atlas::Installed(options.dataDir); });
  if (!csv.HeaderProblem().empty()) {
    std::fprintf(stderr, "hsreport: %s: %s\n", file.c_str(), csv.HeaderProblem().c_str());
    return 1;
  }
  // The progress line rewrites itself with a carriage return, so it is shown only when standard
  // error is a terminal.
  const bool tty = !quiet && ::isatty(2) != 0;
  long refused = 0;
  // The cursor may stand at the end of a progress line, so it goes back to the start first and the
  // message is written over that line.
  const auto say = [&](const std::string& problem) {
    if (tty) std::fputc('\r', stderr);
    std::fprintf(stderr, "hsreport: %s: %s\n", file.c_str(), problem.c_str());
  };
  try {
    // RunBatchStream pulls the charts through the first function, so reading and reporting
    // alternate and the file is never held whole. Loading the settings happens inside this call
    // too, which is why it stands in the try block.
    const hs::BatchSummary sum = hs::RunBatchStream(
        options,
        [&](hs::BatchChart& c) {
          hs::chartin::CsvChartStream::Row row;
          // Refused rows are passed over here, without returning, because false would end the
          // whole batch. Problems are also named for a row that does give a record, but such a row
          // is not counted as refused.
          while (csv.Next(row)) {
            for (const std::string& p : row.problems) say(p);
            if (!row.record) {
              ++refused;
              continue;
            }
            c.chart = hs::ToMemoryForm(*row.record);
            c.label = "Line " + std::to_string(row.line);
            return true;
          }
          return false;
        },
        [&](int i, const std::string& name) {
          // The name is padded and cut to exactly 40 characters, so a short name wipes out what a
          // longer one left on the line.
          if (tty) std::fprintf(stderr, "\r%7d  %-40.40s", i, name.c_str());
        });
    if (tty) std::fputc('\n', stderr);
    for (const std::string& p : sum.problems) std::fprintf(stderr, "hsreport: %s\n", p.c_str());
    if (in.bad()) std::fprintf(stderr, "hsreport: %s: cannot be read to its end\n", file.c_str());
    // Refused lines never reach the batch, so sum.Whole() knows nothing of them; they and a read
    // error must be tested separately for the exit code.
    const bool whole = sum.Whole() && refused == 0 && !in.bad();
    if (!quiet || !whole) {
      std::fflush(stderr);
      // Both kinds of failure are added up: of 7 lines with 1 refused and 1 report not written,
      // this says 5 reports written, 2 failed.
      std::printf("%d report%s written to %s, %ld failed\n", sum.written, sum.written == 1 ? "" : "s",
                  options.outDir.c_str(), sum.failed + refused);
    }
    return whole ? 0 : 1;
  } catch (const hs::FileError& e) {
    std::fprintf(stderr, "hsreport: %s\n", e.what());
    return 1;
  }
}

}  // namespace

// Reads the options, gathers the charts from a list file or from --chart, and runs the batch; a
// CSV file goes to ReportCsv instead. Options only fill BatchOptions here, so their order on the
// command line does not matter, except that a repeated one replaces the earlier value.
int main(int argc, char** argv) {
  hs::BatchOptions options;
  std::string listFile;
  std::vector<hs::ChartRecord> charts;
  std::vector<std::string> unreadable;  // records of the list that are not charts
  bool quiet = false;
  long long pastCapacity = 0;  // records of the list file past the 100 it takes
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not see it again.
    // False means that the option was the last argument.
    const auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(options.outDir)) return Usage("--out needs a folder");
    } else if (a == "--data") {
      if (!value(options.dataDir)) return Usage("--data needs a folder");
    } else if (a == "--text" || a == "--html") {
      options.html = a == "--html";
    } else if (a == "--sections") {
      // The length is checked as well as the characters, since each position is a switch of its
      // own.
      if (!value(v) || v.size() != 11 || v.find_first_not_of("01") != std::string::npos)
        return Usage("--sections needs 11 characters 0 or 1");
      options.sections = v;
    } else if (a == "--interp" || a == "--no-interp") {
      options.interpretation = a == "--interp";
    } else if (a == "--margin") {
      // The margin stays text in the options; the checks here only make sure it is a number of one
      // to three digits.
      if (!value(v) || !Digits(v) || v.size() > 3) return Usage("--margin needs a number of blanks");
      options.margin = v;
    } else if (a == "--houses") {
      if (!value(v) || !Digits(v) || std::stoi(v) > 11) return Usage("--houses needs a house system 0..11");
      options.houseSystem = std::stoi(v);
    } else if (a == "--precise") {
      options.precise = true;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--chart") {
      // Arguments left after this one: with --chart at i = 1, argc must be at least 15 for the 13
      // fields to be there.
      if (argc - i - 1 < 13) return Usage("--chart needs 13 fields");
      hs::ChartRecord listForm;
      // List-record order: last name, first name, then items 3..13.
      listForm[2] = argv[i + 1];
      listForm[1] = argv[i + 2];
      for (int k = 3; k <= 13; ++k) listForm[k] = argv[i + k];
      // Skips the 13 fields, so a negative or dashed field is not taken for an option. Options may
      // follow, and a further --chart adds another chart.
      i += 13;
      charts.push_back(hs::ToMemoryForm(listForm));
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);  // asked for: the usage is the answer
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (listFile.empty()) {
      listFile = a;
    } else {
      return Usage("one list file only");
    }
  }
  // Exactly one source must be given: the two sides are equal both when neither is there and when
  // both are.
  if (listFile.empty() == charts.empty()) return Usage("give a list file or --chart");
  if (IsCsvName(listFile)) return ReportCsv(options, listFile, quiet);
  if (!listFile.empty()) {
    if (!hs::FileExists(listFile)) {
      std::fprintf(stderr, "hsreport: File not found: %s\n", listFile.c_str());
      return 1;
    }
    const hs::ChartList list(listFile);
    // Records count from 1. One that cannot be read is noted and the loop goes on, so the other
    // charts are still reported.
    for (int r = 1; r <= list.Count(); ++r) {
      if (auto c = list.ReadChart(r)) {
        charts.push_back(*c);
      } else {
        unreadable.push_back("Record " + std::to_string(r) + " of " + listFile + ": cannot be read");
      }
    }
    // A chart list takes 100 records; what the file holds past them is
    // named, and counts as not written.
    if (const long long stored = list.StoredCount(); stored > list.Count()) {
      unreadable.push_back(listFile + " holds " + std::to_string(stored) + " records and a chart list takes " +
                           std::to_string(hs::kMaxListRecords) + ": records " + std::to_string(list.Count() + 1) +
                           " to " + std::to_string(stored) +
                           " were not reported (a CSV file in the chart manager's exchange form takes any number)");
      // Kept as a number of its own because the text above is a single entry in unreadable,
      // however many records it stands for.
      pastCapacity = stored - list.Count();
    }
  }
  // With five charts or fewer no progress line is shown, even on a terminal.
  const bool tty = !quiet && ::isatty(2) != 0 && charts.size() > 5;
  try {
    const hs::BatchSummary sum = hs::RunBatch(options, charts, [&](int i, int n, const std::string& name) {
      if (tty) std::fprintf(stderr, "\r%5d / %d  %-40.40s", i, n, name.c_str());
    });
    if (tty) std::fputc('\n', stderr);
    // Printed after the batch, so these lines do not break into the progress line.
    for (const std::string& p : unreadable) std::fprintf(stderr, "hsreport: %s\n", p.c_str());
    for (const std::string& p : sum.problems) std::fprintf(stderr, "hsreport: %s\n", p.c_str());
    const int failed = sum.failed + static_cast<int>(unreadable.size());
    const bool whole = sum.Whole() && unreadable.empty();
    // The last line: what was done and what was not (also with --quiet when
    // anything failed).
    if (!quiet || !whole) {
      std::fflush(stderr);
      // The entry for records past the capacity is taken out of the failed count and told
      // separately. With 130 records stored, 100 taken and 2 reports not written, failed is 3 and
      // the line reads "98 reports written to reports, 2 failed, 30 not read (past the list's
      // 100)".
      std::printf("%d report%s written to %s, %d failed", sum.written, sum.written == 1 ? "" : "s",
                  options.outDir.c_str(), failed - (pastCapacity > 0 ? 1 : 0));
      if (pastCapacity > 0) std::printf(", %lld not read (past the list's %d)", pastCapacity, hs::kMaxListRecords);
      std::printf("\n");
    }
    return whole ? 0 : 1;
  } catch (const hs::FileError& e) {
    // A settings file that is missing or cannot be used ends the run here, before any report is
    // written, since the state is loaded ahead of the first chart.
    std::fprintf(stderr, "hsreport: %s\n", e.what());
    return 1;
  }
}
