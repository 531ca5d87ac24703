// The chart screen on the memory backend, with the installation files of
// data/ (factory settings, AS1.DAT, PS-ORBS.DAT) and the generated glyph
// files: the current chart of PNC.DAT is computed by the program's own
// start-up and chart cycle, then
//  - the full chart screen is drawn as the main loop shows it (wheel, point
//    list, short aspect list, the command menu of page 1), again for the
//    chart shown and for a chart not shown before, and
//  - the command menu's highlight moves by one item, the redraw RunMenu
//    makes on Up or Down (MoveHighlight: the old item plain, the new lit);
//  - on the analysis screen, choosing item i of page p (the aim: under 1 ms
//    for every item) runs the item, writes its findings to XD-DATA.DAT
//    (and PATTERN.DAT), clears the panel, erases the aspects of the item
//    before and draws the first page of its output and its aspects;
//  - "Save Chart" writes the picture files and puts the screen back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "analysis_screen.h"
#include "analysis_view.h"
#include "chart_cycle.h"
#include "chart_screen.h"
#include "commands.h"
#include "main_loop.h"
#include "menus.h"
#include "pictures.h"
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
    fs::create_symlink(fs::path(HS_BIN_DIR) / "CVTGIF", dir_ / "CVTGIF");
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
  hs::GlyphLibrary& Glyphs() { return glyphs_; }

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

// The same screen for a chart not drawn before: every pass turns the chart
// (cusps and points) on by 0.37 degrees, so that the wheel's rotation, and
// with it the turning part of the wheel's background, is new each time.
void BM_FullChartScreenOfANewChart(benchmark::State& bench) {
  ChartScreenRun run;
  if (!ChartScreenShown(bench, run)) return;
  hs::ComputedChart& chart = run.State().computed[1];
  for (auto _ : bench) {
    for (float& c : chart.cusps) c = c >= 359.63f ? c - 359.63f : c + 0.37f;
    for (float& p : chart.pointLongitudes) p = p >= 359.63f ? p - 359.63f : p + 0.37f;
    run.DrawChart();
    benchmark::DoNotOptimize(run.Screen().Frame().data());
  }
}
BENCHMARK(BM_FullChartScreenOfANewChart)->Unit(benchmark::kMicrosecond);

// "Save Chart" with the installed picture settings (print colours, frame,
// the wheel alone, GIF on): ORIG.PCX kept, the picture layout drawn,
// WHEEL.PCX, WHEEL.PNG and WHEEL-2X.PNG written (the first three flushed
// to the disk), WHEEL.GIF made by CVTGIF, the chart screen put back from
// ORIG.PCX. Arg 0: the GIF is not made (SCRPIC 0), so the picture is shown
// in the program until a click, which is queued. The folder is on the disk
// of the temporary folder, so the wall time holds the flushes.
void BM_SaveChart(benchmark::State& bench) {
  ChartScreenRun run;
  if (!ChartScreenShown(bench, run)) return;
  run.State().settings.SCRPIC = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    if (run.State().settings.SCRPIC == 0) run.Screen().QueueClick(10, 10);
    const hs::PictureOutcome out =
        hs::SavePicture(run.Screen(), run.Glyphs(), run.State(), hs::ChartScreenView(run.State()), "WHEEL");
    if (!out.written || out.message.rfind("Saved", 0) != 0) {
      bench.SkipWithError(("the picture was not saved: " + out.message).c_str());
      return;
    }
  }
}
BENCHMARK(BM_SaveChart)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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

// The analysis screen of the current chart, drawn afresh once; every
// benchmark chooses one item again and again.
class AnalysisScreenRun {
 public:
  AnalysisScreenRun() {
    if (!run_.Computed()) return;
    hs::RunState& st = run_.State();
    hs::FindAnalysisAspects(st);
    hs::LoadPatternNames(hs::DataPath(st, "AS1.DAT"), st.tables);
    input_ = hs::AnalysisInputFrom(st);
    paths_ = hs::AnalysisPathsIn(st.dataDir);
    view_ = std::make_unique<hs::ChartView>(hs::ChartScreenView(st));
    analysis_ = hs::AnalysisRun::Start(hs::AnalysisMode::kScreen, input_, paths_);
    if (!analysis_) return;
    screen_ = std::make_unique<hs::AnalysisScreen>(run_.Screen(), st.menus, run_.Glyphs(), *view_, *analysis_, paths_,
                                                   st.housesShown);
    screen_->DrawAfresh();
  }
  ~AnalysisScreenRun() {
    screen_.reset();
    if (analysis_) analysis_->Close();
  }
  hs::AnalysisScreen* Screen() { return screen_.get(); }

 private:
  ChartScreenRun run_;
  hs::AnalysisInput input_;
  hs::AnalysisPaths paths_;
  std::unique_ptr<hs::ChartView> view_;
  std::optional<hs::AnalysisRun> analysis_;
  std::unique_ptr<hs::AnalysisScreen> screen_;
};

void BM_ChooseAnalysisItem(benchmark::State& bench) {
  static AnalysisScreenRun run;
  if (!run.Screen()) {
    bench.SkipWithError("the analysis screen of the current chart was not opened");
    return;
  }
  const int page = static_cast<int>(bench.range(0)), item = static_cast<int>(bench.range(1));
  for (auto _ : bench) {
    run.Screen()->ShowItem(page, item);
    benchmark::ClobberMemory();
  }
  bench.SetLabel(std::string(hs::AnalysisItemText(page, item)));
}
BENCHMARK(BM_ChooseAnalysisItem)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
