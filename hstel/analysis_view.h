// analysis_view: the chart program's way into the chart analysis.
//
// Owns: the analysis view of the chart screen (AD1 6: the aspect
// list found again by orb, ORB_SORT 1 from then on, the page and item the
// analysis screen remembers for the run).
// Does not own: the analysis input (report.h builds it for the screen and
// the reports alike), the analysis rules and files (analysis.h), the analysis
// screen (analysis_screen.h), the chart screen's keys (commands.h).
// Depends on: run_state, chart_cycle, analysis, analysis_screen, wheel.
#pragma once

#include <string>

#include "analysis.h"
#include "run_state.h"
#include "screen_layer.h"
#include "wheel.h"

namespace hs {

// What an analysis run reads of the chart in slot 1 as it stands: the
// report's own analysis input (AnalysisInputOf), so that the screen and
// every report describe the chart alike.
AnalysisInput AnalysisInputFrom(const RunState& state);

// The aspect list as the analysis takes it: the whole list (no point
// chosen, no kind order), smallest orb first; ORB_SORT stays 1 afterwards.
void FindAnalysisAspects(RunState& state);

// The line of the chart screen after the analysis when the user's list was
// in another order: the analysis sorts by orb, and the list stays so.
inline constexpr const char* kOrbSortAfterAnalysisLine = "Orb Sort is on: the analysis lists the aspects by orb";

// The analysis view: AD1 6, the aspects found by orb, the analysis screen
// at the page and item last shown, until the user leaves it; then AD1 is
// the orb-sort list again (the message line says so when it was not
// before). Returns the chart-screen key that ended it (g,
// G, l or L) or "". "4 Angles", "Octo" and houses that cannot be cast are
// analysed as a chart without houses.
std::string RunAnalysisView(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state);

}  // namespace hs
