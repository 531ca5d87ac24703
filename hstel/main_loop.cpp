#include "main_loop.h"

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

namespace hs {

// ---------------------------------------------------------- start-up

void ContinueStartUp(RunState& state) {
  // The temporary files of a save a kill cut short, before anything is read.
  RemoveLeftoverTemporaries(state.dataDir);
  // 10. PATH.DAT.
  state.path = StartupReadPath(state.dataDir);
  // 11. The Settings (which may rewrite MISC.DAT on the first run).
  int nonPermanent = static_cast<int>(state.path.nonPermanent);
  if (LoadSettings(state.settings, SettingsFiles::In(state.dataDir), nonPermanent).factory)
    state.message = kFactorySettingsLine;
  // Without the orb sets every chart shows no aspects: the chart screen
  // says why (and stepping the set changes nothing, commands.cpp).
  if (!FileExists(DataPath(state, kOrbFile))) state.message = OrbFileMissingLine();
  state.path.nonPermanent = nonPermanent;
  if (!state.settings.extraProblem.empty()) state.message = state.settings.extraProblem;
  state.misc = ReadMiscLenient(DataPath(state, "MISC.DAT"));
  Settings& s = state.settings;
  for (size_t k = 4; k <= 6; ++k) s.CPM[k] = static_cast<int>(state.path.CPM[k]);
  // 12. The chart mode code of PATH.DAT.
  s.QX = KeptModeCode(state.path.QX);
  // A transit display saved in the middle of its cycle starts it again.
  if (s.TR > 1) s.TR = 1;
  state.aspectSelection = SelectionFromSettings(s, state.tables);
  s.ASPMC = state.aspectSelection.AspectMask;
  // What the user changes from here on is theirs to save.
  MarkSettingsLoaded(s);

  // 13. Menu positions.
  MenuState& m = state.menus;
  if (s.CPM[4] == 1) {
    s.CPM[4] = 2;
    SetMenuPosition(m, 7, 1, 639, 61);
  }
  if (m.positions[18].selection == 0) SetMenuPosition(m, 18, 2, 639, 86);
  for (int n = 1; n <= 4; ++n) {
    const int selection = m.positions[static_cast<size_t>(n)].selection;
    SetMenuPosition(m, n, selection > 0 ? selection : 1, 639, 70);
  }
  SetMenuPosition(m, 5, s.AD1, 600, 25 * s.AD1 + 36);
  m.currentMenu = kFirstCommandMenu;
  SetMenuPosition(m, 0, m.positions[0].selection, 619, 478);
  SetMenuPosition(m, 15, m.positions[15].selection, static_cast<int>(state.path.menu15X),
                  static_cast<int>(state.path.menu15Y));

  // 14. The current chart.
  const PncStartup pnc = StartupReadPnc(state.dataDir, state.listPosition);
  state.chartValid = pnc.chartValid;
  if (pnc.chartValid) state.charts[1] = pnc.chart;
  state.filePageBase = pnc.filePageBase;
  state.chartSlot = 1;
}


int RunChartProgramLoop(ScreenLayer& screen, RunState& state) {
  if (StartUp(screen, state) == StartResult::SuiteClosed) return 0;
  ContinueStartUp(state);
  try {
    return RunMainLoop(screen, state);
  } catch (const WindowClosed&) {
    // Closed from outside (the window, a logout, SIGTERM) on whatever screen
    // was up: the run ends through the exit routine as Quit ends it.
    SetMode(state.settings.QX, ChartMode::kQuit);
    state.quitFlag = true;
    state.browserSearchFlag = false;
    state.restartFlag = false;
    // A save that fails keeps the window open with the Retry / Leave line,
    // as after Quit: the close is not the user's leave to lose changes.
    screen.ResumeAfterClose();
    return RunExitRoutine(state, loop::AskAfterFailedSave(screen, state));
  }
}

// ------------------------------------------------------------ main loop

namespace loop {

// The files of the run could not be written: the message naming the file
// and a choice of Retry and Leave. Escape retries (nothing is lost by it);
// a closed window leaves unsaved.
SaveFailed AskAfterFailedSave(ScreenLayer& screen, RunState& st) {
  return [&screen, &st](const std::string& message) {
    const std::string shown = AsUserKnowsIt(st, message);
    st.message = shown;
    try {
      {
        PointerHidden hidden(screen);
        screen.DrawTextOnBackground(16 * 27, 2, PadRight(kUnsavedLine, 58), 14, 6);
      }
      ShowMessageLine(screen, shown);
      ButtonBar bar;
      bar.buttons = {{"Retry", "retry", "rR"}, {"Leave", "leave", "lL"}};
      const MenuResult r = RunButtonBar(screen, st.menus, bar, 1);
      const bool leave = r.outcome == MenuOutcome::kChosen && r.choice == 2;
      return leave ? SaveChoice::kLeaveUnsaved : SaveChoice::kRetry;
    } catch (const InputEnded&) {
      return SaveChoice::kLeaveUnsaved;
    }
  };
}

// ------------------------------------------------ the start-up decision

Next StartupDecision(Loop& L) {
  RunState& st = L.state;
  Settings& s = st.settings;
  st.chartSlot = 1;
  if (IsMode(s.QX, ChartMode::kEntered)) {
    // A chart just entered by the chart-entry program: show it, then the
    // options.
    SetMode(s.QX, ChartMode::kNone);
    if (!st.chartValid) {
      // Get Chart through the browser when there is no current chart.
      DrawMainBackground(L.screen);
      if (RunChartBrowser(L.screen, st, BrowseMode::kGetChart) != BrowseResult::kLoaded) return Next::kMainMenu;
    }
    if (ComputeChartOfSlot(st) != ComputeResult::kComputed) return Next::kMainMenu;
    st.chartShown = true;
    DrawChart(L);
    return Next::kOptions;
  }
  if (s.CPM[4] == 2) {
    // Consumed here, so that a chart-entry program that leaves it set
    // cannot send the two programs back and forth for ever.
    s.CPM[4] = 0;
    SetMode(s.QX, ChartMode::kNewChart);
    return Next::kNewChart;
  }
  if (s.CPM[6] == 1) {
    RewritePathLine9(DataPath(st, kPathFile), 2);
    s.CPM[6] = 2;
    st.path.CPM[6] = 2;
    SetMode(s.QX, ChartMode::kCurrent);
    return st.chartValid ? Next::kShowChart : Next::kMainMenu;
  }
  if (s.CPM[6] == 2) {
    // The orb set of the chart shown last (TORB while transits are on).
    s.ORBX = s.TR > 0 ? s.TORB : st.path.currentChartFlag == 1 ? s.CORB : s.NORB;
    LoadSettingsOrbs(s, DataPath(st, "PS-ORBS.DAT"));
  }
  return st.chartValid ? Next::kShowChart : Next::kMainMenu;
}

}  // namespace loop

int RunMainLoop(ScreenLayer& screen, RunState& state) {
  using namespace loop;
  Loop L(screen, state);
  // Every menu of the run answers F1 and its help keys with its passage;
  // on the chart screen's pages a command that left the viewer is acted on.
  std::vector<std::string> chartTopics;
  for (int page = 1; page <= kCommandPages; ++page) chartTopics.push_back(ChartHelpTopic(page));
  state.menus.help = MenuHelpFor([&L] { return L.Help(); }, chartTopics);
  struct HelpOff {
    MenuState& menus;
    ~HelpOff() { menus.help = nullptr; }
  } helpOff{state.menus};
  Next next = StartupDecision(L);
  for (;;) {
    switch (next) {
      case Next::kMainMenu: next = MainMenuStep(L); break;
      case Next::kShowChart: next = ShowChart(L); break;
      case Next::kChartScreen: next = ChartScreenAgain(L); break;
      case Next::kDispatch: next = Dispatch(L); break;
      case Next::kOptions: next = OptionsStep(L); break;
      case Next::kPreferences: next = PreferencesStep(L, ""); break;
      case Next::kNewChart:
        state.quitFlag = false;
        return RunExitRoutine(state, AskAfterFailedSave(screen, state));
      case Next::kQuit:
        state.quitFlag = true;
        return RunExitRoutine(state, AskAfterFailedSave(screen, state));
    }
  }
}

}  // namespace hs
