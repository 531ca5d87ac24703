// PS-ORBS.DAT: every set of the file, and the aspects found with it.
#include "aspects.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("PS-ORBS.DAT", hs::fuzz::Bytes(data, size));
  for (int n : {1, 2, 17, 50, 0, 51}) {
    const hs::OrbSet set = hs::LoadOrbSet(path, n);
    for (int k = 1; k <= hs::kAspectKinds; ++k)
      if (set.orbs[static_cast<size_t>(k)] < 0) __builtin_trap();
  }
  return 0;
}
