// aspect_list: the aspect list shared by the chart screen, the analysis and
// the reports.
//
// Owns: the AspectEntry record and the 50-entry AspectList.
// Does not own: how aspects are found (aspects.h).
#pragma once

#include <array>

namespace hs {

inline constexpr int kMaxAspects = 50;

struct AspectEntry {
  int first = 0;   // chart point 1..14
  int kind = 0;    // AspectKind 1..14
  int second = 0;  // chart point 1..14
  int orb = 0;     // distance from exact, hundredths of a degree
};

struct AspectList {
  int count = 0;                                   // entries 1..count in use
  std::array<AspectEntry, kMaxAspects + 1> entry{};  // 1-based
};

}  // namespace hs
