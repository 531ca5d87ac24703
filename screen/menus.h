// menus: the menu machinery every screen of the chart program is driven by.
//
// Owns: the shared panel layout and result flags (MenuState), the bevelled
// panels (DrawPanel, its eight shapes), the styled button faces, label
// centring, the vertical menu (RunMenu) with its keys, mouse, remembered
// positions per menu (the menu position table), marks and detail box, the
// horizontal button bar, the one-line field editor, the NF-DTL.DAT detail
// box, the wait for a key or click, keeping the left part of the screen
// while a temporary screen is shown, the menu colour schemes and the
// start-up palette; and the one mapping of keys to semantic actions.
// Does not own: what a menu's items mean (callers build Menu data whose
// items carry command codes), the text sort (textfile/sort_texts.h), the
// screen itself (screen_layer.h).
// Depends on: screen_layer, textio.
//
// Every drawing sequence hides the mouse pointer first and shows it again
// after; every polling loop calls ScreenLayer::Idle() when nothing happened.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_layer.h"

namespace hs {

// ------------------------------------------------------------------ input

// What a key means to the menu machinery. Every screen maps keys through
// MapKey so that the arrows, Enter, Escape and the function keys mean the
// same everywhere.
enum class Action {
  kNone,       // no key
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown,
  kChoose,     // Enter
  kCancel,     // Escape
  kSpace,
  kBackspace,
  kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kCharacter,  // any other one-character key (see KeyInput::ch)
  kOtherExtended,
};

struct KeyInput {
  Action action = Action::kNone;
  std::string key;  // the ReadKey text as it came
  char ch = 0;      // the character of a one-character key
};

// Scan codes of the extended keys ("\0" + code).
namespace scan {
inline constexpr int kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75,
                     kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
}
// Extended key text for a scan code, as ReadKey gives it.
std::string ExtendedKey(int scanCode);
KeyInput MapKey(const std::string& key);

// Ticks from `from` to `to` on the day's clock (a wrap at midnight counts
// on from 0).
uint32_t TicksBetween(uint32_t from, uint32_t to) noexcept;
// Waits `ticks` clock ticks, calling Idle() while it waits.
void PauseTicks(ScreenLayer& screen, int ticks);

// Hides the mouse pointer for as long as it lives.
class PointerHidden {
 public:
  explicit PointerHidden(ScreenLayer& screen) : screen_(screen) { screen_.MouseHide(); }
  ~PointerHidden() { screen_.MouseShow(); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  ScreenLayer& screen_;
};

// ------------------------------------------------------- colour schemes

// The sixteen palette entries as they stand, put back when it goes (or at
// Restore): a screen that sets colours of its own gives the screen under
// it its colours back, whatever it changed.
class PaletteKept {
 public:
  explicit PaletteKept(ScreenLayer& screen);
  ~PaletteKept() { Restore(); }
  void Restore();
  PaletteKept(const PaletteKept&) = delete;
  PaletteKept& operator=(const PaletteKept&) = delete;

 private:
  ScreenLayer& screen_;
  std::array<std::array<uint8_t, 3>, 16> entries_{};
};

struct PaletteSetting {
  int attribute;
  long value;  // 65536 x blue + 256 x green + red, levels 0..63
};
// The twelve attributes the chart program sets at start-up, in ascending
// attribute order (0, 9, 12 and 15 keep the adapter's defaults).
inline constexpr std::array<PaletteSetting, 12> kStartPalette = {{
    {1, 1381653}, {2, 337669}, {3, 2960670}, {4, 2171158}, {5, 2171169}, {6, 1842204},
    {7, 2565927}, {8, 2960685}, {10, 3289650}, {11, 3685662}, {13, 3349288}, {14, 11316},
}};
void ApplyStartupPalette(ScreenLayer& screen);
// Menu colour schemes: 1..8 set attributes 11, 3 and 4 (the menu's light,
// middle and dark tones); 20 sets the whole start-up palette again. Other
// numbers change nothing.
void SetMenuScheme(ScreenLayer& screen, int scheme);

// ------------------------------------------------------ the shared state

// The layout variables of DrawPanel, kept between calls; each caller sets
// the ones it needs.
struct PanelLayout {
  int panelX = 0, panelY = 0, panelW = 0, panelH = 0;             // pixels
  int panelCol = 0, panelRow = 0, panelCols = 0, panelRows = 0;   // cells
  int panelShape = 6;
  int lightColour = 7, darkColour = 1;
  int fillColour = 8;
  bool noFill = false;      // skips the fill once
  int bevelWidth = 0;       // bevel lines minus one
  bool outlineOn = false;
  int outlineColour = 0;
  std::string panelLabel;
  int labelColour = 15;
  bool printPreview = false;  // the black-and-white picture mode
};

// The result flags of RunMenu, RunButtonBar and EditField (cleared at the
// start of each).
struct MenuFlags {
  bool accepted = false, cancelled = false, spaceHit = false;
  bool left = false, right = false, up = false, down = false;
  bool home = false, end = false, pgUp = false, pgDn = false;
  bool f1 = false, f2 = false, f3 = false;
};

// One row of the menu position table: the item last chosen in a menu and
// where the pointer stood (pixels).
struct MenuPosition {
  int selection = 0;
  int x = 0, y = 0;
};
inline constexpr int kMenuSlots = 49;  // menus 0..49

struct Menu;
// The help a menu offers on F1 or one of its help keys: given the menu and
// the item highlighted, it shows the passage and gives the screen back as
// it was; a key it returns is acted on as if typed in the menu (a chart
// command that left the help viewer), "" goes on with the menu.
using MenuHelp = std::function<std::string(const Menu& menu, int item)>;

struct MenuState {
  PanelLayout panel;
  MenuFlags flags;
  int menuChoice = 1;                             // highlighted / chosen item
  std::array<MenuPosition, kMenuSlots + 1> positions{};  // by menu number
  int currentMenu = 0;
  int screenNumber = 0;      // the screen shown (style 6 differs above 20)
  // Detail box (ShowDetails): the data file, the base number b of the list
  // page shown, and the colour of the field the texts are drawn over.
  std::string detailFile = "NF-DTL.DAT";
  int detailBase = 0;
  int detailBackground = 5;
  // The mouse buttons as last seen: a click counts when a button goes down,
  // so a button still held from the last menu does not choose again.
  int mouseButtons = 0;
  // Context help of every menu (RunMenu); empty: F1 ends the menu with
  // MenuOutcome::kF1 and the help keys are keys like the others.
  MenuHelp help;
};

// Sets menu n's remembered selection and pointer position (start-up and
// the screens that open a menu at a given item). n outside 0..kMenuSlots
// is ignored.
void SetMenuPosition(MenuState& state, int n, int selection, int x, int y);

// --------------------------------------------------------------- drawing

// Presets the layout for shape 6: the rectangle, fill and bevel colours
// and width, no outline.
void PresetPanel(PanelLayout& panel, int x, int y, int w, int h, int fill, int light = 7, int dark = 1,
                 int bevelWidth = 0);

// Draws the panel of state.panel (shapes 1..8; the derived rectangle and
// colours are written back into the layout).
void DrawPanel(ScreenLayer& screen, PanelLayout& panel);
// The panel a side menu stands on: from x to the right edge, rows top to
// bottom, fill 3 with a bevel of colours 11 and 4.
void DrawSideMenuPanel(ScreenLayer& screen, PanelLayout& panel, int x, int top, int bottom);

// The button face used by menus and the button bar: styles 0..6 and 9;
// value 0 is the plain face, 1 the highlighted one (style 6 knows values
// 0..3). screenNumber > 20 gives style 6 its dark faces.
struct ButtonStyleColours {
  int text = 0, secondText = 0;  // item text: plain, highlighted
  int light = 0, dark = 0;       // bevel edges
};
ButtonStyleColours StyleColours(int style);
void DrawStyledButton(ScreenLayer& screen, int x, int y, int w, int h, int bevelWidth, int style,
                      int value, int screenNumber = 0);

// Makes panel.panelLabel exactly width characters with the text centred
// (p = (width - length) / 2 - 1 blanks before it, halves to even; a longer
// text is cut).
void CentreLabel(PanelLayout& panel, int width);
std::string CentredText(std::string_view text, int width);

// ------------------------------------------------------------------ menus

// One item: its text (with the mark appended by MarkItem when switched
// on), the command code it emits, and the keys that choose it at once.
struct MenuItem {
  std::string text;
  std::string command;
  std::string hotkeys;
};

// A text with the "switched on" mark: a blank and character 17.
std::string MarkItem(std::string_view text, bool on);
inline constexpr char kMarkChar = 17;

// A key that moves the highlight to an item without choosing it (the main
// menu's x, X and Esc move to Quit).
struct FocusKey {
  std::string keys;
  int item = 0;
  bool onEscape = false;  // Escape moves here instead of cancelling
};

// A vertical menu as data: items 1..n (items[0] is item 1), the window it
// is drawn in and its colours.
struct Menu {
  int number = 0;             // slot in the menu position table
  std::string title;          // drawn in a label panel above the items
  std::vector<MenuItem> items;
  int scheme = 0;             // colour scheme set before drawing; 0 none
  // Geometry in pixels: left edge, top of the first band, width, the band
  // pitch and the button height within a band.
  int x = 488, y = 48, width = 144, pitch = 25, buttonHeight = 22;
  int style = 0;
  int bevelWidth = 1;
  int textColour = -1;        // -1: the style's text colour
  int highlightColour = -1;   // -1: the style's second text colour
  std::string markText;       // item k drawn in markColour when it holds
  int markColour = 14;        //   the character with code 64 + k
  int pauseTicks = 1;         // pause before returning (2 after Left/Right)
  bool detailBoxOn = false;   // ShowDetails on each highlight change
  std::vector<FocusKey> focusKeys;
  int titleFill = 3;
  int titleColour = 15;
  int frameFill = -1;         // >= 0: a panel in this colour behind the items
  // Blank items are gaps (the chart screen's command pages): the keys and
  // the pointer pass them over and a click on one does nothing. Off, a
  // blank item is an item like the others (a list with empty slots).
  bool skipBlankItems = false;
  // Context help: the topic of the help passages that belong to this menu
  // (empty: its title), and the characters that ask for help besides F1
  // (the chart screen keeps "/" for its transits).
  std::string helpTopic;
  std::string helpKeys = "'?]/";
};


enum class MenuOutcome {
  kChosen,     // Enter, the left button or an item's hotkey
  kCancelled,  // Escape
  kSpace,      // Space or the right button
  kLeft, kRight, kUp, kDown, kHome, kEnd, kPageUp, kPageDown,
  kF1, kF2, kF3,
  kKey,        // any other key: the caller's command keys
};

struct MenuResult {
  MenuOutcome outcome = MenuOutcome::kCancelled;
  int choice = 1;        // the item highlighted at the end (1-based)
  std::string command;   // the chosen item's command (kChosen only)
  KeyInput key;          // the key that ended the menu
};

// A menu of the right-hand column standing on the bottom of the screen
// (the main menu and the menus it leads to): `count` items at `pitch`
// pixels, white text, the highlighted item in black.
Menu SideColumnMenu(int number, std::string title, int scheme, int count, int pitch);

// Pixel top of item k's band, and the item under pixel row y (0 = none).
int ItemTop(const Menu& menu, int k);
int ItemAt(const Menu& menu, int y);

// Draws the menu with item `highlighted` lit (no input). RunMenu draws
// through it; screens use it to show a menu they will run later.
void DrawMenu(ScreenLayer& screen, MenuState& state, const Menu& menu, int highlighted);
// Redraws the items `from` and `to` after a highlight move.
void MoveHighlight(ScreenLayer& screen, MenuState& state, const Menu& menu, int from, int to);

// Runs the menu: opens at the remembered item of menu.number (or
// state.menuChoice when none is remembered), draws it, discards pending
// keys, switches Caps Lock off, and loops on keys and mouse until an
// outcome. Remembers the item and pointer on the way out and sets
// state.menuChoice and state.flags.
MenuResult RunMenu(ScreenLayer& screen, MenuState& state, const Menu& menu);

// ------------------------------------------------------------ button bar

struct ButtonBar {
  std::vector<MenuItem> buttons;
  int style = 0;
  int textColour = -1, highlightColour = -1;
  int pauseTicks = 1;
  // The panel: text column 61, row 27, 18 columns, 30 pixels, fill 5.
  int panelCol = 61, panelRow = 27, panelCols = 18, panelHeight = 30, fillColour = 5;
};
// Left and Right move the highlight (stopping at the ends), Enter chooses,
// Escape cancels; the mouse as in RunMenu (the pointer held in the panel,
// the button under it lit, a left click on it chooses, the right button
// gives kSpace and spaceHit). `choice` is the button lit at
// the start (1-based).
MenuResult RunButtonBar(ScreenLayer& screen, MenuState& state, const ButtonBar& bar, int choice = 1);

// ------------------------------------------------------------ field editor

struct EditResult {
  MenuOutcome outcome = MenuOutcome::kCancelled;  // kChosen on Enter
  KeyInput key;
};
// Edits text on one line at pixel row y, column col, in `colours`
// (256 x background + colour): printable characters are appended while the
// text is shorter than maxLength, Backspace removes the last one; Enter
// accepts, Escape cancels (text unchanged); Left, Right, Home, End, Up,
// Down, PgUp and PgDn end the edit with the text kept and their flag set.
EditResult EditField(ScreenLayer& screen, MenuState& state, std::string& text, int maxLength, int y,
                     int col, int colours);
// The same at the panel position (panelY, panelCol) of state.panel.
EditResult EditField(ScreenLayer& screen, MenuState& state, std::string& text, int maxLength,
                     int colours);

// ------------------------------------------------------------ detail box

inline constexpr int kDetailRecordBytes = 40;
struct DetailTexts {
  std::string first, second;  // 15 characters each; blank when none
};
// Record n (1-based) of the detail file; blank texts when there is none.
DetailTexts ReadDetailRecord(const std::string& path, int n);
// For item k >= 3: record detailBase + k - 2; two blank lines for k < 3.
// Drawn at pixel rows 412 and 428, column panel.panelCol + 2, colour 2
// over a blank field of 15 characters.
void ShowDetails(ScreenLayer& screen, MenuState& state, int k);

// -------------------------------------------------------------- waiting

// Discards pending keys, waits for a key or a fresh press of the left or
// right button, then 5 more ticks. Returns the key ("" for a click).
std::string WaitKeyOrClick(ScreenLayer& screen, MenuState& state);
// Discards the keys that wait.
void DiscardKeys(ScreenLayer& screen);

// ------------------------------------------------ keeping the left screen

// The left part of the screen (x 0..479) in three bands, y 0..160,
// 161..320, 321..479.
struct SavedScreenArea {
  std::array<PlanarImage, 3> bands;
  bool held = false;
};
SavedScreenArea SaveScreenArea(const ScreenLayer& screen);
// Puts the bands back at (0, 0), (0, 161), (0, 321) and frees them.
void RestoreScreenArea(ScreenLayer& screen, SavedScreenArea& saved);

}  // namespace hs
