// chart_screen: the chart screen of the chart in slot 1 as the main loop
// shows it, and the one message line under the wheel.
//
// Owns: the chart view of the run (titles, house system or "No Houses",
// the aspect selection), the command menu of the page in use, the help
// topics and help keys of the chart screen, drawing the whole screen with
// its message line and menu, the message line itself.
// Does not own: the loop that answers the keys (main_loop.h), the command
// pages (commands.h), drawing the wheel and panels (screen/wheel.h).
// Depends on: run_state, commands, transits (the wheel labels), menus, wheel.
#pragma once

#include <string>
#include <string_view>

#include "menus.h"
#include "run_state.h"
#include "screen_layer.h"
#include "wheel.h"

namespace hs {

// The message line: row 29 of the wheel square, columns 2..59.
inline constexpr int kMessageRow = 29;
inline constexpr int kMessageWidth = static_cast<int>(kMessageLineWidth);
// The help keys of the chart screen ("/" is its transits key).
inline constexpr std::string_view kChartHelpKeys = "'?]";

// The chart screen of the chart in slot 1 as the main loop shows it: the
// view (titles, house system or "No Houses", the aspect selection), the
// command menu of the page in use, and the whole screen drawn with the
// message line and, unless the full aspect list is on, the menu.
std::string ChartHouseTitle(const RunState& state);
ChartView ChartScreenView(const RunState& state);
Menu ChartCommandMenu(const RunState& state);
// The help topic of chart-screen page 1..5 ("CHART1" ..).
std::string ChartHelpTopic(int page);
void DrawChartWithMenu(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state);

// One line of text on the chart screen (row 29 of the wheel square): the
// chart screen's message line.
void ShowMessageLine(ScreenLayer& screen, std::string_view text);

}  // namespace hs
