// texture_picker: the "BKGD TEXTURE" screen that chooses the background
// picture of the HTML report among the "!*.gif" files of the data folder.
//
// Owns: the picker's sets of twenty names, its title with the set number,
// its paging items and keys, and setting TEXTR.
// Does not own: listing the folder (directory.h), the HTML options that
// open the picker and the report that uses TEXTR.
// Depends on: run_state, directory, menus.
#pragma once

#include <string>
#include <vector>

#include "directory.h"
#include "run_state.h"
#include "screen_layer.h"

namespace hs {

inline constexpr int kTexturePickerMenu = 19;  // menu position table slot
inline constexpr int kMaxTextures = 100;
inline constexpr const char* kTexturePattern = "!*.gif";

// Title and the 22 items of the set that starts at s: "BKGD TEXTURE n",
// items 1..20 a blank, the name and a blank (17 blanks past the list),
// then the two paging items.
struct TexturePage {
  std::string title;
  std::vector<std::string> items;
};
TexturePage BuildTexturePage(const FileListing& textures, int s);
// The last set start: ((n - 1) \ 20) x 20, and 20 when that is not above 0.
int LastTextureSetStart(int n) noexcept;

// Runs the picker on the right-hand column. Enter or a click on item k sets
// TEXTR to the name of entry s + k, or "" (no texture) for a blank item,
// and gives true; q, Q or Escape leave TEXTR as it was (false); x or X
// draw the menu again.
bool RunTexturePicker(ScreenLayer& screen, RunState& state);

}  // namespace hs
