/*
 * Runs the menus, the edit field and the button bar on an in-memory screen and reads back
 * outcomes, text cells and pixels; panels, buttons, palette schemes and tick arithmetic are tested
 * by direct calls. A test queues its keys on TypingScreen before the call, and they are released
 * from Idle() while the called routine waits, since keys already pending when a menu opens are
 * thrown away. Mouse events go straight into the screen's own queue. The MenuState of the fixture
 * carries remembered positions, flags and panel settings from one call to the next, so a case that
 * must start clean makes a state of its own.
 */
#include "menus.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "screen_memory.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

// Seven items, each with the command "cmd-" plus its text. The number is the index under which
// MenuState remembers the menu's position, so two menus with the same number share one memory.
Menu SampleMenu(int number = 3) {
  Menu m;
  m.number = number;
  m.x = 488;
  m.y = 48;
  m.width = 144;
  m.pitch = 25;
  m.buttonHeight = 22;
  m.textColour = 15;
  m.highlightColour = 0;
  for (const char* t : {"Get Chart", "Load File", "View All", "New Chart", "Houses", "Options", "Report"})
    m.items.push_back({t, std::string("cmd-") + t, ""});
  m.pauseTicks = 0;
  return m;
}

// The text column where a menu at x 488 writes its items.
constexpr int kItemCol = 488 / 8 + 2;
// Turns an item's pixel top into the text row of its label: the 15-pixel text is centred in the
// button, then the result is rounded to the nearest 16-pixel row. With a top of 48 and a height of
// 22 that is (48 + 7 / 2 + 8) / 16 + 1 = 59 / 16 + 1 = 4. Buttons lower than 15 get no offset.
int ItemRow(const Menu& m, int k) { return (ItemTop(m, k) + std::max(0, m.buttonHeight - 15) / 2 + 8) / 16 + 1; }

// A screen whose typed keys arrive one at a time while the program idles,
// as a user's keys do: keys that wait before a menu opens are what the
// menu discards, so a test types its keys for after the opening.
class TypingScreen : public MemoryScreen {
 public:
  // One entry is one whole key, so an extended key stays in one piece. TypeKeys() splits its text
  // into characters and therefore suits plain keys only.
  void Type(std::string key) { typed_.push_back(std::move(key)); }
  void TypeKeys(std::string_view keys) {
    for (char c : keys) Type(std::string(1, c));
  }
  void TypeExtended(int scanCode) { Type(ExtendedKey(scanCode)); }
  // Releases a typed key only when no other is waiting, so keys arrive in order and never pile up.
  // Keys that a call leaves unread stay in typed_ and reach the next call of the same test.
  void Idle() override {
    if (!typed_.empty() && !InputPending()) {
      QueueKey(typed_.front());
      typed_.pop_front();
    }
    MemoryScreen::Idle();
  }

 private:
  std::deque<std::string> typed_;
};

// The screen and the state last for the whole test body, so a second RunMenu() in a test starts
// from what the first one remembered. The aliases of this struct give the test groups their names.
struct Fixture : ::testing::Test {
  TypingScreen screen;
  MenuState state;
  Fixture() { screen.MouseReset(); }
};

using RunMenuTest = Fixture;

TEST_F(RunMenuTest, ArrowsAndEnterChooseAndThePositionIsRemembered) {
  const Menu m = SampleMenu();
  screen.TypeExtended(scan::kDown);
  screen.TypeExtended(scan::kDown);
  screen.Type("\r");
  MenuResult r = RunMenu(screen, state, m);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(r.choice, 3);
  EXPECT_EQ(r.command, "cmd-View All");
  EXPECT_TRUE(state.flags.accepted);
  // The index is the menu's number and the value is the item chosen; here both happen to be 3.
  EXPECT_EQ(state.positions[3].selection, 3);
  // The pointer was moved with the highlight and is remembered with it.
  EXPECT_GE(state.positions[3].y, ItemTop(m, 3));
  EXPECT_LT(state.positions[3].y, ItemTop(m, 4));

  // The same menu opens on item 3 again: Enter at once chooses it, and the
  // highlighted item is drawn in the highlight colour.
  screen.Type("\r");
  r = RunMenu(screen, state, m);
  EXPECT_EQ(r.choice, 3);
  EXPECT_EQ(screen.Cell(ItemRow(m, 3), kItemCol).fg, 0);
  EXPECT_EQ(screen.Cell(ItemRow(m, 1), kItemCol).fg, 15);
  EXPECT_EQ(screen.RowText(ItemRow(m, 3), kItemCol, 8), "View All");
}

TEST_F(RunMenuTest, OpensAtTheRememberedItemWithThePointerOnIt) {
  const Menu m = SampleMenu(5);
  struct Case {
    int selection, x, y;
    int pointerX, pointerY;  // where the menu puts the pointer
  };
  // The first position lies on its item and is kept. The second is moved to the middle of item 2,
  // 22 / 2 = 11 pixels below its top. In the third, x 100 is raised to the column's left edge,
  // 488, while the row stays.
  const Case cases[] = {
      {4, 600, ItemTop(m, 4) + 3, 600, ItemTop(m, 4) + 3},     // the row last used
      {2, 639, 70, 639, ItemTop(m, 2) + m.buttonHeight / 2},   // start-up position: on the item
      {6, 100, ItemTop(m, 6) + 1, m.x, ItemTop(m, 6) + 1},     // x held inside the column
  };
  for (const Case& c : cases) {
    // A state for each case leaves the position set here as the only memory. The screen and its
    // pointer carry over between cases, so the menu itself has to place the pointer.
    MenuState fresh;
    SetMenuPosition(fresh, 5, c.selection, c.x, c.y);
    screen.Type("\x1b");
    const MenuResult r = RunMenu(screen, fresh, m);
    // Escape still reports the highlighted item, which is how the opening item can be read without
    // choosing it.
    EXPECT_EQ(r.choice, c.selection);
    const MouseInfo p = screen.MousePosition();
    EXPECT_EQ(p.x, c.pointerX) << "selection " << c.selection;
    EXPECT_EQ(p.y, c.pointerY) << "selection " << c.selection;
    EXPECT_EQ(screen.Cell(ItemRow(m, c.selection), kItemCol).fg, 0) << "lit: selection " << c.selection;
  }
}

TEST_F(RunMenuTest, KeysAndTheirOutcomes) {
  struct Case {
    std::string key;
    MenuOutcome outcome;
    int choice;
  };
  // None of these keys moves the highlight, so choice stays 1 throughout. The "s" is no hotkey in
  // this menu and is handed back to the caller as kKey.
  const Case cases[] = {
      {"\x1b", MenuOutcome::kCancelled, 1},
      {" ", MenuOutcome::kSpace, 1},
      {ExtendedKey(scan::kLeft), MenuOutcome::kLeft, 1},
      {ExtendedKey(scan::kRight), MenuOutcome::kRight, 1},
      {ExtendedKey(scan::kF1), MenuOutcome::kF1, 1},
      {ExtendedKey(scan::kF1 + 2), MenuOutcome::kF3, 1},
      {"s", MenuOutcome::kKey, 1},
  };
  for (const Case& c : cases) {
    MenuState fresh;
    screen.Type(c.key);
    const MenuResult r = RunMenu(screen, fresh, SampleMenu());
    // The last byte is printed as a number because keys such as Escape have no visible form. The
    // cast through unsigned char keeps codes above 127 from showing as negative.
    EXPECT_EQ(r.outcome, c.outcome) << "key code " << static_cast<int>(static_cast<unsigned char>(c.key.back()));
    EXPECT_EQ(r.choice, c.choice);
    EXPECT_EQ(r.key.key, c.key);
  }
  MenuState fresh;
  screen.Type("\x1b");
  RunMenu(screen, fresh, SampleMenu());
  EXPECT_TRUE(fresh.flags.cancelled);
  EXPECT_FALSE(fresh.flags.accepted);
}

// A menu with gaps (the command pages): the keys and the pointer pass the
// blank items over and a click on one chooses nothing; in a menu without
// the flag a blank item is an item like the others.
TEST_F(RunMenuTest, BlankItemsOfAMenuWithGapsAreNeverHighlighted) {
  // The vector counts from 0, so entries 1, 2 and 6 are items 2, 3 and 7. An empty text and one of
  // spaces alone are both blank, which leaves items 1, 4, 5 and 6 to stand on.
  Menu m = SampleMenu();
  m.items[1].text = "";
  m.items[2].text = "   ";
  m.items[6].text = "";
  m.skipBlankItems = true;
  struct Case {
    std::vector<int> keys;
    int chosen;
  };
  // End stops at 6 because 7 is blank, and Down from there passes over 7 and wraps to 1.
  const Case cases[] = {
      {{scan::kDown}, 4},                          // 1 -> 4 past 2 and 3
      {{scan::kDown, scan::kUp}, 1},               // and back
      {{scan::kUp}, 6},                            // 1 -> 6: 7 is blank
      {{scan::kEnd}, 6},
      {{scan::kEnd, scan::kDown}, 1},
      {{scan::kEnd, scan::kHome}, 1},
  };
  for (const Case& c : cases) {
    MenuState fresh;
    for (int k : c.keys) screen.TypeExtended(k);
    screen.Type("\r");
    EXPECT_EQ(RunMenu(screen, fresh, m).choice, c.chosen) << "first key " << c.keys[0];
  }
  // Opened at a blank item, the highlight stands on the next one.
  MenuState at;
  // Slot 3 belongs to SampleMenu()'s default number. Item 2 is blank and so is 3, so the highlight
  // moves on to 4.
  at.positions[3].selection = 2;
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, at, m).choice, 4);
  // The pointer over a blank item leaves the highlight; a click there does
  // nothing, Enter then chooses the item still lit.
  MenuState mouse;
  // The three events are a move, a press and a release at one spot. The final release matters: a
  // button left down would count as held.
  screen.QueueMouse(560, ItemTop(m, 3) + 10, 0);
  screen.QueueMouse(560, ItemTop(m, 3) + 10, 1);
  screen.QueueMouse(560, ItemTop(m, 3) + 10, 0);
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, mouse, m).choice, 1);
  // Without the flag, Down goes to item 2.
  m.skipBlankItems = false;
  // With a fresh state the menu opens on item 1 again, so one Down shows whether the blank item 2
  // is passed over.
  MenuState plain;
  screen.TypeExtended(scan::kDown);
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, plain, m).choice, 2);
}

// The second run relies on the first: the menu reopens on item 7, and Down from there wraps to 1.
TEST_F(RunMenuTest, UpFromTheFirstItemWrapsToTheLast) {
  screen.TypeExtended(scan::kUp);
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, state, SampleMenu()).choice, 7);
  screen.TypeExtended(scan::kDown);
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, state, SampleMenu()).choice, 1);
}

TEST_F(RunMenuTest, HotkeysChooseAndFocusKeysMoveTheHighlight) {
  Menu m = SampleMenu();
  m.items[6].hotkeys = "qQ";
  // The keys x and X move to item 5, and the true makes Escape do the same. Escape therefore no
  // longer cancels this menu.
  m.focusKeys.push_back({"xX", 5, true});
  // A hotkey chooses by itself: no Enter follows, yet the outcome is kChosen.
  screen.Type("Q");
  MenuResult r = RunMenu(screen, state, m);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(r.choice, 7);
  // x and Escape move to item 5 without choosing; Enter then chooses it.
  MenuState fresh;
  screen.Type("x");
  screen.Type("\r");
  EXPECT_EQ(RunMenu(screen, fresh, m).choice, 5);
  MenuState fresh2;
  screen.Type("\x1b");
  screen.Type("\r");
  r = RunMenu(screen, fresh2, m);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(r.choice, 5);
}

TEST_F(RunMenuTest, ALeftClickChoosesTheItemUnderThePointer) {
  const Menu m = SampleMenu();
  screen.QueueClick(560, ItemTop(m, 4) + 5);
  const MenuResult r = RunMenu(screen, state, m);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(r.choice, 4);
  EXPECT_EQ(state.positions[3].selection, 4);
  EXPECT_EQ(state.positions[3].x, 560);
  // The release is read by the next menu; a right click gives Space.
  screen.QueueClick(600, ItemTop(m, 2) + 3, 2);
  // The menu opens on item 4, and the highlight follows the pointer to item 2 before the right
  // button ends the run. That is why choice is 2 although nothing was chosen.
  const MenuResult r2 = RunMenu(screen, state, m);
  EXPECT_EQ(r2.outcome, MenuOutcome::kSpace);
  EXPECT_EQ(r2.choice, 2);
}

TEST_F(RunMenuTest, AButtonHeldFromTheLastMenuDoesNotChooseAgain) {
  const Menu m = SampleMenu();
  screen.QueueMouse(560, ItemTop(m, 2) + 3, 1);  // pressed and held
  // The press alone chooses, without waiting for the release, so the button is still down when the
  // next menu opens.
  EXPECT_EQ(RunMenu(screen, state, m).choice, 2);
  screen.QueueMouse(560, ItemTop(m, 5) + 3, 1);  // still held, moved
  screen.Type("\r");
  const MenuResult r = RunMenu(screen, state, m);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  // The key proves that Enter made the choice. The held button moved the highlight to item 5 but
  // did not count as a new click; a choice by click would have come before the Enter.
  EXPECT_EQ(r.key.key, "\r");
  EXPECT_EQ(r.choice, 5);
}

TEST_F(RunMenuTest, ThePointerIsHeldInsideTheMenuColumn) {
  const Menu m = SampleMenu();
  // The target lies left of the column and below the last item, so both coordinates have to be
  // pulled in: x to 488, y to the last pixel line of item 7's pitch.
  screen.QueueMouse(10, 470, 0);
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  const MouseInfo p = screen.MousePosition();
  EXPECT_EQ(p.x, m.x);
  EXPECT_EQ(p.y, ItemTop(m, 7) + m.pitch - 1);
  // The position is remembered although the menu was left by Escape.
  EXPECT_EQ(state.positions[3].selection, 7);  // the item under the pointer
}

TEST_F(RunMenuTest, MarkedItemsUseTheMarkColour) {
  Menu m = SampleMenu();
  // A letter stands for an item's place, G being the seventh. It is not looked up in the item's
  // text: "Report" holds no G.
  m.markText = "G";  // item 7
  m.markColour = 14;
  // MarkItem() adds a space and the mark character to the text, so the marked label is two
  // characters longer than the plain one.
  m.items[2].text = MarkItem("View All", true);
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  EXPECT_EQ(screen.Cell(ItemRow(m, 7), kItemCol).fg, 14);
  EXPECT_EQ(screen.Cell(ItemRow(m, 6), kItemCol).fg, 15);
  EXPECT_EQ(screen.RowText(ItemRow(m, 3), kItemCol, 10), std::string("View All ") + kMarkChar);
}

TEST_F(RunMenuTest, StyleSixDrawsItemsAboveTwentyInColourNine) {
  Menu m = SampleMenu();
  m.style = 6;
  // The closer pitch lets 22 items fit: 22 x 18 = 396 pixels below y 20, on a screen 480 high.
  m.pitch = 18;
  m.buttonHeight = 14;
  m.y = 20;
  m.items.resize(22, MenuItem{"Name", "", ""});
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  // Items 20 and 21 stand on the two sides of the limit. Neither is highlighted, so the colours
  // read here are the ordinary ones.
  EXPECT_EQ(screen.Cell(ItemRow(m, 21), kItemCol).fg, 9);
  EXPECT_EQ(screen.Cell(ItemRow(m, 20), kItemCol).fg, 15);
}

TEST_F(RunMenuTest, OpeningDiscardsPendingKeysAndSwitchesCapsLockOff) {
  screen.SetCapsLock(true);
  // "a" and "\r" wait before the menu opens and are dropped; Escape is
  // typed afterwards.
  screen.QueueKey("a");
  screen.QueueKey("\r");
  screen.Type("\x1b");
  const MenuResult r = RunMenu(screen, state, SampleMenu());
  EXPECT_FALSE(screen.CapsLock());
  // Had the waiting Enter survived the opening, it would have chosen an item and the outcome would
  // be kChosen.
  EXPECT_EQ(r.outcome, MenuOutcome::kCancelled);
}

TEST_F(RunMenuTest, TheDetailBoxFollowsTheHighlight) {
  const testing_common::ScratchFolder folder("hs_menus_detail");
  const auto dir = folder.Fs();
  const std::string file = (dir / "NF-DTL.DAT").string();
  // Each record is 4 + 15 + 1 + 15 + 3 + 2 = 40 bytes: number, first text, space, second text,
  // padding and line end. The stream is a temporary, so the file is written out and closed at the
  // end of this statement, before the menu reads it.
  std::ofstream(file, std::ios::binary) << "N1  First list      Some charts       \r\n"
                                        << "N2  Second list     More charts       \r\n";
  state.detailFile = file;
  state.detailBase = 0;
  // The texts start two columns inside the panel, so column 60 puts them at 62.
  state.panel.panelCol = 60;
  Menu m = SampleMenu();
  m.detailBoxOn = true;
  screen.TypeExtended(scan::kDown);
  screen.TypeExtended(scan::kDown);  // item 3: record 0 + 3 - 2 = 1
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  EXPECT_EQ(screen.RowText(27, 62, 15), "First list     ");
  EXPECT_EQ(screen.RowText(28, 62, 15), "Some charts    ");
  // Item 2 shows two blank lines.
  screen.TypeExtended(scan::kUp);
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  // The menu reopens on item 3 and Up leads to item 2, for which the sum is 0 + 2 - 2 = 0. Records
  // count from 1, so there is nothing to show, and the blanks overwrite the earlier texts.
  EXPECT_EQ(screen.RowText(27, 62, 15), std::string(15, ' '));
  EXPECT_EQ(screen.RowText(28, 62, 15), std::string(15, ' '));
}

TEST(DetailFile, InstalledRecordsHoldTwoTextsEach) {
  const std::string file = std::string(HS_DATA_DIR) + "/NF-DTL.DAT";
  // One record of the wrong length would shift all those after it, so the total size is checked
  // before single records are read.
  EXPECT_EQ(std::filesystem::file_size(file), 100u * kDetailRecordBytes);
  const DetailTexts first = ReadDetailRecord(file, 1);
  EXPECT_EQ(first.first, "Famous lives   ");
  EXPECT_EQ(ReadDetailRecord(file, 91).first, "Recent charts  ");
  for (int n = 1; n <= 100; ++n) {
    const DetailTexts d = ReadDetailRecord(file, n);
    EXPECT_EQ(d.first.size(), 15u);
    EXPECT_NE(d.first, std::string(15, ' ')) << "record " << n;
  }
  // Past the end: blank.
  EXPECT_EQ(ReadDetailRecord(file, 101).first, std::string(15, ' '));
  // A missing file gives blanks of the usual width and no error, the same as a record number past
  // the end, so a caller can print the result without a test.
  EXPECT_EQ(ReadDetailRecord(file + ".missing", 1).second, std::string(15, ' '));
}

TEST(CentreLabel, FourCharactersInSeventeen) {
  PanelLayout p;
  p.panelLabel = "MENU";
  // The label is replaced in place. p = (17 - 4) / 2 - 1 = 5.5 goes to the even 6, and 6 + 4 + 7
  // fills the 17 columns. Halves go to the even neighbour, so they round up here and down in the
  // last case below.
  CentreLabel(p, 17);
  EXPECT_EQ(p.panelLabel, std::string(6, ' ') + "MENU" + std::string(7, ' '));
  // p = (10 - 4) / 2 - 1 = 2; an over-long text is cut.
  EXPECT_EQ(CentredText("ABCD", 10), "  ABCD    ");
  EXPECT_EQ(CentredText("ABCDEFGHIJKL", 5), "ABCDE");
  // p = (17 - 5) / 2 - 1 = 5.
  EXPECT_EQ(CentredText("HOUSE", 17), "     HOUSE       ");
  // p = (15 - 4) / 2 - 1 = 4.5 goes down to the even 4.
  EXPECT_EQ(CentredText("MENU", 15), "    MENU       ");
}

using EditFieldTest = Fixture;

TEST_F(EditFieldTest, TypingBackspaceAndEnter) {
  std::string text = "ab";
  screen.TypeKeys("c");
  screen.Type("\b");
  screen.TypeKeys("d");
  screen.Type("\r");
  // The colour packs the background above the foreground: 256 x 1 + 15 is 15 on 1. The field is
  // placed by pixel line and text column, and y 100 falls in text row 100 / 16 + 1 = 7.
  const EditResult r = EditField(screen, state, text, 10, 100, 5, 256 * 1 + 15);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(text, "abd");
  EXPECT_TRUE(state.flags.accepted);
  // Typing starts behind the existing text: "ab", "abc", "ab", "abd". The blank after it shows
  // that nothing is left over on the screen.
  EXPECT_EQ(screen.RowText(7, 5, 4), "abd ");
  EXPECT_EQ(screen.Cell(7, 5).bg, 1);
}

TEST_F(EditFieldTest, EscapeKeepsTheCallersText) {
  std::string text = "keep";
  screen.TypeKeys("xyz");
  screen.Type("\x1b");
  const EditResult r = EditField(screen, state, text, 10, 100, 5, 15);
  EXPECT_EQ(r.outcome, MenuOutcome::kCancelled);
  EXPECT_TRUE(state.flags.cancelled);
  // The caller's string is replaced when the field is left by Enter or by a moving key, but not by
  // Escape.
  EXPECT_EQ(text, "keep");
}

TEST_F(EditFieldTest, MaximumLengthAndMovingKeys) {
  std::string text;
  screen.TypeKeys("123456");
  screen.TypeExtended(scan::kDown);
  // The field takes 4 characters; 5 and 6 are dropped without ending the input. Down then leaves
  // the field and hands over the text as Enter would, so a form can move between fields without
  // losing what was typed.
  const EditResult r = EditField(screen, state, text, 4, 100, 5, 15);
  EXPECT_EQ(r.outcome, MenuOutcome::kDown);
  EXPECT_TRUE(state.flags.down);
  EXPECT_EQ(text, "1234");
  std::string t2 = "a";
  screen.TypeExtended(scan::kPageUp);
  EditField(screen, state, t2, 4, 100, 5, 15);
  EXPECT_TRUE(state.flags.pgUp);
  EXPECT_EQ(t2, "a");
}

using ButtonBarTest = Fixture;

TEST_F(ButtonBarTest, ArrowsStopAtTheEnds) {
  ButtonBar bar;
  bar.buttons = {{"Ok", "ok", ""}, {"Exit", "exit", ""}};
  bar.pauseTicks = 0;
  screen.TypeExtended(scan::kRight);
  // The second Right has nowhere to go and is ignored. The bar stops at its ends, where a menu
  // would wrap round.
  screen.TypeExtended(scan::kRight);
  screen.Type("\r");
  MenuResult r = RunButtonBar(screen, state, bar);
  EXPECT_EQ(r.choice, 2);
  EXPECT_EQ(r.command, "exit");
  screen.TypeExtended(scan::kLeft);
  screen.Type("\r");
  r = RunButtonBar(screen, state, bar, 1);
  EXPECT_EQ(r.choice, 1);
  screen.Type("\x1b");
  r = RunButtonBar(screen, state, bar);
  EXPECT_EQ(r.outcome, MenuOutcome::kCancelled);
  // The panel stands at pixel row 16 x 27 (text row 28); the buttons from
  // column 63, three columns apart.
  EXPECT_EQ(screen.RowText(28, 63, 9), "Ok   Exit");
}

TEST_F(ButtonBarTest, AClickOnAButtonChoosesIt) {
  ButtonBar bar;
  bar.buttons = {{"Ok", "ok", ""}, {"Exit", "exit", ""}};
  // "Ok" takes columns 63 and 64, and after three blanks "Exit" starts at 68. The click is at x =
  // 8 x 67 + 10 = 546 and y = 446, inside that button.
  screen.QueueClick(8 * (68 - 1) + 10, 16 * 27 + 14);
  const MenuResult r = RunButtonBar(screen, state, bar);
  EXPECT_EQ(r.outcome, MenuOutcome::kChosen);
  EXPECT_EQ(r.command, "exit");
}

TEST(DrawPanel, ShapesDeriveTheirRectangles) {
  MemoryScreen screen;
  PanelLayout p;
  p.panelShape = 1;
  p.panelCol = 10;
  p.panelRow = 2;
  p.panelCols = 5;
  p.panelRows = 3;
  p.outlineOn = true;
  DrawPanel(screen, p);
  // Shape 1 turns cells into pixels, 8 wide and 16 high: x 8 x 10, y 16 x 2, width 8 x 5, height
  // 16 x 3. The results are written back into the layout for the caller.
  EXPECT_EQ(p.panelX, 80);
  EXPECT_EQ(p.panelY, 32);
  EXPECT_EQ(p.panelW, 40);
  EXPECT_EQ(p.panelH, 48);
  // The outline request holds for one drawing; a caller that wants it again must set it again.
  EXPECT_FALSE(p.outlineOn);
  EXPECT_EQ(screen.GetPixel(80, 50), 7);   // left edge: light
  // The right edge is at panelX + panelW = 120, so the drawn panel covers one pixel more than its
  // width.
  EXPECT_EQ(screen.GetPixel(120, 50), 1);  // right edge: dark
  EXPECT_EQ(screen.GetPixel(100, 50), 8);  // fill

  // Shape 3: y from the row plus 8, 24 high, the label at y + 5.
  PanelLayout q;
  q.panelShape = 3;
  q.panelCol = 20;
  q.panelRow = 4;
  q.panelCols = 10;
  q.fillColour = 3;
  q.panelLabel = "TITLE";
  q.labelColour = 14;
  DrawPanel(screen, q);
  EXPECT_EQ(q.panelY, 72);
  EXPECT_EQ(q.panelH, 24);
  // Shape 3 has light 1 and dark 7, the reverse of shape 1, so the same bevel code makes it look
  // pressed in.
  EXPECT_EQ(screen.GetPixel(160, 72), 1);       // top edge: light 1
  EXPECT_EQ(screen.GetPixel(240, 96), 7);       // bottom edge: dark 7
  EXPECT_EQ(screen.RowText(6, 22, 5), "TITLE");  // y 77 is text row 6
  EXPECT_EQ(screen.Cell(6, 22).fg, 14);

  // Shape 6 with noFill keeps what is there, once.
  PanelLayout r;
  r.panelShape = 6;
  r.panelX = 300;
  r.panelY = 300;
  r.panelW = 20;
  r.panelH = 20;
  r.fillColour = 12;
  r.noFill = true;
  screen.FillBox(305, 305, 310, 310, 2);
  DrawPanel(screen, r);
  // The box of colour 2 survives inside the panel. The flag is then cleared, so the next call
  // fills again.
  EXPECT_EQ(screen.GetPixel(307, 307), 2);
  EXPECT_FALSE(r.noFill);
  // Print preview: one bevel line in colour 1.
  r.printPreview = true;
  r.bevelWidth = 2;
  // Although bevelWidth is 2, the preview draws a single line: x 300 has colour 1, and x 301 is
  // already the fill, which wiped out the box of colour 2.
  DrawPanel(screen, r);
  EXPECT_EQ(screen.GetPixel(300, 310), 1);
  EXPECT_EQ(screen.GetPixel(301, 310), 12);
}

TEST(DrawStyledButton, StyleSixValues) {
  MemoryScreen screen;
  DrawStyledButton(screen, 10, 10, 50, 16, 1, 6, 0);
  EXPECT_EQ(screen.GetPixel(30, 15), 4);
  // The button was asked for at y 10 but is found at y 8: with value 0, style 6 is drawn raised.
  EXPECT_EQ(screen.GetPixel(30, 8), 4);  // two pixels higher
  DrawStyledButton(screen, 10, 40, 50, 16, 1, 6, 1);
  EXPECT_EQ(screen.GetPixel(30, 45), 0);
  EXPECT_EQ(screen.GetPixel(10, 45), 13);
  DrawStyledButton(screen, 10, 70, 50, 16, 1, 6, 2);
  EXPECT_EQ(screen.GetPixel(30, 75), 9);
  EXPECT_EQ(screen.GetPixel(10, 75), 11);
  // The last argument is the number of the screen. Above 20, value 2 no longer gives face 9 and
  // outline 11 but the pair that value 1 has, 0 and 13.
  DrawStyledButton(screen, 10, 100, 50, 16, 1, 6, 2, 21);  // a screen above 20
  EXPECT_EQ(screen.GetPixel(30, 105), 0);
  EXPECT_EQ(screen.GetPixel(10, 105), 13);
  // Other styles: the bevel colours of the style.
  DrawStyledButton(screen, 100, 10, 50, 16, 1, 1, 0);
  EXPECT_EQ(screen.GetPixel(120, 11), 9);
  EXPECT_EQ(screen.GetPixel(120, 25), 4);
}

TEST(MenuSchemes, SchemesSetTheThreeMenuTones) {
  MemoryScreen screen;
  SetMenuScheme(screen, 1);
  EXPECT_EQ(screen.PaletteEntry(11), (std::array<uint8_t, 3>{33, 58, 57}));
  EXPECT_EQ(screen.PaletteEntry(3), (std::array<uint8_t, 3>{33, 43, 45}));
  EXPECT_EQ(screen.PaletteEntry(4), (std::array<uint8_t, 3>{23, 31, 33}));
  SetMenuScheme(screen, 8);
  EXPECT_EQ(screen.PaletteEntry(4), (std::array<uint8_t, 3>{19, 31, 24}));
  SetMenuScheme(screen, 20);
  EXPECT_EQ(screen.PaletteEntry(11), (std::array<uint8_t, 3>{30, 61, 56}));
  EXPECT_EQ(screen.PaletteEntry(14), (std::array<uint8_t, 3>{52, 44, 0}));
  EXPECT_EQ(screen.PaletteEntry(1), (std::array<uint8_t, 3>{21, 21, 21}));
  const auto before = screen.PaletteEntry(11);
  // A number without a scheme leaves the tone as it was and does not fall back to another scheme.
  SetMenuScheme(screen, 9);
  EXPECT_EQ(screen.PaletteEntry(11), before);
}

TEST(MapKey, KeysMapToActions) {
  struct Case {
    std::string key;
    Action action;
  };
  // An empty string means that no key came. An extended key missing from the table becomes
  // kOtherExtended, not kCharacter, so its bytes cannot end up as text in a field.
  const Case cases[] = {
      {"", Action::kNone},
      {"\r", Action::kChoose},
      {"\x1b", Action::kCancel},
      {" ", Action::kSpace},
      {"\b", Action::kBackspace},
      {"a", Action::kCharacter},
      {ExtendedKey(72), Action::kUp},
      {ExtendedKey(80), Action::kDown},
      {ExtendedKey(75), Action::kLeft},
      {ExtendedKey(77), Action::kRight},
      {ExtendedKey(71), Action::kHome},
      {ExtendedKey(79), Action::kEnd},
      {ExtendedKey(73), Action::kPageUp},
      {ExtendedKey(81), Action::kPageDown},
      {ExtendedKey(59), Action::kF1},
      {ExtendedKey(61), Action::kF3},
      {ExtendedKey(68), Action::kF10},
      {ExtendedKey(83), Action::kDelete},
      {ExtendedKey(30), Action::kOtherExtended},
  };
  // The message gives the length and the last byte. The test for an empty key is needed because
  // back() on an empty string is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(MapKey(c.key).action, c.action) << "key of " << c.key.size() << " bytes, last "
                                              << static_cast<int>(c.key.empty() ? 0 : static_cast<unsigned char>(c.key.back()));
}

using WaitTest = Fixture;

TEST_F(WaitTest, WaitEndsOnAKeyOrAClickAndPausesFiveTicks) {
  // The second start makes the five-tick pause run past 65536, where a 16-bit count would wrap;
  // the third lies close to the end of the PC timer's daily count.
  for (const double startTicks : {1000.0, 65533.0, 1573038.0}) {
    // There are 18.2 ticks in a second. The added half tick aims at the middle of a tick, so that
    // rounding in the division cannot land on the one before.
    screen.SetTimeOfDay((startTicks + 0.5) / 18.2);
    screen.QueueKey("x");  // waiting before the call: discarded
    screen.Type("k");
    const uint32_t t0 = screen.Ticks();
    EXPECT_EQ(WaitKeyOrClick(screen, state), "k");
    const uint32_t waited = TicksBetween(t0, screen.Ticks());
    EXPECT_GE(waited, 5u) << "from tick " << startTicks;
    // The upper limit allows two ticks beyond the pause for the waiting loop itself. A wrong step
    // at a wrap would give a far larger figure.
    EXPECT_LE(waited, 7u) << "from tick " << startTicks;
  }
  screen.QueueClick(100, 100, 2);
  const uint32_t t0 = screen.Ticks();
  // A click also ends the wait but has no key to report, so the result is an empty string.
  EXPECT_EQ(WaitKeyOrClick(screen, state), "");
  EXPECT_GE(TicksBetween(t0, screen.Ticks()), 5u);
}

TEST(TicksBetween, WrapsAtMidnight) {
  EXPECT_EQ(TicksBetween(10, 15), 5u);
  EXPECT_EQ(TicksBetween(65534, 65539), 5u);
  // Two ticks remain before midnight and three follow it. A plain subtraction would wrap to a huge
  // unsigned number.
  EXPECT_EQ(TicksBetween(kTicksInADay - 2, 3), 5u);
}

TEST(ScreenArea, SaveAndRestoreTheLeftPart) {
  MemoryScreen screen;
  screen.FillBox(0, 0, 639, 479, 3);
  // The three marks sit on the left edge, in column 479 and on the bottom line, so an area saved
  // too small would lose one of them.
  screen.PutPixel(0, 160, 9);
  screen.PutPixel(479, 161, 10);
  screen.PutPixel(200, 479, 11);
  SavedScreenArea saved = SaveScreenArea(screen);
  EXPECT_TRUE(saved.held);
  screen.ClearScreen();
  screen.PutPixel(600, 10, 12);
  RestoreScreenArea(screen, saved);
  // Restoring uses up the saved area; each restore needs a save of its own.
  EXPECT_FALSE(saved.held);
  EXPECT_EQ(screen.GetPixel(0, 160), 9);
  EXPECT_EQ(screen.GetPixel(479, 161), 10);
  EXPECT_EQ(screen.GetPixel(200, 479), 11);
  EXPECT_EQ(screen.GetPixel(100, 100), 3);
  EXPECT_EQ(screen.GetPixel(600, 10), 12);  // the right part is not kept
  // This pixel was 3 before the save and stays 0 as ClearScreen() left it, so the saved part ends
  // between columns 479 and 500.
  EXPECT_EQ(screen.GetPixel(500, 10), 0);
}

// Cells: column 10, row 5, 6 columns, 2 rows; pixels preset to (300, 200),
// 50 x 40; colours preset to light 11, dark 4, fill 3; label "AB" in 14.
PanelLayout EveryShapeLayout(int shape) {
  PanelLayout p;
  // The arguments are x, y, width, height, fill, light, dark and bevel width. Cells and pixels are
  // given different places on purpose of comparison: the rectangle after drawing tells which of
  // them a shape used.
  PresetPanel(p, 300, 200, 50, 40, 3, 11, 4, 1);
  p.panelShape = shape;
  p.panelCol = 10;
  p.panelRow = 5;
  p.panelCols = 6;
  p.panelRows = 2;
  p.outlineOn = true;
  p.outlineColour = 13;
  p.panelLabel = "AB";
  p.labelColour = 14;
  return p;
}

TEST(DrawPanel, EveryShape) {
  struct Case {
    int shape;
    int x, y, w, h;      // the rectangle the shape derives
    int light, dark, fill;
    int labelRow;        // text row of the label, 0 for none
    bool outlineKept;
  };
  // Shapes 1, 2, 3 and 5 work from the cells: x 8 x 10 = 80, y 16 x 5 = 80, plus 8 for shapes 3
  // and 5. Shape 5 is 16 higher than its two rows: 32 + 16 = 48. Shapes 6, 7 and 8 keep the preset
  // x and y; 7 and 8 force the height to 24, and 8 also takes its width from the cells, 8 x 6 =
  // 48. Only shape 6 keeps the preset light and dark colours and the outline.
  const Case cases[] = {
      {1, 80, 80, 48, 32, 7, 1, 8, 0, false},
      {2, 80, 80, 48, 24, 1, 7, 3, 6, false},    // label at y + 5 = 85
      {3, 80, 88, 48, 24, 1, 7, 3, 7, false},    // label at 93
      {5, 80, 88, 48, 48, 1, 7, 3, 0, false},
      {6, 300, 200, 50, 40, 11, 4, 3, 0, true},
      {7, 300, 200, 50, 24, 1, 7, 3, 14, false},  // label at 205
      {8, 300, 200, 48, 24, 1, 7, 3, 14, false},
  };
  for (const Case& c : cases) {
    MemoryScreen screen;
    PanelLayout p = EveryShapeLayout(c.shape);
    DrawPanel(screen, p);
    const std::string what = "shape " + std::to_string(c.shape);
    EXPECT_EQ(p.panelX, c.x) << what;
    EXPECT_EQ(p.panelY, c.y) << what;
    EXPECT_EQ(p.panelW, c.w) << what;
    EXPECT_EQ(p.panelH, c.h) << what;
    EXPECT_EQ(p.outlineOn, c.outlineKept) << what;
    // The second bevel line (bevelWidth 1) inside the edges, the fill
    // inside that, and on the very edge the outline or the first line.
    EXPECT_EQ(screen.GetPixel(c.x + c.w - 5, c.y + 1), c.light) << what << ": top";
    EXPECT_EQ(screen.GetPixel(c.x + 1, c.y + c.h / 2), c.light) << what << ": left";
    EXPECT_EQ(screen.GetPixel(c.x + c.w - 5, c.y + c.h - 1), c.dark) << what << ": bottom";
    EXPECT_EQ(screen.GetPixel(c.x + c.w - 1, c.y + c.h / 2), c.dark) << what << ": right";
    EXPECT_EQ(screen.GetPixel(c.x + c.w - 5, c.y + c.h / 2 + 2), c.fill) << what << ": fill";
    EXPECT_EQ(screen.GetPixel(c.x + c.w / 2, c.y), c.outlineKept ? 13 : c.light) << what << ": edge";
    if (c.labelRow) {
      // The label column comes from the cells, 10 + 2, even for shapes 7 and 8, whose panels stand
      // at pixel x 300. The row follows the label's y rounded to the nearest row: (205 + 8) / 16 +
      // 1 = 14.
      EXPECT_EQ(screen.RowText(c.labelRow, 12, 2), "AB") << what;
      EXPECT_EQ(screen.Cell(c.labelRow, 12).fg, 14) << what;
    } else {
      EXPECT_EQ(screen.ScreenText().find("AB"), std::string::npos) << what;
    }
  }
  // Shape 4: the label alone at y = 16 x 5 + 8, column 12; no panel.
  MemoryScreen screen;
  PanelLayout p = EveryShapeLayout(4);
  DrawPanel(screen, p);
  EXPECT_EQ(screen.RowText(7, 12, 2), "AB");
  EXPECT_EQ(screen.GetPixel(80, 80), 0);
  EXPECT_EQ(screen.GetPixel(120, 100), 0);
}

TEST(DrawStyledButton, StyleColoursAsTabled) {
  struct Case {
    int style;
    ButtonStyleColours colours;
  };
  // The four numbers are text, second text, light and dark. Style 9 gets the same colours as style
  // 2.
  const Case cases[] = {
      {0, {8, 1, 10, 7}}, {1, {1, 1, 9, 4}},   {2, {7, 3, 10, 6}}, {3, {1, 1, 9, 4}},
      {4, {8, 10, 10, 7}}, {5, {10, 10, 2, 4}}, {6, {4, 0, 4, 4}},  {9, {7, 3, 10, 6}},
  };
  for (const Case& c : cases) {
    const ButtonStyleColours got = StyleColours(c.style);
    EXPECT_EQ(got.text, c.colours.text) << "style " << c.style;
    EXPECT_EQ(got.secondText, c.colours.secondText) << "style " << c.style;
    EXPECT_EQ(got.light, c.colours.light) << "style " << c.style;
    EXPECT_EQ(got.dark, c.colours.dark) << "style " << c.style;
    // The bevel lines 1..bevelWidth in the style's colours.
    MemoryScreen screen;
    DrawStyledButton(screen, 100, 100, 60, 20, 2, c.style, 0);
    // Style 6 with value 0 is drawn raised, so its lines are counted from y 98 where other styles
    // start at 100.
    const int top = c.style == 6 ? 98 : 100, bottom = c.style == 6 ? 121 : 120;
    EXPECT_EQ(screen.GetPixel(130, top + 1), c.colours.light) << "style " << c.style;
    EXPECT_EQ(screen.GetPixel(130, top + 2), c.colours.light) << "style " << c.style;
    EXPECT_EQ(screen.GetPixel(130, bottom - 1), c.colours.dark) << "style " << c.style;
  }
  // Style 6, value 3: face 0, outline 11; on a screen above 20 value 3
  // also draws face 0 with outline 13.
  MemoryScreen screen;
  DrawStyledButton(screen, 10, 10, 50, 16, 1, 6, 3);
  EXPECT_EQ(screen.GetPixel(30, 15), 0);
  EXPECT_EQ(screen.GetPixel(10, 15), 11);
  DrawStyledButton(screen, 10, 40, 50, 16, 1, 6, 3, 21);
  EXPECT_EQ(screen.GetPixel(30, 45), 0);
  EXPECT_EQ(screen.GetPixel(10, 45), 13);
  DrawStyledButton(screen, 10, 70, 50, 16, 1, 6, 0, 21);  // value 0 keeps face 4
  EXPECT_EQ(screen.GetPixel(30, 75), 4);
}

TEST(MenuSchemes, EveryScheme) {
  // Row 0 is empty so that a scheme's number is its index. The three triples of a row follow the
  // order of the attributes array: 11, 3, 4.
  const int levels[9][3][3] = {
      {},
      {{33, 58, 57}, {33, 43, 45}, {23, 31, 33}},
      {{50, 47, 63}, {37, 38, 46}, {26, 27, 36}},
      {{43, 49, 63}, {33, 39, 45}, {21, 27, 36}},
      {{39, 57, 50}, {33, 42, 38}, {21, 34, 27}},
      {{59, 54, 38}, {45, 41, 31}, {38, 30, 18}},
      {{42, 53, 59}, {32, 40, 44}, {18, 30, 35}},
      {{55, 52, 34}, {44, 39, 30}, {34, 26, 16}},
      {{34, 54, 48}, {31, 39, 37}, {19, 31, 24}},
  };
  const int attributes[3] = {11, 3, 4};
  for (int scheme = 1; scheme <= 8; ++scheme) {
    MemoryScreen screen;
    ApplyStartupPalette(screen);
    // Attribute 5 belongs to no menu tone and is noted after the start-up palette is set, to show
    // later that a scheme leaves it alone.
    const auto five = screen.PaletteEntry(5);
    SetMenuScheme(screen, scheme);
    for (int i = 0; i < 3; ++i) {
      const auto& l = levels[scheme][i];
      // The casts are required: a list in braces does not accept an int variable for a uint8_t.
      EXPECT_EQ(screen.PaletteEntry(attributes[i]),
                (std::array<uint8_t, 3>{static_cast<uint8_t>(l[0]), static_cast<uint8_t>(l[1]), static_cast<uint8_t>(l[2])}))
          << "scheme " << scheme << ", attribute " << attributes[i];
    }
    EXPECT_EQ(screen.PaletteEntry(5), five) << "scheme " << scheme;  // the others stay
  }
  // Scheme 20: the twelve start-up attributes again.
  MemoryScreen screen;
  // Scheme 4 first changes the three tones, so scheme 20 has something to put back.
  SetMenuScheme(screen, 4);
  SetMenuScheme(screen, 20);
  for (const PaletteSetting& p : kStartPalette) {
    const auto e = screen.PaletteEntry(p.attribute);
    // The table packs a colour with element 0 in the lowest byte and element 2 in the highest:
    // {30, 61, 56} is 65536 x 56 + 256 x 61 + 30 = 3685662.
    EXPECT_EQ(65536L * e[2] + 256L * e[1] + e[0], p.value) << "attribute " << p.attribute;
  }
}

TEST_F(RunMenuTest, TheDetailBoxStaysInTheCallersColumnUnderATitle) {
  const testing_common::ScratchFolder folder("hs_menus_detail_title");
  const auto dir = folder.Fs();
  const std::string file = (dir / "NF-DTL.DAT").string();
  {
    // The inner block closes the stream, so all eleven records are in the file before the menu
    // opens it.
    std::ofstream out(file, std::ios::binary);
    for (int n = 1; n <= 11; ++n)
      out << PadRight("N" + std::to_string(n), 4) << PadRight(n == 11 ? "Eleventh" : "Other", 15) << ' '
          << PadRight("Some charts", 15) << "   \r\n";
  }
  state.detailFile = file;
  state.detailBase = 10;  // the page N11 .. N20: item 3 is record 11
  state.panel.panelCol = 40;
  Menu m = SampleMenu();
  m.title = "LOAD FILE";
  m.detailBoxOn = true;
  // Item 1 first: two blank lines over the field.
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  // For item 1 the sum is 10 + 1 - 2 = 9, and record 9 exists with the text "Other". The lines are
  // blank all the same, so it is the item that decides here and not a missing record.
  EXPECT_EQ(screen.RowText(27, 42, 15), std::string(15, ' '));
  // The pixel is at x 329, y 413, just above text row 27, which begins at 26 x 16 = 416. It shows
  // that the field is painted even when there is no text.
  EXPECT_EQ(screen.GetPixel(8 * 41 + 1, 16 + 396 + 1), state.detailBackground);  // the blank field
  EXPECT_EQ(state.panel.panelCol, 40);  // the title did not move the box
  screen.TypeExtended(scan::kDown);
  screen.TypeExtended(scan::kDown);
  screen.Type("\x1b");
  RunMenu(screen, state, m);
  EXPECT_EQ(screen.RowText(27, 42, 15), "Eleventh       ");
  EXPECT_EQ(screen.RowText(28, 42, 15), "Some charts    ");
  EXPECT_EQ(screen.Cell(27, 42).fg, 2);
}

TEST_F(ButtonBarTest, TheRightButtonGivesSpaceAndCapsLockGoesOff) {
  ButtonBar bar;
  bar.buttons = {{"Ok", "ok", ""}, {"Exit", "exit", ""}};
  bar.pauseTicks = 0;
  screen.SetCapsLock(true);
  // The click lies on "Ok", at x = 8 x 62 + 4 = 500, but with button 2 the place does not matter:
  // the bar reports Space and no choice.
  screen.QueueClick(8 * (63 - 1) + 4, 16 * 27 + 14, 2);
  const MenuResult r = RunButtonBar(screen, state, bar);
  EXPECT_FALSE(screen.CapsLock());
  EXPECT_EQ(r.outcome, MenuOutcome::kSpace);
  EXPECT_TRUE(state.flags.spaceHit);
  EXPECT_FALSE(state.flags.cancelled);
  // The flags of the last call are cleared by the next.
  screen.Type("\r");
  RunButtonBar(screen, state, bar);
  EXPECT_FALSE(state.flags.spaceHit);
  EXPECT_TRUE(state.flags.accepted);
}

}  // namespace
}  // namespace hs
