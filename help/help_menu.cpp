// The help menu "   HELP/INFO    " and its two sub-menus.
#include <algorithm>

#include "help.h"
#include "textio.h"

namespace hs {

namespace {

// Slots of the menu position table.
constexpr int kHelpMenuNumber = 46;
constexpr int kProceduresNumber = 47;
constexpr int kAstrologyNumber = 48;
constexpr int kHelpScheme = 6;
// These are 1-based positions in the item tables of passages.cpp. Reordering a table means
// changing them too, or the wrong sub-menu or passage opens.
constexpr int kProceduresItem = 4, kAstrologyItem = 5, kNoticesItem = 6;
constexpr int kSymbolsItem = 2;  // of ASTROLOGY

Menu SideMenu(int number, std::string_view title, std::span<const HelpMenuItem> items) {
  Menu menu = SideColumnMenu(number, std::string(title), kHelpScheme, static_cast<int>(items.size()), 23);
  for (const HelpMenuItem& item : items) menu.items.push_back({std::string(item.text), "", ""});
  // The x key is tied to the last item, which is "Exit" in the three tables passed here.
  menu.focusKeys.push_back(FocusKey{"xX", static_cast<int>(items.size()), false});
  return menu;
}

void DrawBehind(HelpPlace& place, const Menu& menu) {
  if (place.drawBackground) place.drawBackground();
  PanelLayout& p = place.menus.panel;
  // The panel starts 34 above the menu and its extents reach to the last column and row. It is
  // drawn after the background, which would otherwise cover it.
  PresetPanel(p, 480, menu.y - 34, kScreenWidth - 1 - 480, kScreenHeight - 1 - (menu.y - 34), 3, 11, 4, 1);
  DrawPanel(place.screen, p);
}

// Runs one of the menus until Exit or Esc; a sub-menu item opens `sub`.
// Returns the command key that left a viewer, or "".
std::string RunItems(HelpPlace& place, int number, std::string_view title, std::span<const HelpMenuItem> items,
                     const std::function<std::string(int item)>& sub) {
  const int exitItem = static_cast<int>(items.size());
  for (;;) {
    // Built and drawn anew on each pass, because a viewer or sub-menu has drawn over the screen
    // since.
    const Menu menu = SideMenu(number, title, items);
    DrawBehind(place, menu);
    const MenuResult r = RunMenu(place.screen, place.menus, menu);
    if (r.outcome == MenuOutcome::kCancelled) return "";
    if (r.outcome != MenuOutcome::kChosen) continue;
    // Also keeps the subscript below within the table.
    if (r.choice < 1 || r.choice >= exitItem) return "";
    const HelpMenuItem& item = items[static_cast<size_t>(r.choice - 1)];
    // An empty file name marks a sub-menu. A key from a viewer ends this loop and, through
    // RunSubMenu, the outer one too; "" from a sub-menu's Exit or Esc brings the outer menu back.
    std::string key = item.passage.file.empty() ? (sub ? sub(r.choice) : "") : ShowPassage(place, item.passage).commandKey;
    if (!key.empty()) return key;
  }
}

std::string RunSubMenu(HelpPlace& place, int item) {
  if (item == kProceduresItem) return RunItems(place, kProceduresNumber, "PROCEDURES", ProceduresItems(), nullptr);
  if (item == kAstrologyItem) return RunItems(place, kAstrologyNumber, "ASTROLOGY", AstrologyItems(), nullptr);
  return "";
}

}  // namespace

HelpEnd RunHelpMenu(HelpPlace& place, HelpStart start) {
  if (start != HelpStart::kMenu) {
    const bool symbols = start == HelpStart::kSymbols;
    const HelpPassage passage = symbols ? AstrologyItems()[kSymbolsItem - 1].passage
                                        : HelpMenuItems()[kNoticesItem - 1].passage;
    {
      // The braces end `hidden` before ShowPassage runs, so it covers the background drawing
      // alone.
      PointerHidden hidden(place.screen);
      if (place.drawBackground) place.drawBackground();
    }
    HelpEnd end = ShowPassage(place, passage);
    if (!end.commandKey.empty()) return end;
    // The help menu opens at the item the passage belongs to.
    SetMenuPosition(place.menus, kHelpMenuNumber, symbols ? kAstrologyItem : kNoticesItem, 0, 0);
    // Symbols lies inside ASTROLOGY, so both menus are positioned: the help menu at Astrology, and
    // ASTROLOGY at Symbols once it is opened.
    if (symbols) SetMenuPosition(place.menus, kAstrologyNumber, kSymbolsItem, 0, 0);
  }
  return HelpEnd{RunItems(place, kHelpMenuNumber, kHelpMenuTitle, HelpMenuItems(),
                          [&place](int item) { return RunSubMenu(place, item); })};
}

}  // namespace hs
