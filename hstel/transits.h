// transits: the transit display: the natal chart in the inner wheel and
// the chart of a moment (now, or the moment of the TRANSIT DATA panel) in
// the outer wheel, with the aspects between transit and natal points.
//
// Owns: switching transits on and off with its orb-set swap (TORB while
// transits are shown, NORB after), the labels of the two wheels ("Inner:",
// "Outer Wheel:", "Transits", the place with its zone "+5" / "-1").
// Does not own: the state sequence through the main loop (main_loop.cpp
// runs TR 1 -> 2 -> 3 -> 1), entering the moment (chart_entry.h), the
// aspect finder (aspects.h), the wheel drawing (wheel.h).
// Depends on: run_state, settings (orb sets), chart_list, tables.
#pragma once

#include <string>
#include <vector>

#include "run_state.h"

namespace hs {

// Key T or / (menu page 5, "Transits"): TR := 1 from 0, else 0 (2 and 3
// count as 1). On: ORBX := TORB. Off: TORB := ORBX, ORBX := NORB. Then
// ORB_SEL := ORBX, its orbs loaded, and QX "CIR" (the chart is shown again).
void SwitchTransits(RunState& state);

inline constexpr size_t kWheelLabelWidth = 17;  // each label line's field

// "Jan. 5, 1999" of a record (the day without a leading zero).
std::string LabelDate(const ChartRecord& record);
// "09:30 AM" from item 6 ("09.30") and item 7.
std::string LabelTime(const ChartRecord& record);
// Latitude, longitude and zone in display form: "48N24, 10E00, +5"; a zone
// of 0 or more gets a "+" in front.
std::string LabelPlace(const ChartRecord& record);

// The place of a wheel label: one line when it fits the field, else the
// latitude and longitude, and "Zone -.667" on a line of its own, so that
// the zone is never cut.
std::vector<std::string> PlaceLines(const ChartRecord& record);
// The inner wheel's label: "Inner:", item 1 (its first 14 characters),
// item 2, the time, the date and the place lines, each cut to its field.
std::vector<std::string> InnerWheelLabel(const ChartRecord& natal);
// The outer wheel's label: "Outer Wheel:", "Transits", the date and time of
// the transit chart, and its place lines.
std::vector<std::string> OuterWheelLabel(const ChartRecord& transit);

}  // namespace hs
