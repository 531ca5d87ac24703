// hscalc: computes charts read from standard input, one a line, and prints
// one line of results per chart.
//
// Input line: month day year clockTime amPm latitude longitude zone houseSystem
//   e.g. "7 4 1976 10.30 AM 40.43 73.59 4 4" (times and places as
//   hours.minutes and degrees.minutes, latitude north and longitude west
//   positive, zone in decimal hours west positive, houseSystem 0..11).
//   The clock is read as the chart program reads it: 12.30 AM is half past
//   midnight and 12.30 PM half past noon.
// Output line: the 11 point longitudes (SU MO ME VE MA JU SA UR NE PL NO)
//   with 2 decimals, the 12 cusps with 4 decimals (0.0000 for a cusp the
//   system lacks, "-" for each cusp when the houses cannot be cast), then
//   the 10-character retrograde text in double quotes.
// With --precise the Precise ephemeris (Swiss Ephemeris, Moshier mode)
// casts the charts, and the point longitudes are printed with 4 decimals too.
// With a CSV file (the chart manager's exchange form, any length, read a
// line at a time) each chart line gets the same results line, under the
// house system of --houses; a line the chart manager would not take gets
// "error: line N: not taken: <why>".
// A malformed line prints "error: line N: <why>" and the next line is read;
// the exit code is 1 when any line was malformed, else 0. Blank lines are
// skipped.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "csv_charts.h"
#include "lines.h"

namespace {

constexpr const char* kUsage =
    "usage: hscalc [--precise] < charts (one a line: month day year clockTime amPm latitude longitude zone "
    "houseSystem)\n"
    "       hscalc [--precise] [--houses N] FILE.csv   the charts of a CSV file in the chart manager's\n"
    "                                                  exchange form (- for standard input), house system N\n"
    "                                                  0..11 (default 4, Placidus)\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  bool precise = false;
  std::string csvFile;
  int houses = 4;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--precise") {
      precise = true;
    } else if (a == "--houses" && i + 1 < argc) {
      const std::string v = argv[++i];
      if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(v) > 11)
        return Usage();
      houses = std::stoi(v);
    } else if ((a == "-" || a.empty() || a[0] != '-') && csvFile.empty()) {
      csvFile = a;
    } else {
      return Usage();
    }
  }
  if (!csvFile.empty()) {
    std::ifstream file;
    if (csvFile != "-") {
      file.open(csvFile, std::ios::binary);
      if (!file) {
        std::cerr << "hscalc: File not found: " << csvFile << '\n';
        return 1;
      }
    }
    std::istream& in = csvFile == "-" ? std::cin : file;
    const bool tty = ::isatty(2) != 0;
    const hs::hscalc::CsvRun run = hs::hscalc::AnswerCsv(in, std::cout, std::cerr, houses, precise, [&](long n) {
      if (tty) std::fprintf(stderr, "\r%ld charts", n);
    });
    if (tty && run.charts + run.refused >= 1000) std::fputc('\n', stderr);
    std::cout.flush();
    if (!run.headerProblem.empty()) {
      std::cerr << "hscalc: " << csvFile << ": " << run.headerProblem << '\n';
      return 1;
    }
    if (file.is_open() && file.bad()) {
      std::cerr << "hscalc: " << csvFile << ": cannot be read to its end\n";
      return 1;
    }
    return run.refused > 0 || !std::cout ? 1 : 0;
  }
  bool anyMalformed = false;
  long lineNumber = 0;
  for (std::string line; std::getline(std::cin, line);) {
    ++lineNumber;
    const auto answer = hs::hscalc::AnswerLine(line, precise);
    if (!answer) continue;
    if (!answer->ok) {
      anyMalformed = true;
      std::cout << "error: line " << lineNumber << ": " << answer->text << '\n';
      continue;
    }
    std::cout << answer->text << '\n';
  }
  std::cout.flush();
  return anyMalformed ? 1 : 0;
}
