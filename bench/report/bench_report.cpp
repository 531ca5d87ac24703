// A whole report of one chart with the interpretation, as text and as
// HTML: the aspect tables, the analysis with its file writes, the
// sections, the interpretation with INTERP.DAT, the report file (aim:
// under 10 ms each). And hsreport's batch over 1,000 charts (aim: under
// 5 s), and over 1,000 with the interpretation (aim: well under 1 s on
// tmpfs), on the disk beside tmpfs (aim: within 1.5 times).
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

// The 19 charts of N1.TXT and N2.TXT over and over, to n charts.
std::vector<ChartRecord> Charts(const test::RunFolder& dir, size_t n) {
  std::vector<ChartRecord> charts;
  for (const char* list : {"N1.TXT", "N2.TXT"}) {
    const ChartList l(dir.File(list));
    for (int r = 1; r <= l.Count(); ++r) charts.push_back(*l.ReadChart(r));
  }
  std::vector<ChartRecord> out;
  for (size_t i = 0; out.size() < n; ++i) out.push_back(charts[i % charts.size()]);
  return out;
}

// The installed files as a user has them: older than the run (a file
// modified in the last seconds is read again at each report).
void Settle(const test::RunFolder& dir) {
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.is_regular_file()) std::filesystem::last_write_time(e.path(), old);
}

// 1,000 charts, each with its own file, as the settings say.
void BM_BatchOfThousandCharts(benchmark::State& state) {
  test::RunFolder dir;
  Settle(dir);
  const std::vector<ChartRecord> thousand = Charts(dir, 1000);
  BatchOptions o;
  o.dataDir = dir.Path();
  o.outDir = dir.File("out");
  for (auto _ : state) {
    const BatchSummary s = RunBatch(o, thousand);
    if (s.written != 1000) state.SkipWithError("not every report was written");
  }
}
BENCHMARK(BM_BatchOfThousandCharts)->Unit(benchmark::kSecond)->Iterations(2);

// 1,000 text reports with the interpretation (every section the settings
// choose, with explanations, texts and keywords as installed), Placidus.
// Aim: well under a second (the folder on tmpfs: TMPDIR=/dev/shm).
void BM_ThousandReportsWithInterpretation(benchmark::State& state) {
  test::RunFolder dir;
  Settle(dir);
  const std::vector<ChartRecord> thousand = Charts(dir, 1000);
  BatchOptions o = test::OptionsFor(dir.Path(), 4, false);
  o.interpretation = true;
  for (auto _ : state) {
    const BatchSummary s = RunBatch(o, thousand);
    if (s.written != 1000) state.SkipWithError("not every report was written");
  }
}
BENCHMARK(BM_ThousandReportsWithInterpretation)->Unit(benchmark::kSecond)->Iterations(2);

// The same batch of 1,000 reports with the interpretation side by side in a
// folder on the disk (under the build folder) and on tmpfs (/dev/shm): the
// reports and work files are made again from the charts, so none is flushed
// on its own and the batch flushes its output once at its end (aim: the
// disk within 1.5 times tmpfs).
double BatchSeconds(const std::filesystem::path& parent, benchmark::State& state) {
  test::RunFolder dir(parent);
  Settle(dir);
  const std::vector<ChartRecord> thousand = Charts(dir, 1000);
  BatchOptions o = test::OptionsFor(dir.Path(), 4, false);
  o.interpretation = true;
  const auto start = std::chrono::steady_clock::now();
  const BatchSummary s = RunBatch(o, thousand);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (s.written != 1000) state.SkipWithError("not every report was written");
  return seconds;
}

void BM_ThousandReportsDiskAgainstTmpfs(benchmark::State& state) {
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
BENCHMARK(BM_ThousandReportsDiskAgainstTmpfs)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace hs
