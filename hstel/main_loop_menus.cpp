// The main loop's menus: the main menu, the options menu with the aspect
// type menus, the way into the preference screens.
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
// New Chart: CHARTIN opens on its form for the "DN" it finds in PATH.DAT,
// as after the key d.
std::optional<Next> NewChartChoice(Loop& L) {
  SetMode(L.state.settings.QX, ChartMode::kNewChart);
  return Next::kNewChart;
}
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

}  // namespace hs::loop
