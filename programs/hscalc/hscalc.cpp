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
// A malformed line prints "error: line N: <why>" and the next line is read;
// the exit code is 1 when any line was malformed, else 0. Blank lines are
// skipped.
#include <iostream>
#include <string>

#include "lines.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  bool precise = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--precise") {
      precise = true;
    } else {
      std::cerr << "usage: hscalc [--precise] < charts (one a line: month day year clockTime amPm latitude "
                   "longitude zone houseSystem)\n";
      return 2;
    }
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
