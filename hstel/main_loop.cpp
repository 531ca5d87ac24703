#include "main_loop.h"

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

namespace {
SaveFailed AskAfterFailedSave(ScreenLayer& screen, RunState& st);
}  // namespace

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
    return RunExitRoutine(state, AskAfterFailedSave(screen, state));
  }
}

// ------------------------------------------------------------ main loop

namespace {

constexpr std::string_view kFullListTopic = "FULL LIST";

enum class Next {
  kMainMenu,     // the main menu
  kShowChart,    // compute and show the chart of the slot, then its commands
  kChartScreen,  // show the chart computed last again, then its commands
  kDispatch,     // act on QX
  kOptions,      // the options menu
  kPreferences,  // the preference screens, at the return code kept
  kNewChart,     // the exit routine, handing over to CHARTIN
  kQuit,         // the exit routine, ending the suite run
};

constexpr int kMainMenuNumber = 1;
constexpr int kOptionsMenuNumber = 11;
constexpr int kAspectTypesMenuNumber = 12;
constexpr int kSpecificMenuNumber = 13;
constexpr int kPrnSaveMenuNumber = 14;
constexpr int kMainMenuScheme = 1;
constexpr int kOptionsScheme = 4;

constexpr const char* kMainMenuTitle = "HORISTELL";
constexpr const char* kMainMenuItems[] = {"Get Chart", "Load File", "View All",  "New Chart",
                                          "Houses",    "Options",   "Report",    "Help/Info",
                                          "Symbols",   "About",     "Quit"};
constexpr int kQuitItem = 11;
constexpr const char* kPrefixLine = "m: m Main Menu, d New Chart, h Houses (Space cancels)";

std::string GlyphFolder(const RunState& state) { return state.dataDir.empty() ? "." : state.dataDir; }

struct Loop {
  ScreenLayer& screen;
  RunState& state;
  GlyphLibrary glyphs;
  std::string typeAhead;  // a key read while aspect lines were erased
  PlanarImage underMessage;  // what the message line covers while it is shown
  Loop(ScreenLayer& sc, RunState& st) : screen(sc), state(st), glyphs(GlyphFolder(st)) {}
  // Where the help draws; `background` is drawn behind the help menu.
  HelpPlace Help(std::function<void()> background = {}) {
    return HelpPlace{screen, state.menus, state.dataDir, state.tables, glyphs, std::move(background)};
  }
};

// The pixels of the message line (text columns 2..59 of row 29).
constexpr int kMessageX1 = 8, kMessageY1 = 16 * (kMessageRow - 1);
constexpr int kMessageX2 = 8 * (kMessageWidth + 1) - 1, kMessageY2 = kMessageY1 + 15;

// Shows the one-line message; the first message over a screen keeps what
// it covers, so that clearing it gives the screen back as it was.
void SetMessage(Loop& L, std::string_view text) {
  if (L.underMessage.empty()) L.underMessage = L.screen.SaveRect(kMessageX1, kMessageY1, kMessageX2, kMessageY2);
  L.state.message = std::string(text);
  ShowMessageLine(L.screen, text);
}

void ClearMessage(Loop& L) {
  if (L.state.message.empty()) return;
  L.state.message.clear();
  if (L.underMessage.empty()) {
    ShowMessageLine(L.screen, "");
    return;
  }
  PointerHidden hidden(L.screen);
  L.screen.RestoreRect(kMessageX1, kMessageY1, L.underMessage);
  L.underMessage.clear();
}

// Draws a whole screen anew (`draw` does the drawing) with the message of
// the run, if any, over it.
template <class Draw>
void DrawUnderMessage(Loop& L, Draw draw) {
  const std::string message = std::move(L.state.message);
  L.state.message.clear();
  L.underMessage.clear();
  draw();
  if (!message.empty()) SetMessage(L, message);
}

void DrawChart(Loop& L) {
  DrawUnderMessage(L, [&] { DrawChartWithMenu(L.screen, L.glyphs, L.state); });
}

// Finds the aspects again after a change of mode, selection or orb set:
// the old lines are erased first (a key typed meanwhile is kept), then the
// screen is drawn with the new list.
void RedrawAspects(Loop& L) {
  RunState& st = L.state;
  const AspectList old = st.aspects;
  {
    const ChartView view = ChartScreenView(L.state);
    const WheelGeometry g = GeometryFor(view);
    const std::string key = EraseAspectLines(L.screen, view, g, old);
    if (L.typeAhead.empty()) L.typeAhead = key;
  }
  FindChartAspects(st);
  DrawChart(L);
}

// One key or menu result of the chart screen, by effect.
bool Act(Loop& L, KeyEffect effect) {
  RunState& st = L.state;
  switch (effect) {
    case KeyEffect::kIgnored: break;
    case KeyEffect::kRedrawList: RedrawAspects(L); break;
    case KeyEffect::kScrollList: DrawAspectList(L.screen, L.glyphs, ChartScreenView(st)); break;
    case KeyEffect::kFirstItem: {
      MenuPosition& p = st.menus.positions[static_cast<size_t>(st.menus.currentMenu)];
      p.selection = 1;
      break;
    }
    case KeyEffect::kNewPage: DrawChart(L); break;
    case KeyEffect::kPrefix: SetMessage(L, kPrefixLine); break;
    case KeyEffect::kAnalysis: {
      // The chart screen's own keys that ended it (g, l) are acted on next.
      const std::string key = RunAnalysisView(L.screen, L.glyphs, st);
      DrawChart(L);
      if (L.typeAhead.empty()) L.typeAhead = key;
      break;
    }
    case KeyEffect::kHelp: {
      // The passage of the page and item shown; a chart command that
      // left the viewer is acted on next.
      const int page = CurrentCommandPage(st);
      const int item = st.menus.positions[static_cast<size_t>(st.menus.currentMenu)].selection;
      HelpPlace place = L.Help();
      const std::string topic = st.settings.FULL == 1 ? std::string(kFullListTopic) : ChartHelpTopic(page);
      const HelpEnd end = ShowContextHelp(place, topic, item, true);
      if (L.typeAhead.empty()) L.typeAhead = end.commandKey;
      break;
    }
    case KeyEffect::kLeave: return true;
  }
  return false;
}

// A key of the chart screen: a hotkey shows its page and item first.
bool ActOnKey(Loop& L, const std::string& key) {
  RunState& st = L.state;
  if (!st.prefixPending) {
    const CommandSpot spot = HotkeySpot(key);
    if (spot.page != 0) {
      const bool newPage = spot.page != CurrentCommandPage(st);
      SetCommandPage(st, spot.page);
      st.menus.positions[static_cast<size_t>(st.menus.currentMenu)].selection = spot.item;
      if (newPage && st.settings.FULL != 1) {
        PointerHidden hidden(L.screen);
        const Menu menu = ChartCommandMenu(st);
        DrawMenu(L.screen, st.menus, menu, spot.item);
      }
    }
  }
  const bool prefix = st.prefixPending;
  const KeyEffect effect = HandleCommandKey(st, key);
  if (prefix) ClearMessage(L);
  return Act(L, effect);
}

std::string WaitForKey(ScreenLayer& screen) {
  for (;;) {
    std::string key = screen.ReadKey();
    if (!key.empty()) return key;
    screen.MouseState();
    screen.Idle();
  }
}

// The command loop of the chart screen; returns when QX is set.
void ChartCommands(Loop& L) {
  RunState& st = L.state;
  // A chart shown in the analysis view (AD1 6, also as the last run left
  // it) opens the analysis screen; the full list and transits have none.
  if (st.settings.AD1 == 6) {
    if (st.settings.FULL == 1 || st.settings.TR > 0) st.settings.AD1 = ListModeOf(st.settings);
    else Act(L, KeyEffect::kAnalysis);
  }
  for (;;) {
    if (!L.typeAhead.empty()) {
      const std::string key = std::move(L.typeAhead);
      L.typeAhead.clear();
      ClearMessage(L);
      if (ActOnKey(L, key)) return;
      continue;
    }
    if (st.settings.FULL == 1) {
      const std::string key = WaitForKey(L.screen);
      if (!st.prefixPending) ClearMessage(L);
      const KeyInput in = MapKey(key);
      if (!st.prefixPending && (in.action == Action::kF1 ||
                                (in.ch && kChartHelpKeys.find(in.ch) != std::string_view::npos))) {
        Act(L, KeyEffect::kHelp);
        continue;
      }
      if (MapKey(key).action == Action::kCancel && !st.prefixPending) {
        SetMode(st.settings.QX, ChartMode::kMainMenu);
        return;
      }
      if (ActOnKey(L, key)) return;
      continue;
    }
    const Menu menu = ChartCommandMenu(st);
    const int page = CurrentCommandPage(st);
    const MenuResult r = RunMenu(L.screen, st.menus, menu);
    if (!st.prefixPending) ClearMessage(L);
    bool leave = false;
    switch (r.outcome) {
      case MenuOutcome::kChosen:
        if (st.prefixPending) {
          st.prefixPending = false;
          ClearMessage(L);
        }
        leave = Act(L, ChooseCommandItem(st, page, r.choice));
        break;
      case MenuOutcome::kCancelled:
      case MenuOutcome::kSpace:
        if (st.prefixPending) {
          leave = ActOnKey(L, r.key.key.empty() ? std::string(" ") : r.key.key);
        } else if (r.outcome == MenuOutcome::kCancelled) {
          SetMode(st.settings.QX, ChartMode::kMainMenu);
          leave = true;
        }
        break;
      case MenuOutcome::kPageUp:
      case MenuOutcome::kPageDown:
        SetCommandPage(st, r.outcome == MenuOutcome::kPageDown ? page % kCommandPages + 1
                                                               : (page + kCommandPages - 2) % kCommandPages + 1);
        DrawChart(L);
        break;
      case MenuOutcome::kF1: leave = Act(L, KeyEffect::kHelp); break;
      default: leave = ActOnKey(L, r.key.key); break;
    }
    if (leave) return;
  }
}

// ------------------------------------------------------- chart actions

void CallChartShownHook(Loop& L) {
  RunState& st = L.state;
  if (!st.chartShownHook) return;
  L.screen.Present();
  const auto hook = std::move(st.chartShownHook);
  st.chartShownHook = nullptr;
  hook();
}

// The command loop of a chart on the screen. A transit display runs it
// with TR 3 and sets TR back to 1 after, so that the next show computes
// both charts again.
Next CommandsOfShownChart(Loop& L) {
  // A command of the preference screens was carried out: back to them.
  if (!L.state.prefsReturnCode.empty()) return Next::kPreferences;
  Settings& s = L.state.settings;
  if (L.state.transitShown && s.TR > 0) s.TR = 3;
  ChartCommands(L);
  if (s.TR == 3) s.TR = 1;
  L.state.chartSlot = 1;
  return Next::kDispatch;
}

Next NoChart(Loop& L) {
  RunState& st = L.state;
  st.chartShown = false;
  st.transitShown = false;
  st.secondAlone = false;
  SetMode(st.settings.QX, ChartMode::kNone);
  return Next::kMainMenu;
}

// The transit display: TR 1 -> 2, the natal chart in slot 1 drawn with
// its label; TR 3, the transit chart in slot 0 (for now with "CT", else
// through the TRANSIT DATA panel), drawn round it with the aspects of the
// transit points to the natal points.
Next ShowTransitDisplay(Loop& L) {
  RunState& st = L.state;
  Settings& s = st.settings;
  s.TR = 2;
  st.transitShown = false;
  st.chartSlot = 1;
  if (ComputeChartOfSlot(st) != ComputeResult::kComputed) {
    s.TR = 1;
    return NoChart(L);
  }
  st.chartShown = true;
  DrawChart(L);
  s.TR = 3;
  st.chartSlot = 0;
  if (IsMode(s.QX, ChartMode::kCurrentTransit)) {
    EnterTransitNow(st);
  } else {
    EnterTransitData(L.screen, st);
  }
  if (ComputeSecondChart(st) != ComputeResult::kComputed) {
    // The natal place itself cannot be computed as a moment: now, there.
    EnterTransitNow(st);
    if (ComputeSecondChart(st) != ComputeResult::kComputed) {
      s.TR = 1;
      return NoChart(L);
    }
  }
  st.transitShown = true;
  FindChartAspects(st);
  DrawChart(L);
  CallChartShownHook(L);
  return CommandsOfShownChart(L);
}

// A second chart besides transits (W2): the natal chart in slot 1, then
// the synastry, progressed or return chart in slot 0 round it, with the
// aspects between the two. One that cannot be cast says why in one line
// and is switched off; the natal chart is shown alone.
Next ShowSecondDisplay(Loop& L) {
  RunState& st = L.state;
  st.transitShown = false;
  st.secondAlone = false;
  st.secondChartTitle.clear();
  st.chartSlot = 1;
  if (ComputeChartOfSlot(st) != ComputeResult::kComputed) return NoChart(L);
  st.chartShown = true;
  if (const std::string problem = CastSecondChart(st); !problem.empty()) {
    SetSecondKind(st, kNoSecond);
    SetMode(st.settings.QX, ChartMode::kNone);
    FindChartAspects(st);
    st.message = problem;
  } else if (st.settings.W2 == kSolarReturnAlone) {
    st.secondAlone = true;
    FindChartAspects(st);
  } else {
    st.transitShown = true;
    st.secondChartTitle = SecondChartTitle(st);
    FindChartAspects(st);
  }
  DrawChart(L);
  CallChartShownHook(L);
  return CommandsOfShownChart(L);
}

Next ShowChart(Loop& L) {
  RunState& st = L.state;
  st.secondChartTitle.clear();
  st.secondAlone = false;
  if (st.settings.TR > 0) return ShowTransitDisplay(L);
  if (st.settings.W2 > kNoSecond) return ShowSecondDisplay(L);
  st.transitShown = false;
  st.chartSlot = 1;
  if (ComputeChartOfSlot(st) != ComputeResult::kComputed) return NoChart(L);
  st.chartShown = true;
  DrawChart(L);
  CallChartShownHook(L);
  return CommandsOfShownChart(L);
}

Next ChartScreenAgain(Loop& L) {
  if (!L.state.chartShown) return Next::kMainMenu;
  DrawChart(L);
  return CommandsOfShownChart(L);
}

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
Next NewChartStep(Loop& L) { return L.state.settings.TR == 0 ? Next::kNewChart : Next::kChartScreen; }
Next RecomputeStep(Loop&) { return Next::kShowChart; }
Next HouseMenuStep(Loop& L) {
  RunState& st = L.state;
  if (st.chartShown) DrawChart(L);
  const bool chosen = RunHouseMenu(L.screen, st);
  if (chosen && st.chartValid) return Next::kShowChart;
  return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
}

// The REPORT menu over the chart screen, until it leaves: "Get Chart"
// comes back to it with the chart chosen; the preference screens and the
// help viewer's warning are of a later version.
PrefsHooks PrefsHooksFor(Loop& L);
Next AfterPreferences(Loop& L, const PrefsResult& r);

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
Next PrnSaveOptionsStep(Loop& L);
Next PreferencesStep(Loop& L, const std::string& code);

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
  st.settings.RETYEAR = std::stoi(Trim(year));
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

// ------------------------------------------------------------ the menus

// The background of a menu: the chart screen when a chart is shown, the
// main screen's background otherwise.
void DrawMenuBackground(Loop& L) {
  if (L.state.chartShown) DrawChart(L);
  else DrawUnderMessage(L, [&] { DrawMainBackground(L.screen); });
}

// The panel a side menu stands on: the right-hand column from the top of
// the menu's title down to the bottom of the screen.
void DrawSideMenuPanel(Loop& L, const Menu& menu) {
  // Over the chart screen the panel covers the command menu whole, so that
  // no half of a command button stays above a short menu.
  int top = menu.y - 34;
  if (L.state.chartShown) top = std::min(top, layout::kMenuY - 4);
  DrawSideMenuPanel(L.screen, L.state.menus.panel, layout::kColumnX, top, kScreenHeight - 1);
}

MenuResult RunSideMenu(Loop& L, const Menu& menu) {
  DrawSideMenuPanel(L, menu);
  return RunMenu(L.screen, L.state.menus, menu);
}

Menu SideMenu(int number, std::string title, int scheme, int count, int pitch) {
  return SideColumnMenu(number, std::move(title), scheme, count, pitch);
}

Menu MainMenu(const RunState& state) {
  Menu menu = SideMenu(kMainMenuNumber, kMainMenuTitle, kMainMenuScheme, 11, 23);
  for (int k = 1; k <= 11; ++k) {
    MenuItem item{kMainMenuItems[k - 1], "", ""};
    if (k == kQuitItem) item.hotkeys = "qQ";
    menu.items.push_back(item);
  }
  menu.focusKeys.push_back(FocusKey{"xX", kQuitItem, true});
  if (state.settings.TR > 0) menu.markText = "      G   ";
  return menu;
}

// What a main-menu choice does: the step that follows, or nothing to stay
// in the menu.
using MenuStep = std::optional<Next> (*)(Loop&);

std::optional<Next> ViewAllChoice(Loop& L) {
  if (L.state.chartValid) return Next::kShowChart;
  return std::nullopt;
}
std::optional<Next> NewChartChoice(Loop&) { return Next::kNewChart; }
// Get Chart and Load File: the browser over the menu's column; Escape
// stays in the menu.
std::optional<Next> BrowseChoice(Loop& L, BrowseMode mode) {
  const BrowseResult r = RunChartBrowser(L.screen, L.state, mode);
  if (r == BrowseResult::kLoaded) return AfterBrowser(L, r);
  DrawMenuBackground(L);
  return std::nullopt;
}
std::optional<Next> GetChartChoice(Loop& L) { return BrowseChoice(L, BrowseMode::kGetChart); }
std::optional<Next> LoadFileChoice(Loop& L) { return BrowseChoice(L, BrowseMode::kLoadFile); }
std::optional<Next> HousesChoice(Loop& L) {
  RunState& st = L.state;
  const bool chosen = RunHouseMenu(L.screen, st);
  SetMode(st.settings.QX, ChartMode::kNone);
  if (chosen && st.chartValid) return Next::kShowChart;
  DrawMenuBackground(L);
  return std::nullopt;
}
std::optional<Next> OptionsChoice(Loop&) { return Next::kOptions; }
// Report: the REPORT menu over the current chart, computed first when the
// chart screen does not show it yet.
std::optional<Next> ReportChoice(Loop& L) {
  RunState& st = L.state;
  if (!st.chartShown) {
    if (!st.chartValid) {
      SetMessage(L, "No chart to report: choose a chart first");
      return std::nullopt;
    }
    st.chartSlot = 1;
    if (ComputeChartOfSlot(st) != ComputeResult::kComputed) return NoChart(L);
    st.chartShown = true;
  }
  SetMode(st.settings.QX, ChartMode::kReport);
  return Next::kDispatch;
}
std::optional<Next> QuitChoice(Loop&) { return Next::kQuit; }
// Help/Info, Symbols and About: the help menu (Symbols and About show
// their passage first). A chart command that left a viewer goes to the
// chart screen when one is shown.
template <HelpStart Start>
std::optional<Next> HelpChoice(Loop& L) {
  HelpPlace place = L.Help([&L] { DrawMenuBackground(L); });
  const HelpEnd end = RunHelpMenu(place, Start);
  if (!end.commandKey.empty() && L.state.chartShown) {
    L.typeAhead = end.commandKey;
    return Next::kChartScreen;
  }
  DrawMenuBackground(L);
  return std::nullopt;
}

// Choices 1..11 of the main menu, in menu order (entry 0 unused).
constexpr MenuStep kMainMenuSteps[] = {
    nullptr,
    GetChartChoice,      // 1 Get Chart
    LoadFileChoice,      // 2 Load File
    ViewAllChoice,       // 3 View All
    NewChartChoice,      // 4 New Chart
    HousesChoice,        // 5 Houses
    OptionsChoice,       // 6 Options
    ReportChoice,        // 7 Report
    HelpChoice<HelpStart::kMenu>,     // 8 Help/Info
    HelpChoice<HelpStart::kSymbols>,  // 9 Symbols
    HelpChoice<HelpStart::kAbout>,    // 10 About
    QuitChoice,          // 11 Quit
};
static_assert(std::size(kMainMenuSteps) == kQuitItem + 1);

Next MainMenuStep(Loop& L) {
  RunState& st = L.state;
  st.prefixPending = false;
  DrawMenuBackground(L);
  for (;;) {
    const MenuResult r = RunSideMenu(L, MainMenu(st));
    ClearMessage(L);
    if (r.outcome != MenuOutcome::kChosen || r.choice < 1 || r.choice > kQuitItem) continue;
    SetMode(st.settings.QX, ChartMode::kNone);
    if (const std::optional<Next> next = kMainMenuSteps[r.choice](L)) return *next;
  }
}

// PRN/SAVE OPTIONS: the picture switches; Exit goes back to the chart screen.
Next PrnSaveOptionsStep(Loop& L) { return PreferencesStep(L, "PSO"); }

// ------------------------------------------------- the preference screens

PrefsHooks PrefsHooksFor(Loop& L) {
  return {[&L] { DrawMenuBackground(L); }, [&L] { return RunTexturePicker(L.screen, L.state); }};
}

// How the preference screens were left. A chart-screen command is carried
// out as its key would be, and the screens open again at their return code
// once the chart is shown (CommandsOfShownChart).
Next AfterPreferences(Loop& L, const PrefsResult& r) {
  RunState& st = L.state;
  switch (r.leave) {
    case PrefsLeave::kMainMenu: return Next::kMainMenu;
    case PrefsLeave::kBrowserSearch:
      st.browserSearchFlag = true;
      return Next::kNewChart;
    case PrefsLeave::kChartCommand: {
      if (r.command == " ") break;  // PRN/SAVE OPTIONS' Exit: back to the caller
      st.prefsReturnCode = r.returnCode;
      const KeyEffect effect = HandleCommandKey(st, r.command);
      if (!st.chartShown) {
        // No chart to show it on: the setting is changed, the screens return.
        SetMode(st.settings.QX, ChartMode::kNone);
        return Next::kPreferences;
      }
      if (effect == KeyEffect::kLeave) return Next::kDispatch;
      if (effect == KeyEffect::kRedrawList) FindChartAspects(st);
      return Next::kChartScreen;
    }
    case PrefsLeave::kExit:
    case PrefsLeave::kReportMenu: break;
  }
  return st.chartShown ? Next::kChartScreen : Next::kMainMenu;
}

Next PreferencesStep(Loop& L, const std::string& code) {
  RunState& st = L.state;
  const std::string reopen = code.empty() ? st.prefsReturnCode : code;
  st.prefsReturnCode.clear();
  return AfterPreferences(L, RunPreferences(L.screen, st, PrefsHooksFor(L), reopen, false));
}

// The aspect-type menus of the options menu. Return true when the
// selection changed.
bool SpecificMenu(Loop& L, bool& toTypes);

bool AspectTypesMenu(Loop& L) {
  RunState& st = L.state;
  for (;;) {
    Menu menu = SideMenu(kAspectTypesMenuNumber, std::string(kAspectTypesMenuTitle), kOptionsScheme, 14, 22);
    const AspectSelection& sel = st.aspectSelection;
    for (int g = 1; g <= kAspectGroups; ++g)
      menu.items.push_back(
          {MarkItem(AspectGroupMenuText(g), sel.selectionMode == 1 && sel.selectionIndex == g), "", ""});
    menu.items.push_back({MarkItem(kSpecificItem, sel.selectionMode == 2), "", ""});
    menu.items.push_back({std::string(kExitItem), "", ""});
    DrawMenuBackground(L);
    const MenuResult r = RunSideMenu(L, menu);
    if (r.outcome != MenuOutcome::kChosen || r.choice == 14) return false;
    if (r.choice == 13) {
      bool toTypes = false;
      if (SpecificMenu(L, toTypes)) return true;
      if (toTypes) continue;
      return false;
    }
    SelectGroup(st.aspectSelection, r.choice, st.tables);
    StoreSelection(st.settings, st.aspectSelection);
    return true;
  }
}

bool SpecificMenu(Loop& L, bool& toTypes) {
  RunState& st = L.state;
  Menu menu = SideMenu(kSpecificMenuNumber, std::string(kSpecificMenuTitle), kOptionsScheme, 16, 20);
  const AspectSelection& sel = st.aspectSelection;
  for (int k = 1; k <= kAspectKinds; ++k)
    menu.items.push_back({MarkItem(std::string(AspectKindName(k)),
                                   sel.selectionMode == 2 && sel.selectionIndex == k),
                          "", ""});
  menu.items.push_back({std::string(kAspectTypesItem), "", ""});
  menu.items.push_back({std::string(kExitItem), "", ""});
  DrawMenuBackground(L);
  const MenuResult r = RunSideMenu(L, menu);
  if (r.outcome != MenuOutcome::kChosen || r.choice == 16) return false;
  if (r.choice == 15) {
    toTypes = true;
    return false;
  }
  SelectKind(st.aspectSelection, r.choice, st.tables);
  StoreSelection(st.settings, st.aspectSelection);
  return true;
}

Next OptionsStep(Loop& L) {
  RunState& st = L.state;
  constexpr const char* kItems[] = {"Aspect Types", "Specific", "Preferences", "Report Opts.", "Exit"};
  bool changed = false;
  for (;;) {
    Menu menu = SideMenu(kOptionsMenuNumber, "OPTIONS", kOptionsScheme, 5, 25);
    for (const char* item : kItems) menu.items.push_back({item, "", ""});
    DrawMenuBackground(L);
    const MenuResult r = RunSideMenu(L, menu);
    ClearMessage(L);
    if (r.outcome != MenuOutcome::kChosen || r.choice == 5) break;
    if (r.choice == 1) {
      changed = AspectTypesMenu(L) || changed;
    } else if (r.choice == 2) {
      bool toTypes = false;
      changed = SpecificMenu(L, toTypes) || changed;
      if (toTypes) changed = AspectTypesMenu(L) || changed;
    } else {
      // Preferences, or Report Opts. straight to REPORT OPTIONS.
      const Next next = PreferencesStep(L, r.choice == 4 ? "4.1" : "0");
      if (changed && st.chartShown) FindChartAspects(st);
      return next;
    }
    if (changed) break;
  }
  if (!st.chartShown) return Next::kMainMenu;
  if (changed) FindChartAspects(st);
  return Next::kChartScreen;
}

// ------------------------------------------------ a save that failed

constexpr const char* kUnsavedLine = "Not saved: Retry, or Leave without saving";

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

}  // namespace

int RunMainLoop(ScreenLayer& screen, RunState& state) {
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
