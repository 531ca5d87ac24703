// hscalc's input lines.
#include "fuzz_support.h"
#include "lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(hs::fuzz::Bytes(data, size));
  for (const std::string& line : hs::SplitLines(text)) {
    const auto answer = hs::hscalc::AnswerLine(line);
    // A line with no answer, or one marked not ok, passes; only an accepted answer must be free of
    // the text "nan".
    if (answer && answer->ok && answer->text.find("nan") != std::string::npos) __builtin_trap();
  }
  return 0;
}
