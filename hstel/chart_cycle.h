// chart_cycle: the compute part of the compute-and-show cycle.
//
// Owns: turning the chart record of a slot into the calculation's numbers
// (with the noon handling), the houses for a new chart (the TMM noon chart,
// the restore after houses were switched off), the copy of the results
// with AS and MC from cusps 1 and 10, the southern-hemisphere mode, the
// wheel angles, and finding the aspects of the chart shown in the order of
// the aspect-list mode.
// Does not own: drawing, the commands that change the settings, the
// calculation itself (astro) and the aspect rules (aspects).
// Depends on: run_state, astro, aspects, chart_list, wheel (rotation).
#pragma once

#include <string>
#include <string_view>

#include "chart_modes.h"
#include "run_state.h"

namespace hs {

// The calculation's input record (astro.h). Declared here only, so that
// the start-up code, which has its own angle constants, can include this
// header.
struct ChartMoment;

// ----------------------------------------------------- the chart cycle

// Why the chart of a slot was not computed.
enum class ComputeResult {
  kComputed,
  kUnusable,  // year empty or 0, or another item that cannot be read
};

// The birth data the calculation receives for a record (in-memory form),
// after the noon handling: 12:xx PM is passed as 0.xx PM (the calculation
// adds 12 for PM) and 12:xx AM as 0.xx AM (the hour after midnight).
ChartMoment MomentOf(const ChartRecord& record, int houseSystem);

// "MM-DD-YYYY" built from "01-01-1999": the month into characters 1..2 (a
// one-digit month into character 2 only), the day into 4..5 likewise, the
// year into 7..10.
std::string DateText(const ChartRecord& record);

// Steps 1..8 of the compute-and-show cycle for state.chartSlot: display
// name and date text, the PATH.DAT place texts, the noon handling, the
// houses for the new chart (TMM noon chart, the restore unless QX says the
// same chart is redrawn), the calculation, the copy into
// state.computed[slot] with AS and MC from cusps 1 and 10, the southern
// mode, the wheel angles; then the aspects (FindChartAspects).
ComputeResult ComputeChartOfSlot(RunState& state);

// Step 8 for the second chart (slot 0, the transits): computed with the
// house system in use and the southern turn into state.computed[0]; the
// natal chart's state (name, wheel angles, houses) is left alone.
ComputeResult ComputeSecondChart(RunState& state);

// Steps 5..8 for any moment into c (the ephemeris of the Settings, the
// southern turn, AS and MC from cusps 1 and 10 when they are cast): the
// charts laid round the natal one besides transits.
void ComputeMomentInto(const RunState& state, const ChartMoment& moment, ComputedChart& c);

// The aspects of the chart shown under the aspect selection, the orb set
// and the list modes (orb sort, by planet, by type) into state.aspects; in
// a transit display (state.transitShown) those of the transit points with
// the natal points.
void FindChartAspects(RunState& state);

// The natal chart's own aspects (what PNC.DAT records): those shown, or in
// a transit display (or a second chart round it, or a solar return shown
// alone) those of the natal points among themselves under the natal orb
// set NORB.
AspectList NatalAspects(const RunState& state);

}  // namespace hs
