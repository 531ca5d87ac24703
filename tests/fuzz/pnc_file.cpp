// PNC.DAT: the current chart read at start-up, and the chart-entry
// program's change of it.
#include "chart_list.h"
#include "fuzz_support.h"
#include "path_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("PNC.DAT", hs::fuzz::Bytes(data, size));
  hs::ListPosition pos;
  const hs::PncStartup read = hs::ReadPncFile(path, pos);
  // The position has to be in range for damaged input too, so it is tested before chartValid is
  // looked at.
  if (hs::ListNumber(pos.listName) < 1 || hs::ListNumber(pos.listName) > hs::kListCount) __builtin_trap();
  if (pos.recordNumber < 1 || pos.recordNumber > hs::kMaxListRecords) __builtin_trap();
  if (read.chartValid) {
    (void)hs::ChartRecordUsable(read.chart);
    (void)hs::DisplayName(read.chart);
    (void)hs::ToListForm(read.chart);
    // The second read fills a position of its own, so a match with pos has to come from the file
    // just written and not from what the first read left behind.
    hs::ListPosition again;
    if (!hs::SetPncCurrentChart(path, read.chart, pos)) __builtin_trap();
    if (hs::ReadPncFile(path, again).chart.item != read.chart.item || again != pos) __builtin_trap();
  }
  return 0;
}
