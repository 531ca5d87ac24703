// NF-DTL.DAT: the detail texts of the chart-list menus.
#include "fuzz_support.h"
#include "menus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("NF-DTL.DAT", hs::fuzz::Bytes(data, size));
  // The same file is read for each number, -1 and 0 included; nothing is caught here, so even a
  // FileError ends the run.
  for (int n : {0, 1, 2, 3, 50, 100, 101, -1}) {
    const hs::DetailTexts t = hs::ReadDetailRecord(path, n);
    if (t.first.size() > 15 || t.second.size() > 15) __builtin_trap();
  }
  return 0;
}
