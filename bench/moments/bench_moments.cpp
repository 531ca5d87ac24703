// The chart browser and the transit display on the memory backend, with
// the installation files of data/ and the generated glyph files in a
// temporary folder:
//  - one page flip of the chart page of a list of 100 charts (Right or the
//    paging item): the next set start, the twenty names read from the list
//    file, the column panel and the 22-item menu drawn; aim 1 ms;
//  - a full transit screen: the natal chart and the transit chart computed,
//    the transit-to-natal aspects found, the chart screen with both wheels,
//    the labels, the lists and the command menu drawn; aim 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "chart_browser.h"
#include "chart_cycle.h"
#include "chart_entry.h"
#include "main_loop.h"
#include "menus.h"
#include "screen_memory.h"
#include "startup.h"
#include "wheel.h"

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("hs-bench-moments-" + std::to_string(rd()));
    fs::create_directories(dir_);
    for (const char* from : {HS_DATA_DIR, HS_GLYPH_DIR})
      for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Path() const { return dir_; }

 private:
  fs::path dir_;
};

void BM_ChartPageFlip(benchmark::State& bench) {
  Folder folder;
  // N3.TXT: the charts of N1 over again, 100 records.
  const hs::ChartList n1((folder.Path() / "N1.TXT").string());
  std::string content;
  for (int r = 1; r <= 100; ++r) content += *n1.ReadLine((r - 1) % n1.Count() + 1) + "\r\n";
  std::ofstream(folder.Path() / "N3.TXT", std::ios::binary) << content;
  const hs::ChartList list((folder.Path() / "N3.TXT").string());
  if (list.Count() != 100) {
    bench.SkipWithError("the list does not hold 100 charts");
    return;
  }
  hs::MemoryScreen screen;
  hs::MenuState menus;
  int s = 0;
  for (auto _ : bench) {
    s = hs::NextSetStart(s, list.Count());
    const hs::ChartPage page = hs::BuildChartPage(list, "N3", s);
    hs::DrawBrowserColumn(screen, menus);
    hs::DrawMenu(screen, menus, hs::ChartPageMenu(page), 1);
    benchmark::DoNotOptimize(screen.Frame().data());
  }
}
BENCHMARK(BM_ChartPageFlip)->Unit(benchmark::kMicrosecond);

void BM_FullTransitScreen(benchmark::State& bench) {
  Folder folder;
  hs::MemoryScreen screen;
  hs::RunState state;
  state.dataDir = folder.Path().string();
  hs::StartUp(screen, state);
  hs::ContinueStartUp(state);
  hs::GlyphLibrary glyphs(state.dataDir);
  hs::Settings& s = state.settings;
  s.TR = 1;
  s.ORBX = s.TORB;
  hs::LoadSettingsOrbs(s, (folder.Path() / "PS-ORBS.DAT").string());
  state.charts[0] = hs::MomentRecord({"12-31-2026", "09:30", "AM", "48N24", "10E00", "-1"});
  auto show = [&] {
    s.TR = 2;
    state.transitShown = false;
    state.chartSlot = 1;
    const bool natal = hs::ComputeChartOfSlot(state) == hs::ComputeResult::kComputed;
    s.TR = 3;
    const bool transit = hs::ComputeSecondChart(state) == hs::ComputeResult::kComputed;
    state.transitShown = true;
    hs::FindChartAspects(state);
    hs::DrawChartWithMenu(screen, glyphs, state);
    return natal && transit;
  };
  if (!show() || screen.RowText(1, 2, 6) != "Inner:") {
    bench.SkipWithError("the transit screen was not drawn");
    return;
  }
  bench.counters["aspects"] = static_cast<double>(state.aspects.count);
  for (auto _ : bench) {
    show();
    benchmark::DoNotOptimize(screen.Frame().data());
  }
}
BENCHMARK(BM_FullTransitScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
