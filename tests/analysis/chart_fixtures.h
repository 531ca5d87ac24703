// Charts with known layouts for the analysis tests: longitudes and cusps
// are given directly, aspects as a list.
#pragma once

#include <array>
#include <vector>
#include <string>

#include "analysis.h"
#include "scratch_folder.h"

namespace hs::test {

// SU .. PL at the given longitudes (degrees); no houses unless set.
AnalysisInput ChartWith(const std::vector<double>& planets);
// Cusp i = asc + 30(i - 1) (equal houses), HM 9.
void SetEqualHouses(AnalysisInput& in, double asc);
void AddAspect(AnalysisInput& in, int first, int kind, int second, int orb);

// The reviewed chart of the golden files (tests/analysis/golden/README.md).
AnalysisInput GoldenChart();

// A fresh temporary folder, removed by the destructor.
using TempDir = testing_common::ScratchFolder;

}  // namespace hs::test
