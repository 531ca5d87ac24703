// texture_picker: the "BKGD TEXTURE" screen that chooses the background
// picture of the HTML report among the "!*.gif" files of the data folder.
//
// Owns: the picker's title with the set number, its keys, and setting
// TEXTR; its sets of twenty names and their paging are the chart
// browser's (chart_browser.h).
// Does not own: listing the folder (directory.h), the HTML options that
// open the picker and the report that uses TEXTR.
// Depends on: run_state, directory, chart_browser, menus.
#pragma once

#include <string>

#include "directory.h"
#include "run_state.h"
#include "screen_layer.h"

namespace hs {

inline constexpr int kTexturePickerMenu = 19;  // menu position table slot
inline constexpr int kMaxTextures = 100;
inline constexpr const char* kTexturePattern = "!*.gif";

// Runs the picker on the right-hand column. Enter or a click on item k sets
// TEXTR to the name of entry s + k, or "" (no texture) for a blank item,
// and gives true; q, Q or Escape leave TEXTR as it was (false); x or X
// draw the menu again.
bool RunTexturePicker(ScreenLayer& screen, RunState& state);

}  // namespace hs
