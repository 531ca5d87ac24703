// A full interpretation of the analysis golden chart into a report: phase 1
// (INTERP.DAT from XD-DATA.DAT and PATTERN.DAT, both aspect lists found
// again) and phase 2 (every section file read, the text appended), every
// section of INTP$ with explanations, texts and keywords on. Aim: under
// 5 ms. The phases are also timed alone, without the file writes.
#include <benchmark/benchmark.h>

#include "interp_fixture.h"

namespace hs {
namespace {

// The folder of every run: the installed files and the analysed chart.
struct Ready {
  explicit Ready(int HTML) {
    f.CopyAllSections();
    f.CopyInstalled("AS1.DAT");
    f.Analyse(test::GoldenChart());
    f.settings.HTML = HTML;
  }
  test::InterpFolder f;
};

void BM_FullInterpretation(benchmark::State& state) {
  Ready r(static_cast<int>(state.range(0)));
  const AspectFinder finder = r.f.Finder();
  for (auto _ : state) benchmark::DoNotOptimize(BuildInterpretation(r.f.job, r.f.settings, r.f.tables, finder));
}
// 0: text report, 1: HTML report.
BENCHMARK(BM_FullInterpretation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WorkFileText(benchmark::State& state) {
  Ready r(0);
  const AspectFinder finder = r.f.Finder();
  for (auto _ : state) benchmark::DoNotOptimize(InterpretationWorkText(r.f.job, r.f.settings, r.f.tables, finder));
}
BENCHMARK(BM_WorkFileText)->Unit(benchmark::kMillisecond);

void BM_InterpretationText(benchmark::State& state) {
  Ready r(0);
  const std::string work = r.f.WorkText();
  for (auto _ : state) benchmark::DoNotOptimize(BuildInterpretationText(work, r.f.job, r.f.settings));
}
BENCHMARK(BM_InterpretationText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
