// The Precise ephemeris against the built-in model: one chart with
// Placidus houses each way (the same moments), printed as a ratio; and the
// search for a solar return, against one Precise chart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro.h"
#include "bench_support.h"

namespace {

using hs::bench::Moments;
using hs::bench::RatioReporter;

void Chart(benchmark::State& state, hs::Ephemeris e) {
  const std::vector<hs::ChartMoment> moments = Moments();
  hs::ComputedChart out;
  size_t i = 0;
  for (auto _ : state) {
    hs::ComputeChart(moments[i++ % moments.size()], e, out);
    benchmark::DoNotOptimize(out);
  }
}
void BM_ClassicChart(benchmark::State& state) { Chart(state, hs::Ephemeris::kClassic); }
void BM_PreciseChart(benchmark::State& state) { Chart(state, hs::Ephemeris::kPrecise); }
BENCHMARK(BM_ClassicChart);
BENCHMARK(BM_PreciseChart);

// The solar return of one year: the search for the moment the Precise Sun
// comes back to a natal longitude (about five Sun positions).
void BM_SolarReturnSearch(benchmark::State& state) {
  int year = 1950;
  double longitude = 0;
  for (auto _ : state) {
    const auto jd = hs::SolarReturnIn(year, longitude);
    benchmark::DoNotOptimize(jd);
    year = year == 2150 ? 1950 : year + 1;
    longitude = longitude >= 359 ? 0.5 : longitude + 7.3;
  }
}
BENCHMARK(BM_SolarReturnSearch);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double classic = reporter.Seconds("BM_ClassicChart");
  const double precise = reporter.Seconds("BM_PreciseChart");
  if (classic > 0 && precise > 0)
    std::printf("\nOne chart with Placidus houses: Classic %.2f us, Precise %.2f us; Precise takes %.1f times "
                "as long\n",
                classic * 1e6, precise * 1e6, precise / classic);
  const double search = reporter.Seconds("BM_SolarReturnSearch");
  if (search > 0 && precise > 0)
    std::printf("A solar return search: %.2f us, %.2f Precise charts' worth\n", search * 1e6, search / precise);
  benchmark::Shutdown();
  return 0;
}
