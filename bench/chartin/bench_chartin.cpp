// The chart manager's look-ups:
//  - an atlas search for a three-letter prefix over all towns of the atlas
//    (the matches most populous first, as the form lists them); aim 5 ms;
//  - the zone of a birth moment (offset, abbreviation, gap or overlap) in
//    a zone of the system's time-zone database; aim 20 us.
#include <benchmark/benchmark.h>

#include <string>

#include "atlas.h"
#include "zone.h"

namespace {

void AtlasPrefixSearch(benchmark::State& state) {
  const hs::chartin::Atlas& atlas = *hs::chartin::Atlas::Installed();
  const char* prefixes[] = {"new", "san", "lon", "kra", "zur", "bad"};
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto matches = atlas.Search(prefixes[i++ % std::size(prefixes)], 7);
    found += matches.size();
    benchmark::DoNotOptimize(matches.data());
  }
  state.counters["towns"] = static_cast<double>(atlas.Size());
  benchmark::DoNotOptimize(found);
}
BENCHMARK(AtlasPrefixSearch)->Unit(benchmark::kMicrosecond);

void ZoneOfAMoment(benchmark::State& state) {
  const char* zones[] = {"America/New_York", "Europe/Berlin", "Asia/Kolkata", "Australia/Sydney"};
  int k = 0;
  for (auto _ : state) {
    const auto z = hs::chartin::ZoneOfMoment(zones[k % 4], 1900 + k % 120, 1 + k % 12, 1 + k % 28, k % 24, k % 60);
    benchmark::DoNotOptimize(z.first.offsetSeconds);
    ++k;
  }
}
BENCHMARK(ZoneOfAMoment)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
