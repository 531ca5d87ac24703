// A chart list file N1.TXT, and the recent-charts list N91.TXT: counting,
// the names and the whole records, the conversions for display, and adding
// a chart to each.
#include "chart_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  hs::fuzz::Put("N1.TXT", bytes);
  hs::fuzz::Put("N91.TXT", bytes);
  const hs::ChartList list = hs::ChartList::Numbered(hs::fuzz::Folder(), 1);
  const int count = list.Count();
  if (count < 0 || count > hs::kMaxListRecords) __builtin_trap();
  std::string first;
  for (int r = 0; r <= count + 1; ++r) {
    (void)list.ReadNames(r);
    if (const auto chart = list.ReadChart(r)) {
      (void)hs::DisplayName(*chart);
      (void)hs::ChartRecordUsable(*chart);
      const std::string line = hs::JoinRecordLine(hs::ToListForm(*chart));
      if (line.size() != static_cast<size_t>(hs::kRecordChars)) __builtin_trap();
      if (first.empty()) first = *list.ReadLine(r);
    }
  }
  const auto appended = list.AppendLine(first.empty() ? "NEW            ONE" : first);
  if (appended.record && (list.Count() != *appended.record)) __builtin_trap();
  (void)hs::AddToRecent(hs::fuzz::Folder(), first);
  if (hs::ChartList::Numbered(hs::fuzz::Folder(), 91).Count() > hs::kRecentListMax + 100) __builtin_trap();
  return 0;
}
