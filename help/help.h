// help: the help and information viewer of the chart program.
//
// Owns: the help menu "   HELP/INFO    " and its PROCEDURES and ASTROLOGY
// sub-menus, the viewer that pages through a passage of a help text file
// (twenty lines a page, its six buttons and keys, the colour markup and
// the glyph references of the text), the viewer colours of RH-COL.DAT, the
// table of context-help passages that every menu and screen answers F1
// (and the help keys) with, and the help that the menu machinery calls
// (MenuHelpFor).
// Does not own: the help texts (installation files HSTEL.TXT .. W2.DAT),
// the glyph files (the wheel's GlyphLibrary), what a chart command that
// left the viewer does (the chart screen acts on the key it gets back),
// the screens behind the help (callers redraw or get a snapshot back).
// Depends on: screen_layer, menus, wheel (glyphs), tables (the point,
// sign and aspect names of a glyph reference in text mode), textio.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus.h"
#include "screen_layer.h"
#include "tables.h"
#include "wheel.h"

namespace hs {

// One passage: the lines first .. last - 1 of a help file (the line `last`
// opens the passage that follows). Trailing blank lines are not shown.
struct HelpPassage {
  std::string_view file;
  int first = 1;
  int last = 21;
  bool glyphs = false;  // opens in glyph mode (SYMBOLS.TXT)
};
inline constexpr int kHelpPageLines = 20;

// The viewer colours of RH-COL.DAT: the scheme named by the first three
// characters of record 1, its six palette numbers (entry 0 unused): 1, 2
// the window frame, 3 the background of cleared lines, 4 the window fill
// (and the bars), 5 the text colour, 6 the second text colour. A missing
// or damaged file, a scheme outside 1..12 or a value outside 0..9 gives
// the installed scheme 1 for what cannot be read.
struct ViewerColours {
  std::array<int, 7> c{0, 1, 8, 0, 4, 8, 2};
};
inline constexpr std::string_view kViewerColourFile = "RH-COL.DAT";
inline constexpr int kViewerSchemes = 12;
inline constexpr int kViewerRecordBytes = 20;
ViewerColours ReadViewerColours(const std::string& path);

// Markup characters of the help texts.
inline constexpr char kMarkColour = static_cast<char>(251);  // + two digits: text colour
inline constexpr char kMarkBar = static_cast<char>(252);     // line start: a bar
inline constexpr char kMarkText = static_cast<char>(253);    // the bar's or glyph's text follows
inline constexpr char kMarkGlyph = static_cast<char>(254);   // a 15-character glyph reference

// Where the help draws and what it reads.
struct HelpPlace {
  ScreenLayer& screen;
  MenuState& menus;
  std::string folder;         // the data folder ("" the current directory)
  const SharedTables& tables;
  GlyphLibrary& glyphs;
  // Draws the screen the help menu stands on (the chart screen or the
  // main screen); empty: the help menu draws on what is there.
  std::function<void()> drawBackground;
};

// How the viewer was left: the command key that left it (a chart-screen
// command), or "" (Esc, Space, B, C, D, F, the ESC button, or a missing
// file).
struct HelpEnd {
  std::string commandKey;
};

// The keys that leave the viewer as a command of the chart screen.
inline constexpr std::string_view kViewerCommandKeys = "abcdfghikm=-noprstuvwz123!@#";

// Shows a passage (and the neighbouring passages "<" / ">" lead to). A
// missing file or a passage past the file's end is said in the window,
// and a key brings the caller back.
HelpEnd ShowPassage(HelpPlace& place, const HelpPassage& passage);

// The help menu: kMenu opens it as it is; kSymbols first shows SYMBOLS.TXT
// in glyph mode, kAbout the "Notices" passage, and then the menu. Returns
// on "Exit" or Esc, or with the command key that left a viewer.
enum class HelpStart { kMenu, kSymbols, kAbout };
HelpEnd RunHelpMenu(HelpPlace& place, HelpStart start = HelpStart::kMenu);

// ---------------------------------------------------------- the tables

struct HelpMenuItem {
  std::string_view text;
  HelpPassage passage;  // file empty: a sub-menu or "Exit"
};
// Items 1..n of the three menus (entry 0 is item 1).
std::span<const HelpMenuItem> HelpMenuItems();
std::span<const HelpMenuItem> ProceduresItems();
std::span<const HelpMenuItem> AstrologyItems();
inline constexpr std::string_view kHelpMenuTitle = "   HELP/INFO    ";

// Context help: a topic (a menu's helpTopic, else its title, trimmed),
// an item (0: any item of the topic) and the passage. Each passage is
// twenty lines whose first line names the screen.
struct ContextRow {
  std::string_view topic;
  int item = 0;
  std::string_view file;
  int first = 1;
  std::string_view names;  // a word its first line holds (tests)
};
std::span<const ContextRow> ContextHelpTable();
// The passage of a topic and item: the row of the item, else the topic's
// row for any item, else the general passage of the chart program.
HelpPassage ContextPassage(std::string_view topic, int item);
// The topic of a menu: helpTopic, else the title without its blanks.
std::string MenuTopic(const Menu& menu);

// Context help over whatever is on the screen: the passage of the topic
// and item, then the screen as it was. The command key that left the
// viewer is given back only when `passKeys` (the chart screen acts on it).
HelpEnd ShowContextHelp(HelpPlace& place, std::string_view topic, int item, bool passKeys);

// The help of every menu (MenuState::help): a command key comes back only
// from the menus whose topic is in `passingTopics` (the chart screen's).
MenuHelp MenuHelpFor(std::function<HelpPlace()> place, std::vector<std::string> passingTopics);

}  // namespace hs
