// AS1.DAT: the start-up tables and the pattern names.
#include "fuzz_support.h"
#include "tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("AS1.DAT", hs::fuzz::Bytes(data, size));
  hs::SharedTables t;
  try {
    hs::LoadAs1(path, t);
    // Kinds count from 1. The ranges are checked only when LoadAs1 returns; a FileError skips
    // them.
    for (int k = 1; k <= hs::kAspectKinds; ++k)
      if (t.AspectAngles[k] < 0 || t.AspectAngles[k] > hs::kAspectAngleMax || t.ASPCOLR[k] < 0 ||
          t.ASPCOLR[k] > hs::kPaletteMax)
        __builtin_trap();
  } catch (const hs::FileError&) {
  }
  // A try of its own, so the pattern names are read from the same file even when LoadAs1 has
  // thrown.
  try {
    hs::LoadPatternNames(path, t);
  } catch (const hs::FileError&) {
  }
  return 0;
}
