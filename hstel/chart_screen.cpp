// The chart screen as the main loop shows it, and its message line.
#include "chart_screen.h"

#include "commands.h"
#include "second_chart.h"
#include "textio.h"
#include "transits.h"

namespace hs {

// Row 29 gives the vertical position 16 * 28 = 448. Padding to the full width lets a short text
// cover a longer one left from before.
void ShowMessageLine(ScreenLayer& screen, std::string_view text) {
  PointerHidden hidden(screen);
  // Yellow on the grey of the panel behind the wheel.
  screen.DrawTextOnBackground(16 * (kMessageRow - 1), 2, PadRight(text, kMessageWidth), 14, 6);
}

std::string ChartHelpTopic(int page) { return "CHART" + std::to_string(page); }

std::string ChartHouseTitle(const RunState& state) {
  const Settings& s = state.settings;
  // SwitchHouses sets HM to 0 without touching HSN, so HSN alone cannot tell that houses are off.
  if (s.HM == 0) return "No Houses";
  return s.HSN;
}

ChartView ChartScreenView(const RunState& st) {
  // Slot 0 is drawn as the inner wheel here, and the early return leaves view.outer unset whatever
  // transitShown says.
  if (st.secondAlone) {
    // A solar return as a chart of its own, turned to its own Ascendant.
    ChartView view(st.settings, st.tables, st.computed[0], st.aspects);
    view.wheelRotation = st.settings.ASCR == 1 ? DefaultWheelRotation(st.settings, st.computed[0]) : 0.0;
    view.titleLines = ReturnTitleLines(st);
    view.houseTitle = ChartHouseTitle(st);
    view.selectionTitle = SelectionTitle(st.aspectSelection);
    if (st.settings.SZOD == 1) view.modeTitle = "SOUTHERN MODE";
    if (st.computed[0].precise) view.ephemerisTitle = "Ephemeris: Precise";
    view.listFirst = st.aspectListFirst;
    return view;
  }
  ChartView view(st.settings, st.tables, st.computed[1], st.aspects);
  view.wheelRotation = st.wheelAngle;
  view.titleLines = DefaultTitleLines(st.charts[1]);
  // This name survives only for a single wheel; the InnerWheelLabel assignment below replaces all
  // the title lines.
  if (!view.titleLines.empty()) view.titleLines[0] = st.displayName;
  // Transits take precedence: with TR above 0 this is false even if W2 selects a second chart.
  const bool second = st.settings.TR == 0 && st.settings.W2 > kNoSecond && st.transitShown;
  if (st.settings.TR > 0 || second) view.titleLines = InnerWheelLabel(st.charts[1]);
  if (st.transitShown) {
    // Points into the run state, so the view must not outlive st.
    view.outer = &st.computed[0];
    view.lowerTitleLines = second ? SecondWheelLabel(st) : OuterWheelLabel(st.charts[0]);
  }
  view.houseTitle = ChartHouseTitle(st);
  view.selectionTitle = SelectionTitle(st.aspectSelection);
  if (st.settings.SZOD == 1) view.modeTitle = "SOUTHERN MODE";
  if (st.computed[1].precise) view.ephemerisTitle = "Ephemeris: Precise";
  view.listFirst = st.aspectListFirst;
  return view;
}

Menu ChartCommandMenu(const RunState& state) {
  // A currentMenu outside the command menus counts as page 1, which keeps the frame number below
  // valid.
  const int page = CurrentCommandPage(state);
  Menu menu = ChartMenuFrame(kFirstCommandMenu + page - 1);
  menu.items.clear();
  menu.helpTopic = ChartHelpTopic(page);
  menu.helpKeys = kChartHelpKeys;
  const auto texts = CommandPageTexts(state, page);
  // Entry 0 of texts is unused; the last entry is the "<<< 1 >>>" item that turns the page.
  for (int k = 1; k <= kCommandItems; ++k) menu.items.push_back({texts[static_cast<size_t>(k)], "", ""});
  return menu;
}

void DrawChartWithMenu(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& st) {
  SetMenuScheme(screen, 20);
  const ChartView view = ChartScreenView(st);
  DrawChartScreen(screen, st.menus, glyphs, view);
  if (!st.message.empty()) ShowMessageLine(screen, st.message);
  if (st.settings.FULL != 1) {
    const Menu menu = ChartCommandMenu(st);
    const MenuPosition& p = st.menus.positions[static_cast<size_t>(menu.number)];
    // A stored selection outside 1..kCommandItems, such as 0, lights item 1.
    const int lit = p.selection >= 1 && p.selection <= kCommandItems ? p.selection : 1;
    DrawMenu(screen, st.menus, menu, lit);
  }
}

}  // namespace hs
