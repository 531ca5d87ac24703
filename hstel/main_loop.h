// main_loop: the chart program's dispatcher, from the end of the screen
// start-up to the exit routine.
//
// Owns: start-up steps 10..15 (PATH.DAT, the Settings, the chart mode code
// kept, the start-up menu positions, PNC.DAT), the start-up decision, the
// main menu ("HORISTELL"), the options menu with the aspect-type menus,
// showing a computed chart, the chart screen's command loop, and acting on
// the chart mode code QX.
// Does not own: what a command key does (commands.h), the chart screen
// as it is drawn and its message line (chart_screen.h), the house-system
// menu (house_menu.h), the exit routine (exit_routine.h), computing the
// chart and its aspects (chart_cycle.h), drawing the
// wheel and panels (screen/wheel.h), the calculation (astro).
// Its parts: main_loop.cpp (start-up steps 10..14, the start-up decision,
// the loop), main_loop_chart.cpp (the chart screen and its commands),
// main_loop_modes.cpp (acting on QX), main_loop_menus.cpp (the main and
// options menus, the way into the preferences); main_loop_internal.h holds
// what they share.
// Depends on: run_state, chart_screen, chart_cycle, commands, house_menu, exit_routine,
// startup, settings, path_state, menus, wheel.
#pragma once

#include <string>
#include <string_view>

#include "chart_screen.h"
#include "menus.h"
#include "run_state.h"
#include "screen_layer.h"
#include "wheel.h"

namespace hs {

// Start-up steps 10..14: PATH.DAT restored from PATHX.DAT when empty and
// read; the Settings loaded (with CPM(4..6) from PATH.DAT and the aspect
// selection from ASPMX); the chart mode code kept only when "RF" or "DN";
// the start-up menu positions; the current chart from PNC.DAT.
void ContinueStartUp(RunState& state);

// The whole chart program on an open screen: the screen start-up, steps
// 10..14 and the main loop until the exit routine. Returns the exit code
// (0 when the suite token is 0 or the user quits); a hand-over does not
// return. A close from outside (WindowClosed) in the main loop, on any
// screen, runs the exit routine as Quit does; when its save fails, the
// window stays open with the same Retry / Leave line as Quit shows.
// FileError and the other InputEnded pass through.
int RunChartProgramLoop(ScreenLayer& screen, RunState& state);

// The main loop (step 15): the start-up decision, then the main menu, the
// chart screen and the commands, until the exit routine. Returns its exit
// code.
int RunMainLoop(ScreenLayer& screen, RunState& state);

}  // namespace hs
