// Opening a preference menu and drawing it (information panel, side panel,
// the items), then leaving it with Escape, on the memory backend (aim: under
// 1 ms). Nothing is saved: the non-permanent flag is on.
#include <benchmark/benchmark.h>

#include "prefs.h"
#include "screen_memory.h"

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

}  // namespace
