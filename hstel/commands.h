// commands: the chart screen's command keys and its five-page command menu.
//
// Owns: what each command key does to the run's state (the aspect-list
// modes, the wheel settings, houses on and off, the southern-hemisphere
// mode, the chart mode codes QX that send the main loop elsewhere, the "m"
// prefix), the item texts and marks of the five menu pages, and the hotkey
// string that ties keys to menu items.
// Does not own: drawing (the chart screen in main_loop redraws after a
// command), computing (the main loop acts on QX), the menu machinery.
// A command is one entry of the key table (kCommandKeys) in commands.cpp.
// Depends on: run_state (Settings, AspectSelection), aspects (selection,
// point mask and orb-set stepping).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart_modes.h"
#include "run_state.h"

namespace hs {

// What a command key asked the chart screen to do next.
enum class KeyEffect {
  kIgnored,       // not a command here (or not allowed in this mode); nothing changed
  kRedrawList,    // the aspect list area changed (mode, selection, point, orb set,
                  // full list): find the aspects again and redraw them
  kScrollList,    // the full aspect list shows another part of itself
  kFirstItem,     // highlight the first item of the menu page shown
  kNewPage,       // another menu page is shown (state.menus.currentMenu)
  kPrefix,        // "m": the next key completes the command
  kAnalysis,      // "a": the analysis view (AD1 6) until the user leaves it
  kHelp,          // "k": the help passage of the chart screen's page and item
  kLeave,         // QX is set: leave the chart screen, the main loop acts on it
};

// Handles one key of the chart screen (a ReadKey text: one character, or
// "\0" + scan code for the arrows). Letters count in either case except
// t (T is transits), c, w / W and the shifted digits. Right and Left step
// what the aspect-list mode is about (the aspect selection, the chosen
// point of "By Planet", the orb set); pressing t, b, p or o again while
// its mode is shown steps forward the same way.
KeyEffect HandleCommandKey(RunState& state, std::string_view key);

// The line the chart screen shows when PS-ORBS.DAT is missing (at
// start-up, or when the orb set is stepped): the set in use and its
// numbers stay as they are.
std::string OrbFileMissingLine();

// Houses back on: HM := HOX (3 when HOX is 0, which becomes 3 too), HS 1,
// the wheel rotated to the Ascendant (ASCR 1, RISE 3).
void RestoreHouses(Settings& s) noexcept;

// The aspect selection kept in the Settings: ASPMX 1..12 is named group
// 1..12, 13..26 the one kind ASPMX - 12; ASPMC holds its mask and LAHD its
// title. An ASPMX outside 1..26 reads as group 1.
AspectSelection SelectionFromSettings(const Settings& s, const SharedTables& tables);
// Stores sel (ASPMXB := the previous ASPMX).
void StoreSelection(Settings& s, const AspectSelection& sel);

// The aspect-list mode AD1 that the switches ORB_SORT, PLAC and TYPEC give
// (1 orb sort, 2 by type, 3 by planet, 4 type within planet).
int ListModeOf(const Settings& s) noexcept;

// ------------------------------------------------------------ menu pages

inline constexpr int kCommandPages = 5;
inline constexpr int kCommandItems = 7;   // six commands and the page turn
inline constexpr int kFirstCommandMenu = 5;  // page p is menu 4 + p
// Position n (1..24) of a key in this string is page (n - 1) / 6 + 1
// (pages 1, 2, 3 and 5; page 4 has no keys), item (n - 1) % 6 + 1.
inline constexpr std::string_view kHotkeys = "stbpmauh2`=mo1n cm/  jrm";

struct CommandSpot {
  int page = 0;  // 1..5; 0 = the key has no menu item
  int item = 0;  // 1..6
};
// The menu item a key stands for (letters either case, but T is not t).
CommandSpot HotkeySpot(std::string_view key);
// The hotkey shown beside item `item` of page `page` (' ' for none).
char ItemHotkey(int page, int item);

// Item texts 1..7 of a page (entry 0 unused): the text, its mark (a blank
// and character 17) when switched on, padded to 15 characters and the
// hotkey in column 16 (a blank for none).
std::array<std::string, kCommandItems + 1> CommandPageTexts(const RunState& state, int page);

// What choosing item `item` of page `page` does: the same as its hotkey,
// "Main Menu" leaves for the main menu (QX "MM"), item 7 turns to the next
// page, the page-4 items are of a later version.
KeyEffect ChooseCommandItem(RunState& state, int page, int item);

// The chart-screen page shown (state.menus.currentMenu 5..9 as 1..5) and
// switching to another.
int CurrentCommandPage(const RunState& state) noexcept;
void SetCommandPage(RunState& state, int page) noexcept;

}  // namespace hs
