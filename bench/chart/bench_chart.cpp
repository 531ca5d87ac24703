// The chart screen on the memory backend, with the installation files of
// data/ (factory settings, AS1.DAT, PS-ORBS.DAT) and the generated glyph
// files: the current chart of PNC.DAT is computed by the program's own
// start-up and chart cycle, then
//  - the full chart screen is drawn as the main loop shows it (wheel, point
//    list, short aspect list, the command menu of page 1), and
//  - the command menu's highlight moves by one item, the redraw RunMenu
//    makes on Up or Down (MoveHighlight: the old item plain, the new lit).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "chart_cycle.h"
#include "commands.h"
#include "main_loop.h"
#include "menus.h"
#include "screen_memory.h"
#include "startup.h"
#include "wheel.h"

namespace {

namespace fs = std::filesystem;

// A run of the chart program up to the chart screen, in a temporary copy
// of data/ (a first run writes MISC.DAT and the settings files).
class ChartScreenRun {
 public:
  ChartScreenRun() : glyphs_(HS_GLYPH_DIR) {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("hs-bench-chart-" + std::to_string(rd()));
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(HS_DATA_DIR))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    state_.dataDir = dir_.string();
    // The suite token decides only whether the program goes on; the
    // tables and the palette are set either way.
    hs::StartUp(screen_, state_);
    hs::ContinueStartUp(state_);
    computed_ = hs::ComputeChartOfSlot(state_) == hs::ComputeResult::kComputed;
  }
  ~ChartScreenRun() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  bool Computed() const { return computed_; }
  hs::MemoryScreen& Screen() { return screen_; }
  hs::RunState& State() { return state_; }

  // The whole chart screen with its command menu, as the main loop draws it.
  void DrawChart() { hs::DrawChartWithMenu(screen_, glyphs_, state_); }

 private:
  fs::path dir_;
  hs::MemoryScreen screen_;
  hs::RunState state_;
  hs::GlyphLibrary glyphs_;
  bool computed_ = false;
};

// The run with the chart screen drawn once (the glyph files and the font
// are read on first use, before timing); false, with the benchmark
// skipped, when the run did not reach the chart screen of the current chart.
bool ChartScreenShown(benchmark::State& bench, ChartScreenRun& run) {
  if (!run.Computed()) {
    bench.SkipWithError("the current chart of PNC.DAT was not computed");
    return false;
  }
  run.DrawChart();
  if (run.Screen().RowText(1, 2, 10) != "A.EINSTEIN" || run.Screen().ScreenText().find("Placidus") == std::string::npos) {
    bench.SkipWithError("the screen drawn is not the chart screen of the current chart");
    return false;
  }
  return true;
}

void BM_FullChartScreen(benchmark::State& bench) {
  ChartScreenRun run;
  if (!ChartScreenShown(bench, run)) return;
  bench.counters["aspects"] = static_cast<double>(run.State().aspects.count);
  for (auto _ : bench) {
    run.DrawChart();
    benchmark::DoNotOptimize(run.Screen().Frame().data());
  }
}
BENCHMARK(BM_FullChartScreen)->Unit(benchmark::kMicrosecond);

void BM_CommandMenuHighlightMove(benchmark::State& bench) {
  ChartScreenRun run;
  if (!ChartScreenShown(bench, run)) return;
  const hs::Menu menu = hs::ChartCommandMenu(run.State());
  const int n = static_cast<int>(menu.items.size());
  int lit = 1;
  for (auto _ : bench) {
    const int next = lit % n + 1;  // Down, wrapping from the last item to the first
    hs::MoveHighlight(run.Screen(), run.State().menus, menu, lit, next);
    lit = next;
    benchmark::DoNotOptimize(run.Screen().Frame().data());
  }
}
BENCHMARK(BM_CommandMenuHighlightMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
