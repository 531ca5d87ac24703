// report: the chart report as a text file or an HTML page.
//
// Owns: the report option string ReportSections (its default, its
// positions), the left margin ReportMargin, the report file name rules
// of the REPORT menu (REPORT.TXT / REPORT.HTM, the ".TXT"/".HTM"
// endings), the sections of a report in their order and under their
// conditions, every line of the text report, the HTML wrapping of the
// same lines (document head, section boxes, headings, picture tags,
// escaping of the chart's own texts), running the analysis in report mode
// for it and reading its findings back from XD-DATA.DAT and PATTERN.DAT,
// and the safe placing of a report file inside its folder.
// Does not own: the REPORT menu, the "Preparing" screen, the lister and
// the delivery to editors and browsers (report_screen.h), the analysis
// rules (analysis.h), finding aspects (aspects.h), the interpretation
// texts (interp.h), the Settings file (settings.h).
// Depends on: textio, tables, settings (plain data), analysis, aspects,
// interp.
//
// Longitudes and cusps are degrees; orbs hundredths of a degree. Chart
// points, signs, houses and aspect kinds are 1-based as everywhere.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "aspect_list.h"
#include "chart_record.h"
#include "computed_chart.h"
#include "settings.h"
#include "tables.h"

namespace hs {

// ------------------------------------------------------ report options

inline constexpr std::string_view kDefaultReportSections = "10101111110";
inline constexpr int kReportSectionsLength = 11;
// Positions of ReportSections.
namespace rs {
inline constexpr int kText = 1;          // destination: text report
inline constexpr int kHtml = 2;          // destination: HTML file
inline constexpr int kWheel = 4;         // chart wheel picture (HTML only)
inline constexpr int kPositions = 5;
inline constexpr int kCusps = 6;
inline constexpr int kAnalysis = 7;
inline constexpr int kByPlanet = 8;
inline constexpr int kByOrb = 9;
inline constexpr int kPerPlanet = 10;
inline constexpr int kInterpretation = 11;
}  // namespace rs
inline constexpr std::string_view kDefaultReportMargin = "10";
inline constexpr std::string_view kTextReportName = "REPORT.TXT";
inline constexpr std::string_view kHtmlReportName = "REPORT.HTM";

// True when position pos (1..11) of sections is "1"; a short text has
// its missing positions off.
bool SectionOn(std::string_view sections, int pos) noexcept;
// "1" over "0" and "0" over anything else at pos (the text is first
// filled out to 11 characters with "0").
void ToggleSection(std::string& sections, int pos);

// The blanks of a margin text: its numeric value rounded half to even,
// held to 0..kMaxReportMargin (a margin is a count of blanks; a huge
// value would make every line megabytes long).
inline constexpr int kMaxReportMargin = 60;
int MarginWidth(std::string_view margin) noexcept;

// The REPORT menu's naming rules, applied each time the menu is shown:
// an empty ReportSections becomes the default; an empty (or all-blank)
// REP becomes REPORT.TXT or REPORT.HTM by HTML; a name without "." gets
// ".TXT" or ".HTM"; position 1 ("10") makes the report text (HTML 1 -> 3,
// an "HTM" ending -> ".TXT"), position 2 ("01") makes it HTML (HTML 3 ->
// 1, a "TXT" ending -> ".HTM" when HTML is then 1). An empty margin
// becomes "10".
void PrepareReportOptions(Settings& s, std::string& sections, std::string& margin);
// Menu item 1 ("To Text Editor ") and item 2 ("To HTML file   ").
void ChooseTextDestination(Settings& s, std::string& sections);
void ChooseHtmlDestination(Settings& s, std::string& sections);

// --------------------------------------------------------- report run

// What one report reads. The caller copies the chart shown on the chart
// screen into it.
struct ReportInput {
  Settings settings;            // the Settings as they stand (REP, HTML, TR, ...)
  SharedTables tables;          // AS1.DAT, with PatternNames loaded
  ChartRecord chart;            // in-memory form, items 1..13
  std::string listName = "N1";  // the chart's list and record (XD-DATA.DAT header)
  int listRecord = 1;
  ComputedChart computed;       // longitudes 1..13 (12 AS, 13 MC), cusps 1..12
  bool housesCast = false;      // HM > 0 and the cusps were cast for the place
  std::string aspectMask = "--------------";  // the aspect selection in force
  std::string sections = std::string(kDefaultReportSections);
  std::string margin = std::string(kDefaultReportMargin);
  // Folder of XD-DATA.DAT, PATTERN.DAT and the interpretation files ("" =
  // the current directory).
  std::string dataDir;
  // The chart wheel picture SCRNAME.gif was made for this report (HTML
  // section 1); without it the section is left out.
  bool wheelPicture = false;
  // A second chart shown round the natal one (synastry, progressions, a
  // solar return): the heading of its section and the aspects of its points
  // (first) to the natal points; no section when the heading is empty.
  std::string secondTitle;
  AspectList betweenCharts;
  // Called before each position line and before analysis slots 1 and 14
  // (the "Preparing" screen draws one more design step); may be empty.
  std::function<void()> designStep;
};

// True when this report is an HTML page (HTML 1).
bool HtmlReport(const Settings& s) noexcept;
// True when the report's house-based parts are written: a house system
// of twelve cusps (HM 3..11) cast for the place.
bool ReportHouses(const ReportInput& in) noexcept;
// The title: REPNN (TR 0) or REPNT (TR 1), blanks trimmed. previous is
// the title of the last report of this run, kept for any other TR.
std::string ReportTitle(const Settings& s, const std::string& previous);

enum class ReportStatus {
  kWritten,
  kFolderMissing,   // the report folder does not exist
  kWriteFailed,     // the file (or an interpretation file) could not be
                    // written; the old report is kept
  kAnalysisFailed,  // XD-DATA.DAT or PATTERN.DAT could not be written; the
                    // old report is kept
  kNotComputed,     // the chart could not be computed (nothing written)
};

struct ReportResult {
  ReportStatus status = ReportStatus::kWritten;
  // One line for the user when the report was not written, naming the
  // file ("Cannot write REPORT.TXT: No space left on device").
  std::string message;
  std::string path;     // the file written (or that could not be written)
  std::string content;  // the whole file as written ("" when not written)
  std::string title;    // the title used
  // The aspect table as the report left it: the full list sorted by orb
  // (the chart screen shows it afterwards).
  AspectList aspects;
};

// The whole report: the aspect tables in planet and in orb order, the
// analysis in report mode when the analysis or the interpretation is on
// (XD-DATA.DAT and PATTERN.DAT are rewritten), the sections, the
// interpretation when position 11 is on, the closing line of an HTML page;
// then the file is written whole (WriteRemadeFile: a report is made again from the chart) at `path`.
// previousTitle: see ReportTitle.
ReportResult WriteReport(const ReportInput& in, const std::string& path,
                         const std::string& previousTitle = "");

// The report without the analysis run and without writing: the file
// content from the analysis files as they stand. Used by WriteReport and
// by the tests of single sections.
std::string BuildReportContent(const ReportInput& in, const AspectList& byPlanet,
                               const AspectList& byOrb, const std::string& title);

// The analysis input of the chart: the one builder that the analysis
// screen, the report and hsreport analyse from. The houses count only when
// twelve cusps were cast (ReportHouses); "4 Angles", "Octo", no house
// system and houses that cannot be cast for the place are analysed as a
// chart without houses (HM 0, every cusp 0). The aspects are the whole
// list in orb order (ReportAspects 1), ORB_SORT 1.
AnalysisInput AnalysisInputOf(const ReportInput& in);

// The aspect table in planet order (ORB_SORT 0) or in orb order (1) for
// the report: every point pair under the selection and orb set, whatever
// the chart screen's "By Planet" mode.
AspectList ReportAspects(const ReportInput& in, int ORB_SORT);

// -------------------------------------------------------- file places

// The report file of name inside folder: a plain name (no "/") is joined
// to the folder ("" or "." = the current directory); a name holding a
// "/" was typed as a path on purpose and is used as it stands. A name
// made only of "." and ".." parts, or one that is empty, gives "".
std::string ReportFilePath(const std::string& folder, const std::string& name);
// A file name made from a chart's display name for a batch of reports:
// letters, digits, "-" and "_" kept, ".", "/", "\\" and blanks become one
// "_", anything else dropped; never empty ("CHART"), never starting with
// "_" or "-", at most 64 characters.
std::string SafeFileStem(std::string_view text);

// The pictures an HTML page names (IMG SRC and BODY BACKGROUND values),
// each once, in page order; a name with a folder or a scheme ("/", "\\",
// ":") or an empty one is left out: it is not a file beside the page.
std::vector<std::string> PagePictures(std::string_view page);
// Puts every picture a page names beside it: copied from folder `from`
// into folder `to` (nothing when they are one folder). A name already in
// `copied` is passed by, so the pages of one folder copy each picture
// once. Returns one line per picture that could not be put there
// ("Picture not found: ...", or the write's own message).
std::vector<std::string> CopyPagePictures(std::string_view page, const std::string& from, const std::string& to,
                                          std::set<std::string>& copied);

// HTML text: "&", "<", ">", '"' and "'" as character references.
std::string EscapeHtml(std::string_view text);

// The lines of a report file (its CR LF lines).
std::vector<std::string> ReportLines(std::string_view content);

}  // namespace hs
