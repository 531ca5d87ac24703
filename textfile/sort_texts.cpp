/*
 * Sorts strings in place by swaps alone, so no text is copied or allocated.
 */
#include "sort_texts.h"

#include <utility>

namespace hs {

void SortTexts(std::span<std::string> texts, int count) noexcept {
  const int last = static_cast<int>(texts.size()) - 1;
  if (count > last) count = last;
  if (count < 2) return;
  for (int gap = count / 2; gap > 0; gap /= 2) {
    int limit = count - gap;
    int lastSwap = 0;
    do {
      lastSwap = 0;
      for (int i = 1; i <= limit; ++i) {
        if (texts[i].compare(texts[i + gap]) > 0) {
          std::swap(texts[i], texts[i + gap]);
          lastSwap = i;
        }
      }
      // With gap 2 and the last swap at 5, pairs 4/6 and 5/7 are settled, so the next pass stops
      // at 3.
      limit = lastSwap - gap;
    } while (lastSwap > 0);
  }
}

}  // namespace hs
