// sort_texts: the shared text sort of the menus, the list screens and the
// orb sort of the aspect list.
//
// Owns: SortTexts (diminishing-gap exchange sort in byte order).
// Does not own: what the texts mean; callers that need a stable order by a
// key build keys that end in their entry number.
// Depends on: the C++ standard library only.
#pragma once

#include <span>
#include <string>

namespace hs {

// Sorts texts[1..count] in place in ascending byte order (character codes
// compared as unsigned values; an empty text sorts first); texts[0] is not
// touched. Gaps start at count / 2 and halve down to 1; within a gap,
// passes swap text i and text i + gap when text i is greater, each pass
// ending at the last swap position minus the gap, until a pass swaps
// nothing. Texts equal in every character keep their order, one text or
// none is left as it is. count beyond the span's last index is cut to it.
void SortTexts(std::span<std::string> texts, int count) noexcept;

}  // namespace hs
