// One full report-mode analysis run of the golden chart, with its writes of
// XD-DATA.DAT and PATTERN.DAT (temporary file, fsync, rename); and the same
// findings computed without touching a file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis.h"
#include "chart_fixtures.h"

namespace hs {
namespace {

// Times the analysis at two depths on the same golden chart: a whole run that goes through its
// files, and the bare finding functions called one after another. Each benchmark prepares its
// input before its loop, so only the work inside the loop is timed.
void BM_ReportModeRun(benchmark::State& state) {
  test::TempDir dir;
  // The run gets its own copy, so the installed file stays as it is. The copy is made once, and
  // later passes work on what the pass before left.
  std::filesystem::copy_file(std::string(HS_DATA_DIR) + "/XD-DATA.DAT", dir.File("XD-DATA.DAT"));
  const AnalysisPaths paths = AnalysisPathsIn(dir.Path());
  const AnalysisInput in = test::GoldenChart();
  for (auto _ : state) {
    AnalysisStatus s = RunAnalysis(AnalysisMode::kReport, in, paths);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ReportModeRun)->Unit(benchmark::kMicrosecond);

void BM_FindingsOnly(benchmark::State& state) {
  const AnalysisInput in = test::GoldenChart();
  for (auto _ : state) {
    // Computed afresh in each pass, so its cost counts; the distributions, the aspect ranking and
    // the two ring findings below all read it.
    const ChartBasics b = ComputeChartBasics(in);
    for (Distribution d : {Distribution::kElements, Distribution::kQualities, Distribution::kQuarters,
                           Distribution::kSigns, Distribution::kQuadrants, Distribution::kHouseTypes,
                           Distribution::kElementHouses, Distribution::kHouses})
      benchmark::DoNotOptimize(FindDistribution(d, in, b));
    benchmark::DoNotOptimize(FindHemispheres(in));
    benchmark::DoNotOptimize(FindAngularPoints(in));
    benchmark::DoNotOptimize(FindOrientalCutting(b.ring));
    benchmark::DoNotOptimize(CountPersonalCollective(in.aspects));
    benchmark::DoNotOptimize(RankAspectKinds(b));
    // Builds the pattern text in memory only.
    benchmark::DoNotOptimize(PatternFileText(FindPatterns(in)));
    benchmark::DoNotOptimize(FindChartShape(b.ring));
    benchmark::DoNotOptimize(FindRulers(in));
  }
}
BENCHMARK(BM_FindingsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
