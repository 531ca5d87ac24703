// chartin: CHARTIN, the chart manager of the suite.
//
// Owns: the list page (the charts of a list a page at a time; open another
// list, add, edit, delete with a confirmation, copy, move, choose), the
// chart form with the atlas search and the zone of the birth moment, the
// time-step screen (PATH.DAT lines 13..17 and stepping the current chart),
// import and export from the screen, and the hand-back to the chart
// program (the list file, PNC.DAT, "RF" in PATH.DAT, then ./HSTEL).
// Does not own: the record layout and the state files (suite/chart_list.h,
// suite/path_state.h), the exchange formats (exchange.h), the atlas
// (atlas.h), the zones (zone.h), the screen and menus (screen/).
// Depends on: hs_records, hs_menus, hs_screen, the parts of this folder.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "atlas.h"
#include "menus.h"
#include "path_state.h"
#include "screen_layer.h"

namespace hs::chartin {

// All state of one run of the chart manager.
struct ChartinState {
  std::string dir;                 // data folder; "" the current directory
  const Atlas* atlas = nullptr;   // the atlas; when null, the installed one, opened when a search needs it
  MenuState menus;
  ListPosition position;           // from PNC.DAT: the current list and record
  int list = 1;                    // the list shown, 1..100
  int setStart = 0;                // first record of the page shown, 0-based
  std::string message;             // one line at the foot of the page
};

enum class ManagerEnd {
  kHandBack,   // a chart was chosen (or stepped): PNC.DAT and "RF" written
  kEscaped,    // nothing chosen; a "DN" in PATH.DAT was cleared
};

// Runs the chart manager on an open screen until the user chooses a chart
// or leaves. Opens on the form of a new chart when the chart program came
// here for one ("DN" in PATH.DAT).
ManagerEnd RunChartManager(ScreenLayer& screen, ChartinState& state);

// The program without its command line: opens the screen, runs the
// manager, closes the screen and runs ./HSTEL in its place (through
// `runInPlace`). A window closed from outside ends with 0 and no hand-over.
int ChartinMain(const ScreenFactory& openScreen, const std::string& dir, std::ostream& err,
                const std::function<void(const std::string&, const std::string&)>& runInPlace);

}  // namespace hs::chartin
