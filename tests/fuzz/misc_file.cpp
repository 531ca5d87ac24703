// MISC.DAT, as the chart program and the logo program read it, and the
// rewrite of what was read.
#include "fuzz_support.h"
#include "tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("MISC.DAT", hs::fuzz::Bytes(data, size));
  hs::MiscValues lenient = hs::ReadMiscLenient(path);
  try {
    const hs::MiscValues strict = hs::ReadMisc(path);
    if (strict.v != lenient.v) __builtin_trap();
  } catch (const hs::FileError&) {
  }
  // What is written reads back as written.
  lenient.suiteToken() = 1;
  if (!hs::WriteMisc(path, lenient) || hs::ReadMisc(path).v != lenient.v) __builtin_trap();
  return 0;
}
