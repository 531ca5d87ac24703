// Every menu of the chart screen and of the main menu leaves nothing of
// itself behind: opened and closed again, the screen is the one before it,
// pixel for pixel; and an open menu shows exactly its own texts over the
// screen it stands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "menus.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

const std::string kEsc = "\x1b";

void Highlight(TypingScreen& s, int item) {
  s.TypeExtended(scan::kHome);
  for (int i = 1; i < item; ++i) s.TypeExtended(scan::kDown);
}

struct MenuCase {
  const char* what;
  bool chartShown;  // from the chart screen; else from the main menu of a start without a chart
  std::function<void(TypingScreen&)> before;  // to where the menu opens
  std::function<void(TypingScreen&)> open;
  std::function<void(TypingScreen&)> close;
};

void EscKey(TypingScreen& s) { s.Type(kEsc); }
void Enter(TypingScreen& s) { s.Type("\r"); }
// "m" is the hotkey of Main Menu: the highlight goes there first.
void OnMainMenuItem(TypingScreen& s) {
  s.Type("m");
  s.Type(" ");
}

const std::vector<MenuCase>& Cases() {
  static const std::vector<MenuCase> cases = {
      {"house systems from the chart screen", true, OnMainMenuItem, [](TypingScreen& s) { s.TypeKeys("mh"); },
       EscKey},
      {"the m prefix line on the chart screen", true, OnMainMenuItem, [](TypingScreen& s) { s.Type("m"); },
       [](TypingScreen& s) { s.Type(" "); }},
      {"the not-available line on the chart screen", true, OnMainMenuItem, [](TypingScreen& s) { s.Type("k"); },
       [](TypingScreen& s) { s.Type("m"); s.Type(" "); }},
      {"the not-available line over the largest wheel", true,
       [](TypingScreen& s) {
         for (int i = 0; i < 5; ++i) s.Type("w");  // .70 -> .95
         OnMainMenuItem(s);
       },
       [](TypingScreen& s) { s.Type("k"); }, [](TypingScreen& s) { s.Type("m"); s.Type(" "); }},
      {"the not-available line under the main menu", false, [](TypingScreen& s) { Highlight(s, 1); }, Enter,
       EscKey},
      {"house systems from the main menu", false, [](TypingScreen& s) { Highlight(s, 5); }, Enter, EscKey},
      {"options from the main menu", false, [](TypingScreen& s) { Highlight(s, 6); }, Enter, EscKey},
      {"aspect types from the options menu", false,
       [](TypingScreen& s) {
         Highlight(s, 6);
         Enter(s);
         Highlight(s, 1);
       },
       Enter, EscKey},
      {"specific aspects from the options menu", false,
       [](TypingScreen& s) {
         Highlight(s, 6);
         Enter(s);
         Highlight(s, 2);
       },
       Enter, EscKey},
  };
  return cases;
}

class MenuRestore : public ChartRun {
 protected:
  void Fresh() {
    TearDown();
    SetUp();
    screen_ = TypingScreen();
    Restart();
  }
};

TEST_F(MenuRestore, ClosingAMenuGivesBackTheScreenUnderIt) {
  for (const MenuCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (!c.chartShown) SetLine("PNC.DAT", 2, "");  // no name: no current chart
    std::vector<uint8_t> before, open;
    c.before(screen_);
    screen_.Check([&] { before = screen_.Frame(); });
    c.open(screen_);
    screen_.Check([&] {
      open = screen_.Frame();
      if (const char* dump = std::getenv("HS_DUMP_MENUS")) WritePng(screen_, std::string(dump) + "/" + c.what + ".png");
    });
    c.close(screen_);
    screen_.Check([&] {
      EXPECT_NE(open, before);  // the menu was up
      const std::vector<uint8_t>& after = screen_.Frame();
      ASSERT_EQ(after.size(), before.size());
      int differ = 0, first = -1;
      for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
          if (first < 0) first = static_cast<int>(i);
          ++differ;
        }
      if (const char* dump = std::getenv("HS_DUMP_MENUS"); dump && differ)
        WritePng(screen_, std::string(dump) + "/" + c.what + " after.png");
      EXPECT_EQ(differ, 0) << "first at x " << first % kScreenWidth << ", y " << first / kScreenWidth;
    });
    screen_.Type("q");
    Run();
  }
}

// The text grid of an open menu over the chart screen: the menu's own
// texts in the right-hand column and nothing of the panels under it.
struct GoldenCase {
  const char* file;  // in tests/mainloop/golden
  std::function<void(TypingScreen&)> open;
};

TEST_F(MenuRestore, AnOpenMenuShowsItsGoldenTextGrid) {
  const GoldenCase cases[] = {
      {"house_menu_on_chart.txt", [](TypingScreen& s) { s.TypeKeys("mh"); }},
      {"options_menu_on_chart.txt",
       [](TypingScreen& s) {
         s.Type("x");
         Highlight(s, 6);
         Enter(s);
       }},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    Fresh();
    c.open(screen_);
    screen_.Check([&] {
      const std::string text = screen_.ScreenText() + "\n";
      const fs::path golden = fs::path(HS_MAINLOOP_GOLDEN_DIR) / c.file;
      if (std::getenv("HS_WRITE_GOLDEN")) WriteFile(golden, text);
      EXPECT_EQ(text, ReadFile(golden));
      if (const char* dump = std::getenv("HS_DUMP_MENUS")) WritePng(screen_, std::string(dump) + "/" + c.file + ".png");
    });
    screen_.Type(kEsc);
    screen_.Type("q");
    Run();
  }
}

}  // namespace
}  // namespace hs::testing
