// report_screen: the report as the chart program runs it.
//
// Owns: the REPORT menu (its items, marks, the LEFT MARGIN and REPORT NAME
// entries), "Ok" (the report of the chart shown), the "Preparing" screen
// with its message lines and the decorative designs, the built-in lister
// (its table, pages, colours, the "c"/"C" rewrite, the last-page rule and
// printing to the system's print queue), the hand-over of a finished
// report to NOTEPAD, WRITE, RUNEDIT.BAT or the web browser (always an
// argument vector, never a shell string), and the report input taken
// from the run's state.
// Does not own: the lines of a report (report.h), the chart screen and
// the main loop that opens this menu (hstel/main_loop.h), the preference
// screens, the chart browser.
// Depends on: report, run_state (Settings, PathState, the chart shown),
// menus, screen_layer, settings (the save before RUNEDIT.BAT).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report.h"
#include "run_state.h"
#include "screen_layer.h"

namespace hs {

// The report input for the chart shown on the chart screen (slot 1).
ReportInput ReportInputOf(const RunState& state);

// ----------------------------------------------------------- the menu

inline constexpr int kReportMenuNumber = 15;
inline constexpr int kReportMenuItems = 17;
inline constexpr std::string_view kReportMenuTitle = "REPORT";

// Item texts 1..17 (entry 0 unused) as the menu shows them: the marks
// (character 17 in column 15) of positions 1, 2 and 4..11 that are "1",
// item 2 blank when HTML is 0, item 17 blank when WARN is 1.
std::array<std::string, kReportMenuItems + 1> ReportMenuTexts(const Settings& s, std::string_view sections);

// Where the REPORT menu leaves to.
enum class ReportMenuExit {
  kChartScreen,    // "Exit", or a report delivered
  kGetChart,       // "Get Chart": the chart browser, then back here
  kReportOptions,  // "Report Options": the preference screens' REPORT OPTIONS
  kHelpWarning,    // "! WARNING !": the warning text of the help viewer
  kRunEditBatch,   // EDITM 3: the program ends and RUNEDIT.BAT runs
};

// Shows the REPORT menu over the chart screen and acts on its items
// until one leaves it. The chart screen is not redrawn here.
ReportMenuExit RunReportMenu(ScreenLayer& screen, RunState& state);

// "Ok": writes the report of the chart shown and delivers it. Returns
// kRunEditBatch when the report goes to RUNEDIT.BAT, else kChartScreen.
// A report that cannot be written leaves a one-line message in
// state.message naming the file or its folder. With position 4 on, the
// chart wheel picture is made first (state.makeWheelPicture); without it
// an HTML report leaves its picture section out and the "Preparing"
// screen says so.
ReportMenuExit MakeReport(ScreenLayer& screen, RunState& state);

// The two lines of the "Preparing" screen (pixel rows 428 and 444) for
// the chart and the settings of this report.
std::array<std::string, 2> PreparingLines(const Settings& s, const ChartRecord& chart);

// ------------------------------------------------------- the lister

// Palette colours 0 (background) and 1 (text) of scheme REPC 0..4.
void SetListerColours(ScreenLayer& screen, int REPC);
// Colour of a lister line: first page (heading words 14, else 1) or a
// later page (aspect lines in the ASCOLR colour of their kind).
int ListerLineColour(std::string_view line, bool firstPage, const Settings& s, const SharedTables& t);

// The lister: the report file's lines after the first two, 28 a page.
// rewrite is called on "c"/"C" (REPC changed) to write the report again.
// The table holds the whole report, however long.
void RunLister(ScreenLayer& screen, RunState& state, const std::string& path,
               const std::function<void()>& rewrite);

// Sends the report's table lines (after the first two) to the system's
// print queue. Returns "" when printed, else the one-line reason.
std::string PrintReport(const std::string& path);

// --------------------------------------------------------- delivery

// One program with its arguments, started in the run folder.
struct Command {
  std::string program;             // a path: "./NOTEPAD", "/usr/bin/firefox"
  std::vector<std::string> args;   // after the program name
  bool findsEditor = false;        // NOTEPAD, WRITE: they look for the editor
  std::string note{};              // "" or one line said when it is started
};

// The report file as a started program gets it: the path written, from
// the run folder when it lies inside it, with "./" in front of a name
// beginning with "-" (so that no program takes it for an option).
std::string DeliveredName(const std::string& written, const std::string& runFolder);

// The command that delivers the report file written at `written`: the
// browser (HTML 1, WBM 1: WBPATH, or the desktop's opener with a note
// when WBPATH names no program) with the page's whole path, NOTEPAD (EDITM
// 1) or WRITE (EDITM 2) of the run folder with DeliveredName; nullopt for
// the lister, for an HTML page kept where it is, and for RUNEDIT.BAT.
std::optional<Command> DeliveryCommand(const Settings& s, const std::string& runFolder, const std::string& written);

// Starts the command in folder `dir` (fork and execv, no shell) and waits
// for it. Returns its exit status; 127 when it could not be started.
int RunAndWait(const Command& command, const std::string& dir);

// The one-line message (at most kMessageLineWidth columns) for a delivery
// that could not run ("" when it ran): the program that is not there, or,
// for NOTEPAD and WRITE, the editor they found none of.
std::string DeliveryProblem(const Command& command, int status);

}  // namespace hs
