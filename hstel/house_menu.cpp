/*
 * Runs the house-system menu and writes the choice into the Settings. Each pass of the loop builds
 * the menu afresh from HM and HSN and hands it to the menu machinery, until an item is chosen or
 * the menu is left. A chosen item number doubles as the system number, so the items must stay in
 * the order of the names table, with "Exit" last.
 */
#include "house_menu.h"

#include "astro.h"
#include "chart_modes.h"
#include "commands.h"
#include "menus.h"
#include "textio.h"

namespace hs {

std::array<std::string, kHouseMenuItems + 1> HouseMenuTexts(int HM) {
  std::array<std::string, kHouseMenuItems + 1> texts{};
  for (int n = 1; n <= kHouseSystemCount; ++n) {
    std::string text(HouseSystemNames[static_cast<size_t>(n)]);
    // Items 9 to 11 go without a number; for n = 3 the name is padded to 12 characters and "3"
    // lands in column 13.
    if (n <= 8 && n != 5) text = PadRight(text, 12) + std::to_string(n);
    texts[static_cast<size_t>(n)] = MarkItem(text, n == HM);
  }
  texts[kHouseMenuItems] = "Exit";
  return texts;
}

std::string HouseSystemShortName(int n) {
  if (n < 1 || n > kHouseSystemCount) return "";
  const std::string_view name = HouseSystemNames[static_cast<size_t>(n)];
  // A name without a blank comes back whole, since find then gives npos and substr takes
  // everything.
  return std::string(name.substr(0, name.find(' ')));
}

bool ApplyHouseChoice(Settings& s, int choice) {
  if (choice < 1 || choice > kHouseSystemCount) return false;
  s.HM = choice;
  s.HOX = choice;
  s.HSN = HouseSystemShortName(choice);
  if (!IsMode(s.QX, ChartMode::kHouseMenuAgain)) SetMode(s.QX, ChartMode::kHouseMenu);
  return true;
}

namespace {

// The window fills the whole right-hand column, so that nothing of the
// panels or menus under it stays in view; its title and items stand where
// they always stood.
constexpr int kWindowX = 480, kWindowY = 0, kWindowW = 159, kWindowH = 479;
constexpr int kContentY = 40;  // top of the title panel's frame

Menu BuildHouseMenu(const RunState& state) {
  Menu menu;
  menu.number = kHouseMenuNumber;
  menu.title = state.settings.HSN;
  menu.helpTopic = "HOUSES";
  menu.scheme = kHouseMenuScheme;
  menu.x = kWindowX + 8;
  menu.y = kContentY + 72;
  menu.width = 144;
  menu.pitch = 25;
  menu.buttonHeight = 22;
  menu.titleFill = 4;
  menu.textColour = 15;
  menu.highlightColour = 0;
  const auto texts = HouseMenuTexts(state.settings.HM);
  for (int k = 1; k <= kHouseMenuItems; ++k) menu.items.push_back({texts[static_cast<size_t>(k)], "", ""});
  return menu;
}

// Both panels are drawn through the one shared PanelLayout, so the second keeps what is not set
// again: height, light and dark colours, bevel and outline. The window comes first, or it would
// cover the title panel.
void DrawHouseWindow(ScreenLayer& screen, RunState& state) {
  PanelLayout& p = state.menus.panel;
  p.panelShape = 6;
  p.panelX = kWindowX;
  p.panelY = kWindowY;
  p.panelW = kWindowW;
  p.panelH = kWindowH;
  p.fillColour = 3;
  p.lightColour = 11;
  p.darkColour = 4;
  p.bevelWidth = 1;
  p.outlineOn = false;
  DrawPanel(screen, p);
  p.panelShape = 7;
  p.panelX = kWindowX + 8;
  p.panelY = kContentY + 8;
  p.panelW = 144;
  p.panelCol = kWindowX / 8;
  p.fillColour = 4;
  p.labelColour = 15;
  p.panelLabel = CentredText(kHouseMenuTitle, 17);
  DrawPanel(screen, p);
}

}  // namespace

bool RunHouseMenu(ScreenLayer& screen, RunState& state) {
  if (!IsMode(state.settings.QX, ChartMode::kHouseMenuAgain)) {
    SetMenuScheme(screen, kHouseMenuScheme);
    DrawHouseWindow(screen, state);
  }
  // The first time, the menu opens at the system in use.
  MenuPosition& remembered = state.menus.positions[kHouseMenuNumber];
  // Selection 0 means no remembered position; HM 4 then opens at item 4, and HM 0 (no houses) at
  // item 12, "Exit".
  if (remembered.selection == 0) remembered.selection = state.settings.HM > 0 ? state.settings.HM : kHouseMenuItems;
  for (;;) {
    const Menu menu = BuildHouseMenu(state);
    const MenuResult r = RunMenu(screen, state.menus, menu);
    switch (r.outcome) {
      case MenuOutcome::kChosen: {
        // "Exit" also arrives as a choice; 12 is refused by ApplyHouseChoice, which makes the
        // result false.
        const bool chosen = ApplyHouseChoice(state.settings, r.choice);
        SetMenuScheme(screen, 20);
        return chosen;
      }
      case MenuOutcome::kCancelled:
      case MenuOutcome::kSpace:
        SetMenuScheme(screen, 20);
        return false;
      // Any other outcome shows the menu again.
      default:
        break;
    }
  }
}

}  // namespace hs
