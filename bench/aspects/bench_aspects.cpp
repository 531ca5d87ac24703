// FindAspects on a full chart: all aspects, ASMC 1, houses on, standard
// orbs (set 1 of the installed PS-ORBS.DAT).
#include <benchmark/benchmark.h>

#include <string>

#include "aspects.h"
#include "tables.h"

#ifndef HS_DATA_DIR
// A relative path, so without the build's definition the program must start in the folder that
// holds data.
#define HS_DATA_DIR "data"
#endif

namespace {

// Holds the tables, orbs and two sets of longitudes that both benchmarks read. It is built once,
// on the first call of F(), and shared as const, so natal and transit runs work on the same chart.
// Options differ only in mode and ORB_SORT, which each benchmark takes from its Arg.
struct Fixture {
  hs::SharedTables tables;
  hs::OrbSet orbs;
  // Points count from 1; slot 0 is a filler.
  std::array<float, hs::kPointCount + 1> natal{};
  std::array<float, hs::kPointCount + 1> transit{};
  Fixture() {
    hs::LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", tables);
    orbs = hs::LoadOrbSet(std::string(HS_DATA_DIR) + "/PS-ORBS.DAT", 1);
    // A spread chart with a typical number of aspects (SU..PL, NO, AS, MC).
    natal = {0.0f,    114.27f, 3.98f,   96.52f,  142.03f, 87.44f,  231.85f, 60.12f,
             275.66f, 241.09f, 190.30f, 331.15f, 206.75f, 118.40f, 0.0f};
    // Turns each point on by 47.5 degrees and wraps past 360: 275.66 gives 323.16, while 331.15
    // gives 378.65 and so 18.65.
    for (int p = 1; p <= 13; ++p) transit[p] = natal[p] + 47.5f > 360.0f
                                                   ? natal[p] + 47.5f - 360.0f
                                                   : natal[p] + 47.5f;
  }
};

const Fixture& F() {
  static const Fixture f;
  return f;
}

hs::AspectOptions Options(hs::AspectMode mode, int orbSort) {
  hs::AspectOptions o;
  o.mode = mode;
  o.ASMC = 1;
  o.HM = 3;
  o.ORB_SORT = orbSort;
  o.AspectMask = "--------------";
  return o;
}

void BM_FindAspectsNatal(benchmark::State& state) {
  const auto o = Options(hs::AspectMode::kNatal, static_cast<int>(state.range(0)));
  hs::AspectList list;
  for (auto _ : state) {
    hs::FindAspects(F().natal, F().tables.AspectAngles, F().orbs.orbs, o, list);
    benchmark::DoNotOptimize(list);
  }
  // Set after the loop, outside the timing; every pass has the same input, so the last count
  // stands for all.
  state.counters["aspects"] = list.count;
}
BENCHMARK(BM_FindAspectsNatal)->Arg(0)->Arg(1)->ArgName("ORB_SORT");

void BM_FindAspectsTransit(benchmark::State& state) {
  const auto o = Options(hs::AspectMode::kTransit, static_cast<int>(state.range(0)));
  hs::AspectList list;
  for (auto _ : state) {
    hs::FindAspects(F().transit, F().natal, F().tables.AspectAngles, F().orbs.orbs, o, list);
    benchmark::DoNotOptimize(list);
  }
  state.counters["aspects"] = list.count;
}
BENCHMARK(BM_FindAspectsTransit)->Arg(0)->Arg(1)->ArgName("ORB_SORT");

}  // namespace

BENCHMARK_MAIN();
