// startup: the chart program's start-up (screen, Caps Lock, palette,
// AS1.DAT, the suite token in MISC.DAT, the mouse) and its entry point.
//
// Owns: the start-up palette, the start-up order, the end of the program
// when the suite is not active, the one-line report of a fatal file error.
// Does not own: PATH.DAT, the Settings, PNC.DAT and the main loop, which
// start-up hands over to; the screen backends (the main chooses one).
// Depends on: screen_layer, tables, run_state.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "run_state.h"
#include "screen_layer.h"

namespace hs {

// The default pointer position.
inline constexpr int kPointerHomeX = 639;
inline constexpr int kPointerHomeY = 60;

// Shared angle factor, pi / 180 in single precision.
inline constexpr float DegToRad = 0.0174533f;


enum class StartResult {
  Started,      // steps done; the program goes on
  SuiteClosed,  // suite token 0: the program ends at once, exit code 0
};

// The start-up steps up to the mouse set-up: screen cleared, Caps Lock
// off, palette, AS1.DAT into state.tables, MISC.DAT into state.misc (a
// suite token of 0 returns SuiteClosed before anything else is done),
// then the mouse reset twice and the pointer placed at (639, 60).
// Throws FileError for a missing or short AS1.DAT or MISC.DAT.
StartResult StartUp(ScreenLayer& screen, RunState& state);

// The main screen's background, drawn before the main menu.
void DrawMainBackground(ScreenLayer& screen);

// The whole program as the executable runs it, with files in dataDir: the
// screen opened, then `body` (start-up and the main loop) on it.
// "no display: <reason>" or the fatal file error's one line goes to err
// with exit code 1; a closed window ends the program with 0. When the
// suite token was 0 (HSTEL started alone after a Quit), kSuiteClosedLine
// goes to err and the exit code stays 0.
inline constexpr const char* kSuiteClosedLine =
    "HSTEL: the suite is not running (Quit closed it); start HSLOGO to run the chart program";
using ChartProgramBody = std::function<int(ScreenLayer&, RunState&)>;
int ChartProgramMain(const ScreenFactory& openScreen, const std::string& dataDir, std::ostream& err,
                     const ChartProgramBody& body);

}  // namespace hs
