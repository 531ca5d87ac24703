// The help menus' items and the context-help table: which lines of which
// help file each choice and each screen shows.
#include <algorithm>
#include <array>

#include "help.h"
#include "textio.h"

namespace hs {

namespace {

constexpr std::string_view kHstel = "HSTEL.TXT";
constexpr std::string_view kHstel2 = "HSTEL2.TXT";
constexpr std::string_view kHstel3 = "HSTEL3.TXT";
constexpr std::string_view kInfo1 = "H-INFO1.TXT";
constexpr std::string_view kInfo2 = "H-INFO2.TXT";
constexpr std::string_view kInfo3 = "H-INFO3.TXT";

constexpr std::array<HelpMenuItem, 12> kHelpMenu = {{
    {"Main Menu", {kHstel, 1, 241}},
    {"Starting", {kHstel, 281, 381}},
    {"Controls", {kHstel, 381, 561}},
    {"Procedures", {}},
    {"Astrology", {}},
    {"Notices", {kInfo3, 1, 81}},
    {"Features", {kInfo3, 81, 241}},
    {"Updates", {kInfo3, 241, 401}},
    {"Author", {kInfo3, 401, 421}},
    {"Service", {kInfo3, 461, 481}},
    {"Report", {"W2.DAT", 1, 41}},
    {"Exit", {}},
}};

// RunSubMenu passes no handler for this table, so a row without a file, other than the last, would
// merely show the menu again.
constexpr std::array<HelpMenuItem, 4> kProcedures = {{
    {"New Chart", {kHstel, 561, 641}},
    {"Chart Analysis", {kHstel2, 1, 181}},
    {"Manage Charts", {"CHARTIN-1.TXT", 1, 81}},
    {"Exit", {}},
}};

constexpr std::array<HelpMenuItem, 8> kAstrology = {{
    {"Zodiac", {"ZODIAC.TXT", 1, 161}},
    {"Symbols", {"SYMBOLS.TXT", 1, 81, true}},
    {"Definition", {kInfo1, 1, 41}},
    {"Origin", {kInfo1, 41, 101}},
    {"Timetable-Past", {kInfo1, 101, 201}},
    {"Timetable-1900", {kInfo2, 1, 101}},
    {"Tips", {"SUCCESS.TXT", 1, 81}},
    {"Exit", {}},
}};

// Every screen and menu of the program. A row with an item number is that
// item's own passage; item 0 serves the topic's other items.
constexpr ContextRow kContext[] = {
    {"HORISTELL", 0, kHstel, 1, "MAIN MENU"},
    {"HORISTELL", 1, kHstel, 21, "GET CHART"},
    {"HORISTELL", 2, kHstel, 21, "GET CHART"},
    {"HORISTELL", 4, kHstel, 101, "NEW CHART"},
    {"HORISTELL", 5, kHstel, 121, "HOUSE SYSTEMS"},
    {"HORISTELL", 6, kHstel, 141, "OPTIONS"},
    {"HORISTELL", 7, kHstel, 181, "REPORT"},
    {"HORISTELL", 8, kHstel, 201, "HELP/INFO"},
    {"HORISTELL", 9, kHstel, 201, "HELP/INFO"},
    {"HORISTELL", 10, kHstel, 201, "HELP/INFO"},
    {"HORISTELL", 11, kHstel, 221, "QUIT"},
    {"LOAD FILE", 0, kHstel, 21, "LOAD FILE"},
    {"CHARTS", 0, kHstel, 41, "CHART LIST"},
    {"LIST DATA", 0, kHstel, 61, "LIST DATA"},
    {"RECENT CHARTS", 0, kHstel, 81, "RECENT CHARTS"},
    {"HOUSES", 0, kHstel, 121, "HOUSE SYSTEMS"},
    {"OPTIONS", 0, kHstel, 141, "OPTIONS"},
    {"OPTIONS", 1, kHstel3, 61, "ASPECT TYPES"},
    {"OPTIONS", 2, kHstel3, 61, "ASPECT TYPES"},
    {"OPTIONS", 3, kHstel, 541, "PREFERENCES"},
    {"OPTIONS", 4, kHstel, 181, "REPORT"},
    {"ASPECT TYPES", 0, kHstel3, 61, "ASPECT TYPES"},
    {"SPECIFIC", 0, kHstel3, 61, "ASPECT TYPES"},
    {"REPORT", 0, kHstel, 181, "REPORT"},
    {"LISTER", 0, kHstel, 521, "LISTER"},
    {"HELP/INFO", 0, kHstel, 201, "HELP/INFO"},
    {"PROCEDURES", 0, kHstel, 201, "HELP/INFO"},
    {"ASTROLOGY", 0, kHstel, 201, "HELP/INFO"},
    {"VIEWER", 0, kHstel, 241, "HELP VIEWER"},
    {"BKGD TEXTURE", 0, kHstel, 261, "BKGD TEXTURE"},
    {"NEW TIME", 0, kHstel, 421, "NEW TIME"},
    {"TRANSIT DATA", 0, kHstel, 441, "TRANSIT DATA"},
    {"PRN/SAVE OPTIONS", 0, kHstel, 481, "PRN/SAVE OPTIONS"},
    {"SAVE PIC AS", 0, kHstel, 501, "SAVE PIC AS"},
    {"PREFERENCES", 0, kHstel, 541, "PREFERENCES"},
    {"CHARTWHEEL", 0, kHstel, 641, "CHARTWHEEL"},
    {"CHART OPTIONS 2", 0, kHstel, 641, "CHARTWHEEL"},
    {"DATA / DISPLAY", 0, kHstel, 661, "DATA / DISPLAY"},
    {"MENUS", 0, kHstel, 681, "MENUS"},
    {"CALCULATION", 0, kHstel, 701, "CALCULATION"},
    {"REPORT OPTIONS", 0, kHstel, 721, "REPORT OPTIONS"},
    {"ANALYSIS DATA", 0, kHstel, 741, "ANALYSIS DATA"},
    {"USER ANAL.1", 0, kHstel, 741, "ANALYSIS DATA"},
    {"USER ANAL.2", 0, kHstel, 741, "ANALYSIS DATA"},
    {"INTERPRETATION", 0, kHstel, 761, "INTERPRETATION"},
    {"USER INTERP.1", 0, kHstel, 761, "INTERPRETATION"},
    {"USER INTERP.2", 0, kHstel, 761, "INTERPRETATION"},
    {"USER INTERP.3", 0, kHstel, 761, "INTERPRETATION"},
    {"DEFAULTS", 0, kHstel, 781, "DEFAULTS"},
    {"HTML OPTIONS", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML BACKGROUND", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML FONT STYLE", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML SPACES", 0, kHstel, 801, "HTML OPTIONS"},
    {"HEADING COLORS", 0, kHstel, 801, "HTML OPTIONS"},
    {"TEXT COLORS", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML BROWSERS", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML IMAGES", 0, kHstel, 801, "HTML OPTIONS"},
    {"HTML DEFAULTS", 0, kHstel, 801, "HTML OPTIONS"},
    {"CHART1", 0, kHstel3, 1, "CHART SCREEN"},
    {"CHART1", 2, kHstel3, 61, "ASPECT TYPES"},
    {"CHART1", 6, kHstel2, 1, "CHART ANALYSIS"},
    {"CHART2", 0, kHstel3, 21, "CHART SCREEN"},
    {"CHART3", 0, kHstel3, 41, "CHART SCREEN"},
    {"CHART3", 1, kHstel3, 61, "ASPECT TYPES"},
    {"CHART4", 0, kHstel3, 81, "CHART SCREEN"},
    {"CHART5", 0, kHstel3, 101, "CHART SCREEN"},
    {"FULL LIST", 0, kHstel3, 121, "FULL ASPECT LIST"},
    {"WHEEL", 0, kHstel3, 141, "WHEEL SETTINGS"},
    {"TRANSITS", 0, kHstel3, 161, "TRANSITS"},
    {"PROGRESSED", 0, kHstel3, 181, "SECOND CHARTS"},
    {"SYNASTRY", 0, kHstel3, 181, "SECOND CHARTS"},
    {"SOLAR RETURN", 0, kHstel3, 201, "SOLAR RETURN"},
    {"ANALYSIS1", 0, kHstel2, 21, "ANALYSIS"},
    {"ANALYSIS2", 0, kHstel2, 41, "ANALYSIS"},
    {"ANALYSIS3", 0, kHstel2, 61, "ANALYSIS"},
    {"ANALYSIS4", 0, kHstel2, 81, "ANALYSIS"},
    {"ANALYSIS ITEM", 0, kHstel2, 101, "ANALYSIS"},
};

constexpr HelpPassage kGeneral{kHstel, 381, 401};

}  // namespace

// The spans in these four functions point at constant tables that live as long as the program, so
// callers may keep them.
std::span<const HelpMenuItem> HelpMenuItems() { return kHelpMenu; }
std::span<const HelpMenuItem> ProceduresItems() { return kProcedures; }
std::span<const HelpMenuItem> AstrologyItems() { return kAstrology; }
std::span<const ContextRow> ContextHelpTable() { return kContext; }

HelpPassage ContextPassage(std::string_view topic, int item) {
  const ContextRow* any = nullptr;
  for (const ContextRow& row : kContext) {
    // The comparison is exact, in case and in blanks, so a topic has to arrive in the form
    // MenuTopic gives.
    if (row.topic != topic) continue;
    // Item 0 asks for no particular item, so it is left to the general row. The end is the first
    // line plus twenty, not included, which makes one page.
    if (row.item == item && item != 0) return {row.file, row.first, row.first + kHelpPageLines};
    // Should a topic have two rows with item 0, the first one counts.
    if (row.item == 0 && !any) any = &row;
  }
  if (any) return {any->file, any->first, any->first + kHelpPageLines};
  // Reached when the topic is unknown, or when it has numbered rows alone and none of them fits.
  return kGeneral;
}

// Trimming lets a padded title match its row: "   HELP/INFO    " becomes "HELP/INFO". A menu whose
// title is not a topic of the table needs helpTopic set, or ContextPassage gives the general
// passage.
std::string MenuTopic(const Menu& menu) { return menu.helpTopic.empty() ? Trim(menu.title) : menu.helpTopic; }

}  // namespace hs
