// house_menu: the house-system menu.
//
// Owns: the twelve items of the menu (eleven systems and "Exit"), the mark
// of the system in use, and what a choice does to HM, HOX, HSN and QX.
// Does not own: the names of the systems (astro, HouseSystemNames), how the
// cusps are cast, the menu machinery.
// Depends on: run_state, menus, astro (names only).
#pragma once

#include <array>
#include <string>

#include "run_state.h"
#include "screen_layer.h"

namespace hs {

inline constexpr int kHouseMenuNumber = 10;  // slot in the menu position table
inline constexpr int kHouseMenuItems = 12;   // eleven systems and "Exit"
inline constexpr int kHouseMenuScheme = 5;
inline constexpr const char* kHouseMenuTitle = "House Systems";

// Item texts 1..12 (entry 0 unused): items 1..8 are 13-character fields
// with the system's number at column 13 (item 5 fills the field itself),
// items 9..11 the text alone, item 12 "Exit"; the item of system HM gets a
// blank and the mark character 17.
std::array<std::string, kHouseMenuItems + 1> HouseMenuTexts(int HM);

// HSN for system n: the item text up to its first blank ("4 Angles" gives
// "4", "Systems 3+4" gives "Systems"); "" outside 1..11.
std::string HouseSystemShortName(int n);

// A choice of the menu: 1..11 sets HM and HOX to it and HSN to its short
// name and, unless QX is "MHC", QX to "MH"; returns true. "Exit" (12) and
// anything else change nothing and return false.
bool ApplyHouseChoice(Settings& s, int choice);

// Runs the menu (the window titled "House Systems" is drawn unless QX is
// "MHC"; the menu's own title shows HSN). F1 is the help key. Returns true
// when a system was chosen. Escape, Space and "Exit" change nothing.
bool RunHouseMenu(ScreenLayer& screen, RunState& state);

}  // namespace hs
