// PATH.DAT: the start-up reading, the exit writing and the rewrite of one
// line.
#include "fuzz_support.h"
#include "path_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put("PATH.DAT", hs::fuzz::Bytes(data, size));
  const hs::PathState read = hs::ReadPathFile(path);
  (void)hs::KeptModeCode(read.QX);
  // What is written reads back as written (the text items of lines 18 and
  // 21 are quoted where the item reader would cut them).
  const std::string text = hs::PathFileText(read);
  if (hs::SplitLines(text).size() != static_cast<size_t>(hs::kPathLines)) __builtin_trap();
  hs::fuzz::Put("PATH.DAT", text);
  if (hs::PathFileText(hs::ReadPathFile(path)) != text) __builtin_trap();
  hs::fuzz::Put("PATH.DAT", hs::fuzz::Bytes(data, size));
  (void)hs::RewritePathLine9(path, 2);
  (void)hs::StartupReadPath(hs::fuzz::Folder());
  return 0;
}
