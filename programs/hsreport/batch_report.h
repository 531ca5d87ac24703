// batch_report: reports of many charts without a screen (the hsreport
// tool and its tests).
//
// Owns: reading the settings files of a folder for a batch run without
// writing any of them, computing each chart as the chart screen does, the
// output file names (from the display name, made safe, made unique), the
// batch loop with its progress line.
// Does not own: the report itself (report.h), the compute cycle
// (chart_cycle.h), the list file format (chart_list.h).
// Depends on: report, report_screen (the report input of a run state),
// chart_cycle, commands (the aspect selection of the Settings), settings,
// path_state, chart_list, tables.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "report.h"
#include "run_state.h"

namespace hs {

struct BatchOptions {
  std::string dataDir;               // settings and analysis files ("" = here)
  std::string outDir = "reports";    // created when missing
  std::optional<bool> html;          // text or HTML; unset: the Settings' HTML (1 = HTML)
  std::optional<std::string> sections;  // ReportSections; unset: PATH.DAT line 21
  std::optional<bool> interpretation;   // position 11; unset: as the sections say
  std::optional<std::string> margin;    // unset: "10"
  std::optional<int> houseSystem;       // HM; unset: the Settings' HM (0 = no houses)
  bool precise = false;                 // the Precise ephemeris; else as HSEXTRA.DAT says
};

// The run state of a batch: AS1.DAT with the pattern names, PATH.DAT,
// the Settings with their orb set and aspect selection, all read from
// options.dataDir; nothing is written. Throws FileError for a missing or
// short AS1.DAT, PREF-CHT.DAT or PS-ORBS.DAT.
RunState LoadBatchState(const BatchOptions& options);

// The report of one chart (in-memory form) into path: computed as the
// chart screen computes it, under the options.
ReportResult BatchReport(RunState& state, const BatchOptions& options, const ChartRecord& chart,
                         const std::string& path);

// The file name of a chart's report in a batch: the display name made
// safe, ".TXT" or ".HTM"; a name already used gets "-2", "-3" ...
std::string BatchFileName(const ChartRecord& chart, bool html, std::unordered_set<std::string>& used);
std::string BatchFileName(const ChartRecord& chart, bool html, std::vector<std::string>& used);

struct BatchSummary {
  int written = 0;
  int failed = 0;                  // charts whose report was not written
  std::vector<std::string> files;  // in record order
  // One line each: a chart whose report was not written (its number, its
  // name, why), or the flush of the folder at the end that failed.
  std::vector<std::string> problems;
  bool Whole() const { return failed == 0 && problems.empty(); }
};
// Reports of every chart; progress(i, n, name) after each chart.
BatchSummary RunBatch(const BatchOptions& options, const std::vector<ChartRecord>& charts,
                      const std::function<void(int, int, const std::string&)>& progress = {});

// One chart of a stream: the chart (in-memory form) and how a problem
// names it ("Chart 7", "line 12").
struct BatchChart {
  ChartRecord chart;
  std::string label;
};
// Reports of the charts next gives, one at a time, until it gives false
// (only the chart being reported is held); progress(i, name) after each.
BatchSummary RunBatchStream(const BatchOptions& options, const std::function<bool(BatchChart&)>& next,
                            const std::function<void(int, const std::string&)>& progress = {});

}  // namespace hs
