// main_loop_internal: what the parts of the main loop share (the chart
// screen, the steps of the chart mode code, the menus): the loop's state,
// the steps it goes through and the functions of each part.
#pragma once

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

#include "main_loop.h"

namespace hs::loop {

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

inline std::string GlyphFolder(const RunState& state) { return state.dataDir.empty() ? "." : state.dataDir; }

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

// ------------------------------------------------ a save that failed

constexpr const char* kUnsavedLine = "Not saved: Retry, or Leave without saving";

// ------------------------------------------------------------ the parts

// Shows the one-line message; the first message over a screen keeps what
// it covers, so that clearing it gives the screen back as it was.
void SetMessage(Loop& L, std::string_view text);

void ClearMessage(Loop& L);

void DrawChart(Loop& L);

// Finds the aspects again after a change of mode, selection or orb set:
// the old lines are erased first (a key typed meanwhile is kept), then the
// screen is drawn with the new list.
void RedrawAspects(Loop& L);

// One key or menu result of the chart screen, by effect.
bool Act(Loop& L, KeyEffect effect);

// A key of the chart screen: a hotkey shows its page and item first.
bool ActOnKey(Loop& L, const std::string& key);

std::string WaitForKey(ScreenLayer& screen);

// The command loop of the chart screen; returns when QX is set.
void ChartCommands(Loop& L);

// ------------------------------------------------------- chart actions
void CallChartShownHook(Loop& L);

// The command loop of a chart on the screen. A transit display runs it
// with TR 3 and sets TR back to 1 after, so that the next show computes
// both charts again.
Next CommandsOfShownChart(Loop& L);

Next NoChart(Loop& L);

// The transit display: TR 1 -> 2, the natal chart in slot 1 drawn with
// its label; TR 3, the transit chart in slot 0 (for now with "CT", else
// through the TRANSIT DATA panel), drawn round it with the aspects of the
// transit points to the natal points.
Next ShowTransitDisplay(Loop& L);

// A second chart besides transits (W2): the natal chart in slot 1, then
// the synastry, progressed or return chart in slot 0 round it, with the
// aspects between the two. One that cannot be cast says why in one line
// and is switched off; the natal chart is shown alone.
Next ShowSecondDisplay(Loop& L);

Next ShowChart(Loop& L);

Next ChartScreenAgain(Loop& L);

// A chart of a list or a typed moment is a natal chart: its orb set is
// NORB (TORB stays in use while transits are on).
void UseNatalOrbs(RunState& st);

Next AfterBrowser(Loop& L, BrowseResult r);

template <BrowseMode Mode>
Next BrowseStep(Loop& L);

// F2 / F3: the previous or next record of the current list.
template <int Direction>
Next StepChartStep(Loop& L);

// Current (and chart entry's "IM"): the present moment, then its chart.
Next CurrentStep(Loop& L);

Next NewTimeStep(Loop& L);

// What the main loop does for each chart mode code.
Next QuitStep(Loop&);

// New Chart when no transits are shown; otherwise the chart screen again.
Next NewChartStep(Loop& L);

Next RecomputeStep(Loop&);

Next HouseMenuStep(Loop& L);

Next ReportStep(Loop& L);

// Page 4: pictures of the chart screen. The chart screen is drawn again
// afterwards with the line that says what was done.
Next SavePictureStep(Loop& L);

Next SavePictureAsStep(Loop& L);

Next PrintChartStep(Loop& L);

// The one-line prompt on the message row; false when it was left with Esc.
bool AskLine(Loop& L, std::string_view prompt, std::string& text, int length, std::string_view helpTopic);

// Keys y, e and i (and their menu items): the second chart of that kind on,
// after asking what it is cast from; off when it is shown. A choice that
// cannot be used is said in one line and the natal chart stays.
Next SecondChartOff(Loop& L);

Next SynastryStep(Loop& L);

Next ProgressedStep(Loop& L);

Next SolarReturnStep(Loop& L);

Next Dispatch(Loop& L);

// ------------------------------------------------------------ the menus
// The background of a menu: the chart screen when a chart is shown, the
// main screen's background otherwise.
void DrawMenuBackground(Loop& L);

// The panel a side menu stands on: the right-hand column from the top of
// the menu's title down to the bottom of the screen.
void DrawSideMenuPanel(Loop& L, const Menu& menu);

MenuResult RunSideMenu(Loop& L, const Menu& menu);

Menu SideMenu(int number, std::string title, int scheme, int count, int pitch);

Menu MainMenu(const RunState& state);

std::optional<Next> ViewAllChoice(Loop& L);

std::optional<Next> NewChartChoice(Loop&);

// Get Chart and Load File: the browser over the menu's column; Escape
// stays in the menu.
std::optional<Next> BrowseChoice(Loop& L, BrowseMode mode);

std::optional<Next> GetChartChoice(Loop& L);

std::optional<Next> LoadFileChoice(Loop& L);

std::optional<Next> HousesChoice(Loop& L);

std::optional<Next> OptionsChoice(Loop&);

// Report: the REPORT menu over the current chart, computed first when the
// chart screen does not show it yet.
std::optional<Next> ReportChoice(Loop& L);

std::optional<Next> QuitChoice(Loop&);

// Help/Info, Symbols and About: the help menu (Symbols and About show
// their passage first). A chart command that left a viewer goes to the
// chart screen when one is shown.
template <HelpStart Start>
std::optional<Next> HelpChoice(Loop& L);

Next MainMenuStep(Loop& L);

// PRN/SAVE OPTIONS: the picture switches; Exit goes back to the chart screen.
Next PrnSaveOptionsStep(Loop& L);

// ------------------------------------------------- the preference screens
PrefsHooks PrefsHooksFor(Loop& L);

// How the preference screens were left. A chart-screen command is carried
// out as its key would be, and the screens open again at their return code
// once the chart is shown (CommandsOfShownChart).
Next AfterPreferences(Loop& L, const PrefsResult& r);

Next PreferencesStep(Loop& L, const std::string& code);

bool AspectTypesMenu(Loop& L);

bool SpecificMenu(Loop& L, bool& toTypes);

Next OptionsStep(Loop& L);

// The files of the run could not be written: the message naming the file
// and a choice of Retry and Leave. Escape retries (nothing is lost by it);
// a closed window leaves unsaved.
SaveFailed AskAfterFailedSave(ScreenLayer& screen, RunState& st);

// ------------------------------------------------ the start-up decision
Next StartupDecision(Loop& L);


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

}  // namespace hs::loop
