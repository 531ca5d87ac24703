// HSEXTRA.DAT: whatever the file holds, the settings read from it are
// written back as lines that read again as the same settings.
#include "fuzz_support.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  hs::Settings s;
  hs::ParseExtraSettings(std::string(hs::fuzz::Bytes(data, size)), "HSEXTRA.DAT", s);
  if (s.EPH < 0 || s.EPH > 1 || s.W2 < 0 || s.W2 > 4 || s.SYNORB < 0 || s.SYNORB > hs::kOrbSetCount) __builtin_trap();
  const std::string image = hs::FormatExtraSettings(s);
  hs::Settings again;
  if (!hs::ParseExtraSettings(image, "HSEXTRA.DAT", again).empty()) __builtin_trap();
  if (hs::FormatExtraSettings(again) != image) __builtin_trap();
  return 0;
}
