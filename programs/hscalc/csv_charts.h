// csv_charts: hscalc over a CSV file in the chart manager's exchange form
// (the columns CHARTIN exports and imports), of any length.
//
// Owns: the answer line of each chart line of the file, in file order.
// Does not own: the CSV reading and the record checks (CHARTIN's exchange
// reader), the record's numbers (MomentOf, as the chart program computes
// a chart), the results line (lines.h).
// Depends on: chartin's exchange reader, chart_cycle, chart_list, lines.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace hs::hscalc {

struct CsvRun {
  long charts = 0;   // lines answered with results
  long refused = 0;  // lines answered with "error: ..."
  std::string headerProblem;  // the file could not be read at all
};

// One line to out for each chart line: the results, or "error: line N:
// not taken: why". Notes that do not change the calculation (a name cut to
// 15 characters) go to notes. progress(charts so far) every 1,000 lines.
CsvRun AnswerCsv(std::istream& in, std::ostream& out, std::ostream& notes, int houseSystem, bool precise,
                 const std::function<void(long)>& progress = {});

}  // namespace hs::hscalc
