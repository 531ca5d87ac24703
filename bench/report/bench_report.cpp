// A whole report of one chart with the interpretation, as text and as
// HTML: the aspect tables, the analysis with its file writes, the
// sections, the interpretation with INTERP.DAT, the report file (aim:
// under 10 ms each). And hsreport's batch over a list of 1,000 charts
// (aim: under 5 s), on the disk and on tmpfs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "report_fixture.h"

namespace hs {
namespace {

void FullReport(benchmark::State& state, bool html) {
  test::RunFolder dir;
  BatchOptions o = test::OptionsFor(dir.Path(), 4, html);
  o.interpretation = true;
  RunState run = LoadBatchState(o);
  const ChartRecord chart = test::ListChart(dir.Path(), 1);
  const std::string path = dir.File(html ? "REPORT.HTM" : "REPORT.TXT");
  size_t bytes = 0;
  for (auto _ : state) {
    const ReportResult r = BatchReport(run, o, chart, path);
    bytes = r.content.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
void BM_TextReportWithInterpretation(benchmark::State& state) { FullReport(state, false); }
void BM_HtmlReportWithInterpretation(benchmark::State& state) { FullReport(state, true); }
BENCHMARK(BM_TextReportWithInterpretation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlReportWithInterpretation)->Unit(benchmark::kMillisecond);

// 1,000 charts with the interpretation: the 19 charts of N1.TXT and N2.TXT
// over and over, each with its own file. The same batch in a folder on the
// disk (under the build folder) and on tmpfs (/dev/shm), side by side: the
// reports are files the program makes again, so they are not flushed one by
// one and the batch is flushed once at its end (aim: the disk within 1.5
// times tmpfs).
double BatchSeconds(const std::filesystem::path& parent, benchmark::State& state) {
  test::RunFolder dir(parent);
  std::vector<ChartRecord> charts;
  for (const char* list : {"N1.TXT", "N2.TXT"}) {
    const ChartList l(dir.File(list));
    for (int r = 1; r <= l.Count(); ++r) charts.push_back(*l.ReadChart(r));
  }
  std::vector<ChartRecord> thousand;
  for (size_t i = 0; thousand.size() < 1000; ++i) thousand.push_back(charts[i % charts.size()]);
  BatchOptions o;
  o.dataDir = dir.Path();
  o.outDir = dir.File("out");
  o.interpretation = true;
  const auto start = std::chrono::steady_clock::now();
  const BatchSummary s = RunBatch(o, thousand);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (s.written != 1000) state.SkipWithError("not every report was written");
  return seconds;
}

void BM_BatchOfThousandChartsDiskAgainstTmpfs(benchmark::State& state) {
  double disk = 0, tmpfs = 0;
  for (auto _ : state) {
    disk += BatchSeconds(HS_BENCH_DISK_DIR, state);
    tmpfs += BatchSeconds("/dev/shm", state);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["disk_s"] = disk / n;
  state.counters["tmpfs_s"] = tmpfs / n;
  state.counters["disk_per_tmpfs"] = tmpfs > 0 ? disk / tmpfs : 0;
}
BENCHMARK(BM_BatchOfThousandChartsDiskAgainstTmpfs)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace hs
