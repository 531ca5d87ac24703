// second_chart: the charts laid round the natal chart besides the
// transits: a second person's chart (synastry), the progressed chart of a
// date and the solar return of a year, each with its aspects to the natal
// chart.
//
// Owns: switching the second chart on and off (W2, one of them at a time
// and never with transits) with its orb-set swap (SYNORB for synastry, the
// transit set TORB for progressions and returns, NORB after), the checks of
// a progression date and a return year, casting the second chart into
// slot 0 (its record there for the label), the outer wheel's label.
// Does not own: the main loop's steps that ask for the date or year and
// run the chart browser (main_loop.cpp), the calculation (astro), the
// aspect finder (aspects), the file the choices are kept in (settings).
// Depends on: run_state, chart_cycle, transits, chart_list, astro, the
// atlas and zones of the chart manager's exchange (a return's place).
#pragma once

#include <string>
#include <vector>

#include "run_state.h"

namespace hs {

enum SecondKind : int {
  kNoSecond = 0,
  kSynastry = 1,
  kProgressed = 2,
  kSolarReturn = 3,       // round the natal chart
  kSolarReturnAlone = 4,  // as a chart of its own (the natal chart kept in slot 1)
};
inline bool IsSolarReturn(int kind) noexcept { return kind == kSolarReturn || kind == kSolarReturnAlone; }

// Switches the second chart to `kind` (kNoSecond: off): transits off first;
// the orb set in use goes back to the slot of the kind that was on and the
// new kind's set is loaded; QX "CIR" (the chart is shown again).
void SetSecondKind(RunState& state, int kind);

// Why a progression date ("MM-DD-YYYY", or M-D-YYYY) cannot be used for
// the natal chart of slot 1 ("" when it can): not a date, before the birth
// date, after 2200.
std::string ProgressionDateProblem(const RunState& state, const std::string& date);
// Why a solar return year cannot be used ("" when it can): not a year, before
// the birth year or after 2200, or no return in that year.
std::string ReturnYearProblem(const RunState& state, const std::string& year);
// Why a solar return place cannot be used ("" when it can): typed and not
// in the atlas, or no atlas. An empty place is the birthplace.
std::string ReturnPlaceProblem(const std::string& place);

// Casts the second chart of state.settings.W2 into slot 0 (record and
// computed chart); the natal chart (slot 1) must have been computed.
// Gives "" or the one line that says why it could not be cast.
std::string CastSecondChart(RunState& state);

// The outer wheel's label: "Outer Wheel:", then the second person's
// names, or "Progressed" with its date, or "Solar Return" with its date and
// time to the second; the date, the time and the place.
std::vector<std::string> SecondWheelLabel(const RunState& state);

// The upper-left label of a solar return shown as a chart of its own:
// "Solar Return 2027", the names, the date, the local time to the second
// and the place.
std::vector<std::string> ReturnTitleLines(const RunState& state);

// The heading of the report section of aspects between the two charts:
// "SYNASTRY WITH J.SMITH", "PROGRESSED TO 07-04-2026", "SOLAR RETURN 2027".
std::string SecondChartTitle(const RunState& state);

}  // namespace hs
