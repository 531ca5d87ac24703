// The main loop's chart screen: the message line, the command keys, showing
// the chart, the transit and second-chart displays.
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

}  // namespace hs::loop
