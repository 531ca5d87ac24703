// Opening a preference menu and drawing it (information panel, side panel,
// the items), then leaving it with Escape, on the memory backend (aim: under
// 1 ms). Nothing is saved: the non-permanent flag is on. And a saved
// setting: PREF-CHT.DAT and its copy PREFCHT2.DAT written together, each
// flushed to the disk, then their folder, on the disk (under the build
// folder) and on tmpfs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "prefs.h"
#include "scratch_folder.h"
#include "screen_memory.h"
#include "settings.h"

namespace {

// Gives Escape once the menu has discarded the keys that waited before it.
class EscapeScreen : public hs::MemoryScreen {
 public:
  void Arm() { calls_ = 0; }
  std::string ReadKey() override { return ++calls_ == 2 ? "\x1b" : ""; }

 private:
  int calls_ = 100;
};

void OpenMenu(benchmark::State& state, const char* code) {
  EscapeScreen screen;
  screen.SetIdleLimit(1e9);  // the pauses of the menu machinery are not input waits
  hs::RunState run;
  run.path.nonPermanent = 1;
  run.dataDir = "/nonexistent-horistell-bench";
  hs::CharacterSet();  // the font is read once, before timing
  const hs::PrefsHooks hooks{[] {}, [] { return false; }};
  for (auto _ : state) {
    screen.Arm();
    const hs::PrefsResult r = hs::RunPreferences(screen, run, hooks, code, false);
    benchmark::DoNotOptimize(r);
  }
}
void BM_OpenPreferences(benchmark::State& state) { OpenMenu(state, ""); }
BENCHMARK(BM_OpenPreferences)->Unit(benchmark::kMicrosecond);

// One setting changed and saved, as a preference screen saves it.
void SaveOneSetting(benchmark::State& state, const std::filesystem::path& parent) {
  const hs::testing_common::ScratchFolder folder("hs_bench_prefs", parent);
  for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT", "PS-ORBS.DAT", "MISC.DAT"})
    std::filesystem::copy_file(std::filesystem::path(HS_DATA_DIR) / name, folder.Fs() / name);
  const hs::SettingsFiles files = hs::SettingsFiles::In(folder.Path());
  hs::Settings s;
  int nonPermanent = 0;
  hs::LoadSettings(s, files, nonPermanent);
  for (auto _ : state) {
    s.TIMV = s.TIMV % 9 + 1;
    if (!hs::SaveSettings(s, files, 0)) state.SkipWithError("the settings could not be saved");
  }
}
void BM_SaveOneSettingOnDisk(benchmark::State& state) { SaveOneSetting(state, HS_BENCH_DISK_DIR); }
void BM_SaveOneSettingOnTmpfs(benchmark::State& state) { SaveOneSetting(state, "/dev/shm"); }
BENCHMARK(BM_SaveOneSettingOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOneSettingOnTmpfs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
