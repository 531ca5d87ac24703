// Helpers shared by the analysis sources; not part of the public header.
#pragma once

#include <algorithm>

#include "analysis.h"

namespace hs::analysis_internal {

// Entries of the list the analysis reads: 1..min(count, 50).
inline int AspectsInList(const AspectList& list) {
  return std::clamp(list.count, 0, kMaxAspects);
}

// An aspect entry of the result file: 14 bytes blanked, then first point,
// kind, second point and orb in 3 bytes each (a four-digit orb keeps its
// first three digits).
void WriteAspectEntry(AnalysisFile& file, long pos, const AspectEntry& aspect);

// Ranking places at position + 20(r-1): item in 2 bytes, count in 3 at +5.
void WriteRanking(AnalysisFile& file, long position, const Ranking& ranking);

}  // namespace hs::analysis_internal
