// run_state: all working state of one run of the chart program, in one
// object that the program's parts receive by reference.
//
// Owns: nothing but the grouping; each field's type belongs to its part.
// Depends on: tables (SharedTables, MiscValues), chart_record, the
// computed chart and the aspect list.
#pragma once

#include <algorithm>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "aspect_list.h"
#include "aspects.h"
#include "chart_record.h"
#include "computed_chart.h"
#include "menus.h"
#include "path_state.h"
#include "textio.h"
#include "settings.h"
#include "tables.h"

namespace hs {

// A reading of a clock: a date and a time of day. The clock of the run
// reads UT; chart entry expresses it in the zone of a place (AtZone).
struct ClockReading {
  int year = 1999, month = 12, day = 31;
  int hour = 0, minute = 0, second = 0;
};
// The date and time now in UT, whatever zone the computer runs in.
ClockReading SystemClock();

struct RunState {
  // Folder of all data files; "" is the current directory, where the
  // programs look (tests pass a temporary folder).
  std::string dataDir;
  SharedTables tables;      // AS1.DAT
  MiscValues misc;          // MISC.DAT as last read or written
  ChartTable charts;        // slot 1 natal, slot 0 the second chart
  std::array<ComputedChart, 2> computed;  // by chart slot
  AspectList aspects;
  int aspectListFirst = 1;  // first entry shown in the full aspect list (PgUp / PgDn)
  int mousePresent = 0;     // what MouseReset reported at start-up
  bool suiteClosed = false; // start-up found the suite token 0
  // The analysis screen's page (1..4) and item (1..5), kept for the run.
  int analysisPage = 4;
  int analysisItem = 5;

  // ---- read by start-up steps 10..14, written back by the exit routine
  PathState path;           // PATH.DAT (line 23 is the non-permanent save flag)
  Settings settings;        // PREF-CHT.DAT; QX, TR, AD1, HM ... live here
  ListPosition listPosition;  // PNC.DAT: current list, record, browser menus
  bool chartValid = false;  // PNC.DAT (or a browser) gave a current chart
  int filePageBase = 0;     // first list of the file page (Load File)
  MenuState menus;          // menu layout, flags, the menu position table;
                            // currentMenu 5..9 is the chart-screen page shown

  // ---- the main loop and the chart screen
  AspectSelection aspectSelection;  // from ASPMX; mask kept in ASPMC
  int chartSlot = 1;          // slot being computed: 1 natal, 0 second chart
  std::string displayName;    // "J.SMITH" of the chart shown
  std::string dateText = "01-01-1999";  // MM-DD-YYYY of the chart shown
  float wheelAngle = 0.0f;    // longitude drawn at the left (0 = Aries)
  float secondAngle = 0.0f;   // MC of the chart shown when rotated, else 0
  bool housesShown = false;   // cusps computed, cast and drawn
  bool housesUncast = false;  // houses asked for but not castable here
  bool chartShown = false;    // the chart screen holds a computed chart
  bool transitShown = false;  // ... with the transit chart of slot 0 round it
  // The solar return shown in slot 0 (Settings W2): its moment (Julian day,
  // UT) and the seconds of its local clock time, which the record's
  // hours.minutes item does not hold.
  double returnDay = 0;
  int returnSeconds = 0;
  // The heading of the report section of aspects between the natal chart
  // and the second chart shown round it ("SOLAR RETURN 2027"); "" when none
  // (transits or the natal chart alone).
  std::string secondChartTitle;
  // The solar return is shown as a chart of its own: the chart screen,
  // its aspects and pictures are those of slot 0 (the natal chart stays in
  // slot 1 for the reports and PNC.DAT).
  bool secondAlone = false;
  bool prefixPending = false; // "m" typed: the next key completes it
  std::string message;        // one line shown on the chart screen
  // ---- the report (REPORT menu)
  std::string reportMargin;   // ReportMargin: not saved, "10" when found empty
  std::string reportTitle;    // title of the last report of this run
  // Set before the exit routine runs (what it hands over to).
  bool quitFlag = false;          // the user chose Quit
  bool browserSearchFlag = false; // HTML options asked for a browser search
  bool restartFlag = false;       // run HSTEL again (after a report)
  bool editorBatchFlag = false;   // a text report for RUNEDIT.BAT: it runs next
  // Runs dir/program in place of this program; returns only by throwing
  // FileError ("File not found: CHARTIN"). Empty: RunInPlace (execv).
  // Tests put a recorder here.
  std::function<void(const std::string& dir, const std::string& program)> runProgram;
  // The UT clock that Current and the transits for now read. Empty:
  // SystemClock(). Tests put a fixed moment here.
  std::function<ClockReading()> clock;
  // Called once, right after the first chart screen is on the display
  // (the start-up timing of HORISTELL_TIMING); empty: nothing.
  std::function<void()> chartShownHook;
  // Draws the chart wheel in the picture layout and saves it as the GIF
  // the HTML report shows (SCRNAME$ in small letters + ".gif" in the data
  // folder); true when the GIF was made. Set by the main loop for the
  // report; empty: no picture can be made.
  std::function<bool()> makeWheelPicture;
  // The menu of the preference screens to open again after the chart
  // screen has carried out their command ("1.1", "1.2", "5.1"); "" none.
  std::string prefsReturnCode;
};

inline ClockReading ReadClock(const RunState& state) { return state.clock ? state.clock() : SystemClock(); }

// Path of a data file of the run: the bare name in the current directory,
// so that messages name the file as the user knows it.
inline std::string DataPath(const RunState& state, std::string_view name) {
  return InFolder(state.dataDir, name);
}

// Columns of the chart screen's message line (text columns 2..59 of row
// 29): every message is worded to fit it.
inline constexpr size_t kMessageLineWidth = 58;

// A message made to fit the message line: when it is longer, every path
// in it (a word holding "/") gives way to its last part, and what is
// still too long is cut.
inline std::string FittedMessage(std::string message) {
  if (message.size() <= kMessageLineWidth) return message;
  std::string out;
  for (size_t from = 0; from <= message.size();) {
    const size_t end = std::min(message.find(' ', from), message.size());
    std::string word = message.substr(from, end - from);
    const size_t slash = word.rfind('/');
    if (slash != std::string::npos && slash + 1 < word.size()) word = word.substr(slash + 1);
    out += word;
    if (end < message.size()) out += ' ';
    from = end + 1;
  }
  if (out.size() > kMessageLineWidth) out.resize(kMessageLineWidth);
  return out;
}

// A message with the data folder taken out of the paths it names, so that
// it names the files as the user knows them ("Cannot write TMP.TXT: ...").
inline std::string AsUserKnowsIt(const RunState& state, std::string message) {
  const std::string folder = DataPath(state, "");
  if (folder.empty()) return message;
  for (size_t at; (at = message.find(folder)) != std::string::npos;) message.erase(at, folder.size());
  return message;
}

}  // namespace hs
