/*
 * Computes and writes the reports of a run of charts without a screen, all from one RunState that
 * is loaded once and reused. LoadBatchState lays the options over the settings files;
 * RunBatchStream then pulls one chart at a time, gives it an unused file name, hands it to
 * BatchReport and enters the outcome in the summary. RunBatch is the same loop fed from a vector.
 * The sets of used names and copied pictures last for one run, so names are unique within that
 * run, not against files already in the folder.
 */
#include "batch_report.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>
#include <set>

#include "chart_cycle.h"
#include "chart_list.h"
#include "commands.h"
#include "path_state.h"
#include "report_screen.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"

namespace hs {

RunState LoadBatchState(const BatchOptions& options) {
  RunState state;
  state.dataDir = options.dataDir;
  LoadAs1(DataPath(state, "AS1.DAT"), state.tables);
  LoadPatternNames(DataPath(state, "AS1.DAT"), state.tables);
  state.path = ReadPathFile(DataPath(state, kPathFile));
  const std::string pref = DataPath(state, "PREF-CHT.DAT");
  const auto content = ReadWholeFile(pref);
  if (!content) ThrowNotFound(pref);
  ParseSettings(*content, pref, state.settings);
  Settings& s = state.settings;
  // This file is optional: when it cannot be read, the values from PREF-CHT.DAT stand. One that is
  // read but has a problem stops the batch with a FileError.
  if (const auto extra = ReadWholeFile(DataPath(state, SettingsFiles().extra)))
    if (const std::string problem = ParseExtraSettings(*extra, SettingsFiles().extra, s); !problem.empty())
      throw FileError(problem);
  // Set after both settings files are read, so the option wins over them, and before the settings
  // are sanitized and the derived values computed.
  if (options.precise) s.EPH = 1;
  SanitizeSettings(s);
  ComputeDerivedSettings(s);
  LoadSettingsOrbs(s, DataPath(state, "PS-ORBS.DAT"));
  state.aspectSelection = SelectionFromSettings(s, state.tables);
  s.TR = 0;
  if (options.houseSystem) s.HM = *options.houseSystem;
  std::string& sections = state.path.reportSections;
  if (options.sections) sections = *options.sections;
  // The switches are addressed by position below, so the string must have its full length: an
  // empty one takes the default, and a short one is filled with '0', which leaves the added
  // sections off.
  if (sections.empty()) sections = std::string(kDefaultReportSections);
  if (sections.size() < static_cast<size_t>(kReportSectionsLength))
    sections.resize(static_cast<size_t>(kReportSectionsLength), '0');
  if (options.interpretation) sections[rs::kInterpretation - 1] = *options.interpretation ? '1' : '0';
  state.reportMargin = options.margin.value_or(std::string(kDefaultReportMargin));
  // Text or HTML: as asked, else as the destination of the sections and
  // the Settings give it (the REPORT menu's rules).
  if (options.html) {
    // HTML 1 is the value RunBatchStream reads as HTML output. A request for text therefore moves
    // a 1 to 3 and keeps any other value. The first two switches, text and HTML, are set to agree
    // with the choice.
    s.HTML = *options.html ? 1 : (s.HTML == 1 ? 3 : s.HTML);
    sections[0] = *options.html ? '0' : '1';
    sections[1] = *options.html ? '1' : '0';
  } else {
    PrepareReportOptions(s, sections, state.reportMargin);
  }
  return state;
}

ReportResult BatchReport(RunState& state, const BatchOptions& options, const ChartRecord& chart,
                         const std::string& path) {
  (void)options;
  // Each chart overwrites slot 1 of the shared state, so reports must be made one after another on
  // the same RunState.
  state.charts[1] = chart;
  state.chartSlot = 1;
  // The houses stand as the Settings (or the options) say: the chart
  // screen's restore of the houses for a new chart is not wanted here.
  SetMode(state.settings.QX, ChartMode::kHousesSwitched);
  ReportResult r;
  if (ComputeChartOfSlot(state) != ComputeResult::kComputed) {
    r.status = ReportStatus::kNotComputed;
    r.path = path;
    r.message = state.message.empty() ? "the chart cannot be computed" : state.message;
    return r;
  }
  r = WriteReport(ReportInputOf(state), path, state.reportTitle);
  // The title the report came out with is kept in the state and passed to WriteReport for the next
  // chart.
  state.reportTitle = r.title;
  return r;
}

// Three charts named SMITH give SMITH.TXT, SMITH-2.TXT and SMITH-3.TXT. The chosen name is entered
// in used at once, so it stays taken even if the report then fails.
std::string BatchFileName(const ChartRecord& chart, bool html, std::unordered_set<std::string>& used) {
  const std::string stem = SafeFileStem(DisplayName(chart));
  const std::string ext = html ? ".HTM" : ".TXT";
  std::string name = stem + ext;
  for (int n = 2; used.count(name) > 0; ++n) name = stem + "-" + std::to_string(n) + ext;
  used.insert(name);
  return name;
}

// Copies the vector into a set for the lookup, then appends the new name to the vector. The copy
// is made on each call, so a long batch is better served by the set form.
std::string BatchFileName(const ChartRecord& chart, bool html, std::vector<std::string>& used) {
  std::unordered_set<std::string> names(used.begin(), used.end());
  std::string name = BatchFileName(chart, html, names);
  used.push_back(name);
  return name;
}

BatchSummary RunBatch(const BatchOptions& options, const std::vector<ChartRecord>& charts,
                      const std::function<void(int, int, const std::string&)>& progress) {
  size_t next = 0;
  const int n = static_cast<int>(charts.size());
  return RunBatchStream(
      options,
      [&](BatchChart& c) {
        if (next == charts.size()) return false;
        c.chart = charts[next++];
        // next has already moved on, so the label counts from 1.
        c.label = "Chart " + std::to_string(next);
        return true;
      },
      [&](int i, const std::string& name) {
        if (progress) progress(i, n, name);
      });
}

BatchSummary RunBatchStream(const BatchOptions& options, const std::function<bool(BatchChart&)>& next,
                            const std::function<void(int, const std::string&)>& progress) {
  BatchSummary sum;
  RunState state = LoadBatchState(options);
  std::error_code ec;
  std::filesystem::create_directories(options.outDir.empty() ? "." : options.outDir, ec);
  // Fixed for the whole batch after the options are applied; it decides both the extension and
  // whether pictures are copied.
  const bool html = state.settings.HTML == 1;
  std::unordered_set<std::string> used;
  std::set<std::string> pictures;  // put beside the pages already
  int i = 0;
  for (BatchChart bc; next(bc);) {
    ++i;
    const ChartRecord& c = bc.chart;
    const std::string name = BatchFileName(c, html, used);
    const std::string path = InFolder(options.outDir, name);
    const ReportResult r = BatchReport(state, options, c, path);
    if (r.status == ReportStatus::kWritten) {
      ++sum.written;
      sum.files.push_back(path);
      if (html)
        for (std::string& p : CopyPagePictures(r.content, options.dataDir, options.outDir, pictures))
          sum.problems.push_back(std::move(p));
    } else {
      // A failed chart does not end the batch. A picture problem above is different: its report
      // still counts as written, but Whole() becomes false.
      ++sum.failed;
      sum.problems.push_back(bc.label + " (" + DisplayName(c) + "): " + r.message);
    }
    if (progress) progress(i, name);
  }
  // The reports are made again from the charts, so they are not flushed
  // one by one: the whole batch goes to the disk here, once.
  if (const FileOutcome synced = SyncFolderContents(options.outDir); !synced) sum.problems.push_back(synced.message);
  return sum;
}

}  // namespace hs
