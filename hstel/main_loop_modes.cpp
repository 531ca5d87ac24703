// The main loop acting on the chart mode code QX: the browser, the
// moments, the house menu, the report, pictures, the second charts.
#include "main_loop_internal.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "analysis_view.h"
#include "chart_browser.h"
#include "texture_picker.h"
#include "chart_cycle.h"
#include "chart_entry.h"
#include "chart_list.h"
#include "chart_modes.h"
#include "chart_screen.h"
#include "commands.h"
#include "directory.h"
#include "exit_routine.h"
#include "help.h"
#include "house_menu.h"
#include "menus.h"
#include "path_state.h"
#include "pictures.h"
#include "prefs.h"
#include "report_screen.h"
#include "second_chart.h"
#include "settings.h"
#include "startup.h"
#include "textio.h"
#include "transits.h"
#include "wheel.h"

namespace hs::loop {

// A chart of a list or a typed moment is a natal chart: its orb set is
// NORB (TORB stays in use while transits are on).
void UseNatalOrbs(RunState& st) {
  Settings& s = st.settings;
  if (s.TR > 0) return;
  s.ORBX = s.NORB;
  LoadSettingsOrbs(s, DataPath(st, "PS-ORBS.DAT"));
}

Next AfterBrowser(Loop& L, BrowseResult r) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  if (r == BrowseResult::kLoaded) {
    UseNatalOrbs(st);
    return Next::kShowChart;
  }
  return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
}

template <BrowseMode Mode>
Next BrowseStep(Loop& L) {
  return AfterBrowser(L, RunChartBrowser(L.screen, L.state, Mode));
}

// F2 / F3: the previous or next record of the current list.
template <int Direction>
Next StepChartStep(Loop& L) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  const StepOutcome step = StepChart(st, Direction);
  st.message = step.message;
  if (step.loaded) {
    UseNatalOrbs(st);
    return Next::kShowChart;
  }
  return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
}

// Current (and chart entry's "IM"): the present moment, then its chart.
Next CurrentStep(Loop& L) {
  EnterCurrentMoment(L.state);
  L.state.chartValid = true;
  return Next::kShowChart;
}

Next NewTimeStep(Loop& L) {
  RunState& st = L.state;
  if (EnterNewTime(L.screen, st) == EntryResult::kCancelled) return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
  st.chartValid = true;
  UseNatalOrbs(st);
  return Next::kShowChart;
}

// What the main loop does for each chart mode code.
Next QuitStep(Loop&) { return Next::kQuit; }
// New Chart when no transits are shown; otherwise the chart screen again.
// Every way into New Chart hands over "DN", the one code CHARTIN opens its
// form for.
Next NewChartStep(Loop& L) {
  if (L.state.settings.TR != 0) return Next::kChartScreen;
  SetMode(L.state.settings.QX, ChartMode::kNewChart);
  return Next::kNewChart;
}
Next RecomputeStep(Loop&) { return Next::kShowChart; }
Next HouseMenuStep(Loop& L) {
  RunState& st = L.state;
  if (st.chartShown) DrawChart(L);
  const bool chosen = RunHouseMenu(L.screen, st);
  if (chosen && st.chartValid) return Next::kShowChart;
  return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
}

Next ReportStep(Loop& L) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  if (!st.chartShown) {
    st.message = "No chart to report: choose a chart first";
    return Next::kMainMenu;
  }
  for (;;) {
    DrawChart(L);
    st.makeWheelPicture = [&L] {
      RunState& s = L.state;
      const PictureOutcome o = SavePicture(L.screen, L.glyphs, s, ChartScreenView(s), s.settings.SCRNAME, true);
      return o.written && o.message.rfind("Saved", 0) == 0;
    };
    const ReportMenuExit exit = RunReportMenu(L.screen, st);
    st.makeWheelPicture = nullptr;
    switch (exit) {
      case ReportMenuExit::kChartScreen: {
        // The report may have switched "By Planet" off.
        Settings& s = st.settings;
        if (s.AD1 >= 1 && s.AD1 <= 4) s.AD1 = ListModeOf(s);
        FindChartAspects(st);
        return Next::kChartScreen;
      }
      case ReportMenuExit::kGetChart:
        if (RunChartBrowser(L.screen, st, BrowseMode::kGetChart) == BrowseResult::kLoaded) {
          UseNatalOrbs(st);
          st.chartSlot = 1;
          if (ComputeChartOfSlot(st) != ComputeResult::kComputed) return NoChart(L);
        }
        break;
      case ReportMenuExit::kReportOptions: {
        const PrefsResult r = RunPreferences(L.screen, st, PrefsHooksFor(L), "", true);
        if (r.leave == PrefsLeave::kReportMenu || r.leave == PrefsLeave::kExit) break;
        return AfterPreferences(L, r);
      }
      case ReportMenuExit::kHelpWarning: {
        // "! WARNING !": what a report is and where it goes.
        HelpPlace place = L.Help();
        ShowContextHelp(place, kReportMenuTitle, 0, false);
        break;
      }
      case ReportMenuExit::kRunEditBatch:
        // The report is REPORT.TXT and the settings are saved: the program
        // ends and RUNEDIT.BAT takes over (it starts HSTEL again).
        st.editorBatchFlag = true;
        return Next::kNewChart;
    }
  }
}

// Page 4: pictures of the chart screen. The chart screen is drawn again
// afterwards with the line that says what was done.
Next SavePictureStep(Loop& L) {
  RunState& st = L.state;
  if (!st.chartShown) return Next::kMainMenu;
  st.message = SavePicture(L.screen, L.glyphs, st, ChartScreenView(st), st.settings.SCRNAME).message;
  return Next::kChartScreen;
}
Next SavePictureAsStep(Loop& L) {
  RunState& st = L.state;
  if (!st.chartShown) return Next::kMainMenu;
  DrawChart(L);
  constexpr std::string_view kPrompt = "SAVE PIC AS:";
  ShowMessageLine(L.screen, kPrompt);
  std::string name;
  EditResult r;
  for (;;) {
    r = EditField(L.screen, st.menus, name, static_cast<int>(kPictureNameLength), 16 * (kMessageRow - 1),
                  2 + static_cast<int>(kPrompt.size()) + 1, 256 * 6 + 15);
    if (r.outcome != MenuOutcome::kF1) break;
    HelpPlace place = L.Help();
    ShowContextHelp(place, "SAVE PIC AS", 0, false);  // the name typed so far stays
  }
  if (r.outcome != MenuOutcome::kChosen) return Next::kChartScreen;
  name = Trim(name);
  if (const std::string problem = PictureNameProblem(name); !problem.empty()) {
    st.message = problem;
    return Next::kChartScreen;
  }
  st.message = SavePicture(L.screen, L.glyphs, st, ChartScreenView(st), name).message;
  return Next::kChartScreen;
}
Next PrintChartStep(Loop& L) {
  RunState& st = L.state;
  if (!st.chartShown) return Next::kMainMenu;
  st.message = PrintChartPicture(L.screen, L.glyphs, st, ChartScreenView(st));
  return Next::kChartScreen;
}

// The one-line prompt on the message row; false when it was left with Esc.
bool AskLine(Loop& L, std::string_view prompt, std::string& text, int length, std::string_view helpTopic) {
  RunState& st = L.state;
  DrawChart(L);
  ShowMessageLine(L.screen, prompt);
  EditResult r;
  for (;;) {
    r = EditField(L.screen, st.menus, text, length, 16 * (kMessageRow - 1), 2 + static_cast<int>(prompt.size()) + 1,
                  256 * 6 + 15);
    if (r.outcome != MenuOutcome::kF1) break;
    HelpPlace place = L.Help();
    ShowContextHelp(place, std::string(helpTopic), 0, false);
  }
  return r.outcome == MenuOutcome::kChosen;
}

// Keys y, e and i (and their menu items): the second chart of that kind on,
// after asking what it is cast from; off when it is shown. A choice that
// cannot be used is said in one line and the natal chart stays.
Next SecondChartOff(Loop& L) {
  SetSecondKind(L.state, kNoSecond);
  return Next::kShowChart;
}

Next SynastryStep(Loop& L) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  if (!st.chartShown) return Next::kMainMenu;
  if (st.settings.TR == 0 && st.settings.W2 == kSynastry) return SecondChartOff(L);
  // The browser loads into slot 1 and makes its list the current one: the
  // natal chart and its list are put back after it.
  const ChartRecord natal = st.charts[1];
  const ListPosition position = st.listPosition;
  const auto flag = st.path.currentChartFlag;
  const BrowseResult r = RunChartBrowser(L.screen, st, BrowseMode::kLoadFile);
  const ChartRecord partner = st.charts[1];
  st.charts[1] = natal;
  st.listPosition = position;
  st.path.currentChartFlag = flag;
  st.chartSlot = 1;
  if (r != BrowseResult::kLoaded) return Next::kShowChart;
  st.settings.PARTNER = JoinRecordLine(ToListForm(partner));
  SetSecondKind(st, kSynastry);
  return Next::kShowChart;
}

Next ProgressedStep(Loop& L) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  if (!st.chartShown) return Next::kMainMenu;
  if (st.settings.TR == 0 && st.settings.W2 == kProgressed) return SecondChartOff(L);
  std::string date = st.settings.PROGDATE;
  if (date.empty()) {
    const ClockReading now = ReadClock(st);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", now.month, now.day, now.year);
    date = buf;
  }
  if (!AskLine(L, "PROGRESSED TO (MM-DD-YYYY):", date, 10, "PROGRESSED")) return Next::kChartScreen;
  if (const std::string problem = ProgressionDateProblem(st, date); !problem.empty()) {
    st.message = problem;
    return Next::kChartScreen;
  }
  st.settings.PROGDATE = Trim(date);
  SetSecondKind(st, kProgressed);
  return Next::kShowChart;
}

Next SolarReturnStep(Loop& L) {
  RunState& st = L.state;
  SetMode(st.settings.QX, ChartMode::kNone);
  if (!st.chartShown) return Next::kMainMenu;
  // A return shown alone goes round the natal chart; round it, off.
  if (st.settings.TR == 0 && st.settings.W2 == kSolarReturn) return SecondChartOff(L);
  if (st.settings.TR == 0 && st.settings.W2 == kSolarReturnAlone) {
    st.settings.W2 = kSolarReturn;  // the same orb set
    return Next::kShowChart;
  }
  std::string year = std::to_string(st.settings.RETYEAR > 0 ? st.settings.RETYEAR : ReadClock(st).year);
  if (!AskLine(L, "SOLAR RETURN YEAR:", year, 4, "SOLAR RETURN")) return Next::kChartScreen;
  if (const std::string problem = ReturnYearProblem(st, year); !problem.empty()) {
    st.message = problem;
    return Next::kChartScreen;
  }
  std::string place = st.settings.RETPLACE;
  if (!AskLine(L, "SOLAR RETURN PLACE (EMPTY: THE BIRTHPLACE):", place, 30, "SOLAR RETURN"))
    return Next::kChartScreen;
  if (const std::string problem = ReturnPlaceProblem(place); !problem.empty()) {
    st.message = problem;
    return Next::kChartScreen;
  }
  st.settings.RETYEAR = std::stoi(Trim(year));
  st.settings.RETPLACE = Trim(place);
  SetSecondKind(st, kSolarReturnAlone);
  return Next::kShowChart;
}

struct ModeAction {
  ChartMode mode;
  Next (*step)(Loop&);
};
// Codes not in this table ("", "MM" and any other) lead to the main menu.
constexpr ModeAction kModeActions[] = {
    {ChartMode::kQuit, QuitStep},
    {ChartMode::kNewChart, NewChartStep},
    {ChartMode::kNewChartByPrefix, NewChartStep},
    {ChartMode::kNewChartMN, NewChartStep},
    {ChartMode::kNewChartFC, NewChartStep},
    {ChartMode::kEntered, NewChartStep},
    {ChartMode::kTransits, RecomputeStep},                      // transits switched
    {ChartMode::kGetChart, BrowseStep<BrowseMode::kGetChart>},  // the chart browser
    {ChartMode::kLoadFile, BrowseStep<BrowseMode::kLoadFile>},  // list file, then chart
    {ChartMode::kRecentCharts, BrowseStep<BrowseMode::kRecent>},
    {ChartMode::kReport, ReportStep},                           // the report menu
    {ChartMode::kCurrent, CurrentStep},                         // chart of the present moment
    {ChartMode::kImmediate, CurrentStep},                       // as the current chart
    {ChartMode::kNewTime, NewTimeStep},                         // new date and time
    {ChartMode::kCurrentTransit, RecomputeStep},                // transits for the present moment
    {ChartMode::kNextChart, StepChartStep<+1>},
    {ChartMode::kPreviousChart, StepChartStep<-1>},
    {ChartMode::kHousesSwitched, RecomputeStep},
    {ChartMode::kHouseNumbers, RecomputeStep},
    {ChartMode::kRotation, RecomputeStep},
    {ChartMode::kWheelStyle, RecomputeStep},
    {ChartMode::kAspectInset, RecomputeStep},
    {ChartMode::kPointMarks, RecomputeStep},
    {ChartMode::kPointInset, RecomputeStep},
    {ChartMode::kAspectCircle, RecomputeStep},
    {ChartMode::kTicks, RecomputeStep},
    {ChartMode::kSouthern, RecomputeStep},
    {ChartMode::kHouseMenu, HouseMenuStep},
    {ChartMode::kHouseMenuAgain, HouseMenuStep},
    {ChartMode::kSavePicture, SavePictureStep},
    {ChartMode::kSavePictureAs, SavePictureAsStep},
    {ChartMode::kPrintChart, PrintChartStep},
    {ChartMode::kPrnSaveOptions, PrnSaveOptionsStep},
    {ChartMode::kSynastry, SynastryStep},
    {ChartMode::kProgressed, ProgressedStep},
    {ChartMode::kSolarReturn, SolarReturnStep},
};

Next Dispatch(Loop& L) {
  const ChartMode mode = ModeOf(L.state.settings.QX);
  for (const ModeAction& a : kModeActions)
    if (a.mode == mode) return a.step(L);
  return Next::kMainMenu;
}

}  // namespace hs::loop
