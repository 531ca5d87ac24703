/*
 * Turns each row of a CSV chart stream into a results line or an error on one output, with remarks
 * that leave the result alone on another. A row that gives a record is put in memory form, checked
 * again there and passed to AnswerMoment; the CsvRun returned carries the counts.
 */
#include "csv_charts.h"

#include "astro.h"
#include "atlas.h"
#include "chart_cycle.h"
#include "chart_list.h"
#include "exchange.h"
#include "lines.h"

namespace hs::hscalc {

CsvRun AnswerCsv(std::istream& in, std::ostream& out, std::ostream& notes, int houseSystem, bool precise,
                 const std::function<void(long)>& progress) {
  CsvRun run;
  // The installed atlas completes a line without coordinates or zone, as
  // CHARTIN's import does (opened at the first such line).
  const chartin::AtlasLookup lookup = [] { return chartin::Atlas::Installed(); };
  chartin::CsvChartStream csv(in, lookup);
  run.headerProblem = csv.HeaderProblem();
  chartin::CsvChartStream::Row row;
  while (csv.Next(row)) {
    if (!row.record) {
      for (const std::string& p : row.problems) out << "error: " << p << '\n';
      ++run.refused;
    } else {
      for (const std::string& p : row.problems) notes << "hscalc: " << p << '\n';
      const ChartRecord memory = ToMemoryForm(*row.record);
      const std::string problem = ChartRecordProblem(memory);
      // A record that fails this check becomes a failed answer without any calculation, so it
      // shares the refusal branch below with a moment the ephemeris cannot place.
      const LineAnswer answer =
          problem.empty() ? AnswerMoment(MomentOf(memory, houseSystem), precise) : LineAnswer{false, problem};
      if (answer.ok) {
        out << answer.text << '\n';
        ++run.charts;
      } else {
        out << "error: line " << row.line << ": " << answer.text << '\n';
        ++run.refused;
      }
    }
    // A row raises exactly one of the two counts by one, so their sum meets each multiple of 1000
    // once.
    if (progress && (run.charts + run.refused) % 1000 == 0) progress(run.charts + run.refused);
  }
  return run;
}

}  // namespace hs::hscalc
