// The analysis screen: its menu pages, the keys, stepping between items.
#include "analysis_screen.h"

#include <algorithm>

#include "textio.h"

namespace hs {

namespace {

// Items 1..5 of each page as stored (trailing blanks kept); 6 and 7 are
// the same on every page.
constexpr std::string_view kPageItems[kAnalysisPages][kAnalysisItems] = {
    {"Elements ", "Qualities ", "Quarters ", "Planet/Sign ", "Hemispheres "},
    {"Quadrants ", "House types ", "Planets/House ", "Rising-MC ", "Orient-Cutting"},
    {"Pers/Col Total ", "Pers/Collective", "Aspect Types ", "Major/Minor ", "Frequent Aspect"},
    {"Intense Aspect ", "Intense Major ", "Aspect Pattern ", "Chart Pattern ", "As Mc & Rulers"},
};
constexpr std::string_view kPageTurnText = "<<< | >>> ";
constexpr std::string_view kExitText = "Exit ";
constexpr std::string_view kLeaveKeys = "qQxX";
constexpr std::string_view kChartKeys = "gGlL";

constexpr int kMenuBoxX1 = 488, kMenuBoxY1 = 4, kMenuBoxX2 = 632, kMenuBoxY2 = 228;
constexpr int kPanelFrameY1 = 248, kPanelFrameY2 = 432;
constexpr int kBoxColour = 5;
constexpr int kColumnFill = 1;  // the right-hand column of the chart screen
constexpr int kMenuNumber = -1;  // the screen keeps its own place

bool OneOf(std::string_view keys, char c) { return c != 0 && keys.find(c) != std::string_view::npos; }

// The place after (direction +1) or before (-1) `place`, across pages.
AnalysisPlace Stepped(AnalysisPlace place, int direction) {
  const int total = kAnalysisPages * kAnalysisItems;
  const int index = ((place.page - 1) * kAnalysisItems + place.item - 1 + direction + total) % total;
  return {index / kAnalysisItems + 1, index % kAnalysisItems + 1};
}
int TurnedPage(int page, int direction) { return (page - 1 + direction + kAnalysisPages) % kAnalysisPages + 1; }

}  // namespace

std::string_view AnalysisItemText(int page, int item) noexcept {
  if (page < 1 || page > kAnalysisPages) return {};
  if (item >= 1 && item <= kAnalysisItems) return kPageItems[page - 1][item - 1];
  if (item == kAnalysisPageTurnItem) return kPageTurnText;
  if (item == kAnalysisExitItem) return kExitText;
  return {};
}

// ---------------------------------------------------------- the screen

AnalysisScreen::AnalysisScreen(ScreenLayer& screen, MenuState& menus, GlyphLibrary& glyphs, const ChartView& view,
                               AnalysisRun& run, const AnalysisPaths& paths, bool housesShown)
    : screen_(screen),
      menus_(menus),
      glyphs_(glyphs),
      view_(view),
      run_(run),
      panels_(screen, glyphs, view, run, paths, housesShown) {}

Menu AnalysisScreen::MenuOf(int page) const {
  Menu m = ChartMenuFrame(kMenuNumber);
  m.title = " ANALYSIS" + std::string(" ") + std::to_string(page);
  m.helpTopic = "ANALYSIS" + std::to_string(page);
  m.x = kMenuBoxX1 + 4;
  m.width = kMenuBoxX2 - kMenuBoxX1 - 8;
  m.y = kMenuBoxY1 + 36;
  m.pitch = 26;
  m.buttonHeight = 22;
  m.titleFill = 4;
  for (int k = 1; k <= kAnalysisExitItem; ++k) m.items.push_back({std::string(AnalysisItemText(page, k)), "", ""});
  return m;
}

void AnalysisScreen::DrawMenu(int page, int highlighted) {
  PointerHidden hidden(screen_);
  screen_.FillBox(kMenuBoxX1, kMenuBoxY1, kMenuBoxX2, kMenuBoxY2, kBoxColour);
  hs::DrawMenu(screen_, menus_, MenuOf(page), highlighted);
}

void AnalysisScreen::DrawAfresh() {
  PointerHidden hidden(screen_);
  // The wheel without the chart screen's aspect lines: it shows the
  // aspects of the item shown.
  const AspectList none;
  ChartView wheel(view_.settings, view_.tables, view_.chart, none);
  wheel.wheelRotation = view_.wheelRotation;
  wheel.titleLines = view_.titleLines;
  wheel.houseTitle = view_.houseTitle;
  wheel.selectionTitle = view_.selectionTitle;
  wheel.centreX = view_.centreX;
  DrawChartScreen(screen_, menus_, glyphs_, wheel);
  // The point list gives way to the menu: the column's own dark fill first.
  screen_.FillBox(layout::kColumnX + 2, 0, kScreenWidth - 3, kPanelFrameY1 - 1, kColumnFill);
  screen_.FillBox(kMenuBoxX1, kMenuBoxY1, kMenuBoxX2, kMenuBoxY2, kBoxColour);
  screen_.FillBox(kMenuBoxX1, kPanelFrameY1, kMenuBoxX2, kPanelFrameY2, kBoxColour);
  panels_.Reset();
  run_.RefreshBasics();
}

// ------------------------------------------------------------ the keys

namespace {

enum class Step { kNone, kForward, kBackward, kMenu, kLeave, kChartKey };

// A key while an item is shown. Space and the right button step back, as
// they do on every other screen of the program.
Step StepOf(const KeyInput& in) {
  switch (in.action) {
    case Action::kRight:
    case Action::kDown:
    case Action::kPageDown: return Step::kForward;
    case Action::kLeft:
    case Action::kUp:
    case Action::kPageUp:
    case Action::kSpace: return Step::kBackward;
    case Action::kChoose:
    case Action::kCancel: return Step::kMenu;
    case Action::kCharacter:
      if (OneOf(kLeaveKeys, in.ch)) return Step::kLeave;
      if (OneOf(kChartKeys, in.ch)) return Step::kChartKey;
      return Step::kNone;
    default: return Step::kNone;
  }
}

// Waits for a key or a fresh click (a click goes back to the menu).
KeyInput WaitForStep(ScreenLayer& screen, MenuState& menus) {
  for (;;) {
    const KeyInput in = MapKey(screen.ReadKey());
    if (in.action == Action::kF1 && menus.help) {
      // The help of a shown item, over the screen as it is.
      Menu item;
      item.helpTopic = "ANALYSIS ITEM";
      menus.help(item, 0);
      continue;
    }
    if (in.action != Action::kNone) return in;
    const int buttons = screen.MouseState().buttons;
    const int pressed = buttons & ~menus.mouseButtons;
    menus.mouseButtons = buttons;
    if (pressed & 1) return KeyInput{Action::kChoose, "\r", '\r'};
    if (pressed & 2) return KeyInput{Action::kSpace, " ", ' '};
    screen.Idle();
  }
}

}  // namespace

AnalysisScreenResult RunAnalysisScreen(ScreenLayer& screen, MenuState& menus, GlyphLibrary& glyphs,
                                       const ChartView& view, const AnalysisInput& in, const AnalysisPaths& paths,
                                       bool housesShown, AnalysisPlace& place) {
  auto run = AnalysisRun::Start(AnalysisMode::kScreen, in, paths);
  if (!run) return {AnalysisScreenEnd::kNotRun, ""};
  if (place.page < 1 || place.page > kAnalysisPages || place.item < 1 || place.item > kAnalysisItems) place = {};
  AnalysisScreen s(screen, menus, glyphs, view, *run, paths, housesShown);
  s.DrawAfresh();

  AnalysisScreenResult result;
  bool shown = false;   // an item's output is in the panel and the step keys work
  int highlighted = place.item;
  auto show = [&](AnalysisPlace to) {
    place = to;
    highlighted = place.item;
    s.ShowItem(place.page, place.item);
    s.DrawMenu(place.page, highlighted);
    shown = true;
  };
  for (;;) {
    if (shown) {
      const KeyInput key = WaitForStep(screen, menus);
      const Step step = StepOf(key);
      if (step == Step::kForward || step == Step::kBackward) {
        const int direction = step == Step::kForward ? +1 : -1;
        if (!s.TurnOutput(direction)) show(Stepped(place, direction));
      } else if (step == Step::kMenu) {
        shown = false;
      } else if (step == Step::kLeave) {
        break;
      } else if (step == Step::kChartKey) {
        result = {AnalysisScreenEnd::kChartKey, key.key};
        break;
      }
      continue;
    }
    menus.menuChoice = highlighted;
    const MenuResult r = RunMenu(screen, menus, s.MenuOf(place.page));
    highlighted = r.choice;
    bool leave = false;
    auto turnPage = [&](int direction) {
      place.page = TurnedPage(place.page, direction);
      s.DrawMenu(place.page, highlighted);
    };
    switch (r.outcome) {
      case MenuOutcome::kChosen:
        if (r.choice <= kAnalysisItems) {
          show({place.page, r.choice});
        } else if (r.choice == kAnalysisPageTurnItem) {
          turnPage(+1);
        } else {
          leave = true;
        }
        break;
      case MenuOutcome::kLeft:
      case MenuOutcome::kRight:
        // The page-turn item turns back with Left and on with Right.
        if (r.choice == kAnalysisPageTurnItem) turnPage(r.outcome == MenuOutcome::kRight ? +1 : -1);
        break;
      case MenuOutcome::kSpace:
        // Space and the right button: the menu's backward direction.
        if (r.choice == kAnalysisPageTurnItem) turnPage(-1);
        break;
      case MenuOutcome::kPageUp:
      case MenuOutcome::kPageDown: turnPage(r.outcome == MenuOutcome::kPageDown ? +1 : -1); break;
      case MenuOutcome::kCancelled: leave = true; break;
      case MenuOutcome::kKey:
        if (OneOf(kLeaveKeys, r.key.ch)) {
          leave = true;
        } else if (OneOf(kChartKeys, r.key.ch)) {
          result = {AnalysisScreenEnd::kChartKey, r.key.key};
          leave = true;
        }
        break;
      default: break;
    }
    if (leave) break;
  }
  run->Close();
  return result;
}

}  // namespace hs
