// chart_record: one chart as its 13 text items, and the two chart slots.
//
// Owns: the ChartRecord type (items 1..13; 14..16 stay empty).
// Does not own: the list-file layout and conversions (chart_list.h).
#pragma once

#include <array>
#include <string>

namespace hs {

// Items: 1 first name, 2 last name or label, 3 year, 4 month, 5 day,
// 6 time "HH.MM", 7 "AM"/"PM", 8..10 place texts, 11 latitude "+45.00",
// 12 longitude "+77.00" (west positive), 13 time zone (hours, west positive).
struct ChartRecord {
  std::array<std::string, 17> item{};  // 1-based, 1..16
  std::string& operator[](int i) { return item[static_cast<size_t>(i)]; }
  const std::string& operator[](int i) const { return item[static_cast<size_t>(i)]; }
};

// Slot 1 is the natal chart, slot 0 the second chart (transits, new time).
using ChartTable = std::array<ChartRecord, 2>;

}  // namespace hs
