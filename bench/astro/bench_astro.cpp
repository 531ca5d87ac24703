// Cost of one chart: ComputeChart with Placidus houses against Swiss
// Ephemeris (Moshier ephemeris) computing the same outputs: Sun, Moon,
// Mercury to Pluto with their speeds, the mean node and Placidus cusps.
// Prints the ratio of the two at the end of the run.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "astro.h"
#include "bench_support.h"

namespace {

using hs::bench::Moments;
using hs::bench::RatioReporter;

void BM_ComputeChartPlacidus(benchmark::State& state) {
  const std::vector<hs::ChartMoment> moments = Moments();
  hs::ComputedChart out;
  size_t i = 0;
  for (auto _ : state) {
    hs::ComputeChart(moments[i++ % moments.size()], out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ComputeChartPlacidus);

struct SwissInput {
  double jd, lat, lonEast;
};
std::vector<SwissInput> SwissInputs() {
  std::vector<SwissInput> inputs;
  for (const hs::ChartMoment& m : Moments()) {
    const double ut = hs::DmToDecimal(m.clockTime) + m.zone + (m.amPm == "PM" ? 12 : 0);
    inputs.push_back({hs::DayNumberOf(m.month, m.day, m.year) + ut / 24,
                      hs::DmToDecimal(m.latitude), -hs::DmToDecimal(m.longitude)});
  }
  return inputs;
}

// The same outputs from Swiss Ephemeris: Sun .. Pluto with speeds, the mean
// node, Placidus cusps.
void SwissChart(const SwissInput& in) {
  static constexpr int kBodies[10] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                      SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  char err[AS_MAXCH];
  double x[6], cusps[13], ascmc[10];
  for (int body : kBodies) swe_calc_ut(in.jd, body, SEFLG_MOSEPH | SEFLG_SPEED, x, err);
  swe_calc_ut(in.jd, SE_MEAN_NODE, SEFLG_MOSEPH, x, err);
  swe_houses_ex(in.jd, 0, in.lat, in.lonEast, 'P', cusps, ascmc);
  benchmark::DoNotOptimize(x);
  benchmark::DoNotOptimize(cusps);
}

void BM_SwissEphemerisPlacidus(benchmark::State& state) {
  const std::vector<SwissInput> inputs = SwissInputs();
  size_t i = 0;
  for (auto _ : state) SwissChart(inputs[i++ % inputs.size()]);
}
BENCHMARK(BM_SwissEphemerisPlacidus);

// The same chart at different years: the calculation has fixed iteration
// counts, so the cost does not depend on the date.
void BM_ComputeChartByYear(benchmark::State& state) {
  hs::ChartMoment m;
  m.year = static_cast<int>(state.range(0));
  m.month = 8;
  m.day = 17;
  m.clockTime = 4.40f;
  m.latitude = 48.51f;
  m.longitude = -2.21f;
  m.houseSystem = 4;
  hs::ComputedChart out;
  for (auto _ : state) {
    hs::ComputeChart(m, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ComputeChartByYear)->Arg(1700)->Arg(1900)->Arg(2000)->Arg(2100)->Arg(2200);

// Instruction counts: "--count N" computes N charts each way, in two
// functions of their own, for bench/astro/instructions.sh to count under
// callgrind (no hardware counters on a virtual machine).
__attribute__((noinline)) void CountComputeChart(long n) {
  const std::vector<hs::ChartMoment> moments = Moments();
  hs::ComputedChart out;
  for (long i = 0; i < n; ++i) {
    hs::ComputeChart(moments[static_cast<size_t>(i) % moments.size()], out);
    benchmark::DoNotOptimize(out);
  }
}
__attribute__((noinline)) void CountSwissEphemeris(long n) {
  const std::vector<SwissInput> inputs = SwissInputs();
  for (long i = 0; i < n; ++i) SwissChart(inputs[static_cast<size_t>(i) % inputs.size()]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--count") {
    const long n = std::atol(argv[2]);
    CountComputeChart(n);
    CountSwissEphemeris(n);
    swe_close();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.Seconds("BM_ComputeChartPlacidus");
  const double swiss = reporter.Seconds("BM_SwissEphemerisPlacidus");
  if (ours > 0 && swiss > 0) {
    std::printf("\nOne chart with Placidus houses: ComputeChart %.2f us, Swiss Ephemeris %.2f us; "
                "ComputeChart is %.1f times faster in wall time (aim: 40); instructions: "
                "bench/astro/instructions.sh\n",
                ours * 1e6, swiss * 1e6, swiss / ours);
  }
  benchmark::Shutdown();
  swe_close();
  return 0;
}
