// chart_browser: choosing a chart: the file page of list names (Load
// File), the chart page of a list in sets of twenty (Get Chart, and
// "RECENT CHARTS" for N91), the "LIST DATA" panel, and stepping to the
// next or previous record of the current list.
//
// Owns: the file-page base and its paging across N91..N100 to N1..N10, the
// set start and its paging, the page titles and item texts, the LIST DATA
// lines, loading a record into slot 1 with the recent-charts list, the
// current list name, record number and both menu positions (kept in
// state.listPosition, which PNC.DAT carries to the next run).
// Does not own: the list file layout and N91.TXT's rule (chart_list.h),
// PNC.DAT (path_state.h), computing and showing the chart (the main loop).
// Depends on: run_state, chart_list, path_state, menus, textio.
#pragma once

#include <string>
#include <vector>

#include <functional>
#include <optional>

#include "chart_list.h"
#include "menus.h"
#include "run_state.h"
#include "screen_layer.h"

namespace hs {

inline constexpr int kFilePageMenu = 2;   // menu position table slots
inline constexpr int kChartPageMenu = 3;
inline constexpr int kListDataMenu = 4;
inline constexpr int kSetSize = 20;       // names on a chart page
inline constexpr int kFilePageLists = 10; // names on the file page

// ------------------------------------------------------------- paging

// The last set start of a list of n records: ((n - 1) \ 20) x 20, and 20
// when that is below 20 (a list of 20 or fewer pages to an empty set 2).
int LastSetStart(int n) noexcept;
// Item 21 / Right: s + 20, 0 past the last set; item 22 / Left: s - 20,
// the last set below 0.
int NextSetStart(int s, int n) noexcept;
int PreviousSetStart(int s, int n) noexcept;
// The paging step a set page's menu result asks for: +1 for item 21 or
// Right, -1 for item 22 or Left, 0 for anything else.
int SetPagingStep(const MenuResult& r) noexcept;
// The set start after that step (NextSetStart, PreviousSetStart; s for 0).
int SteppedSetStart(int s, int n, int step) noexcept;
// The file page: b + 10, 0 after 90; b - 10, 90 below 0.
int NextFileBase(int b) noexcept;
int PreviousFileBase(int b) noexcept;

// --------------------------------------------------------------- pages

// The twelve items of the file page: ">>>", "<<<", "N(b+1)  " .. "N(b+10)  ".
std::vector<std::string> FilePageItems(int b);

// The items of the set of twenty that starts at setStart, over n entries:
// for entry e = setStart + k (k = 1..20) a blank, name(e) and a blank, 17
// blanks past the end of the entries or when name(e) has none; with
// `paging`, the two paging items after them.
std::vector<std::string> SetItems(int setStart, int n, const std::function<std::optional<std::string>(int)>& name,
                                  bool paging);
// The menu of a screen of the right-hand column: its window from y, items
// pitch apart, white on the scheme's buttons (scheme 0 keeps the colours
// set).
Menu ColumnMenu(int number, std::string title, int scheme, int y, int pitch);

// What a chart page shows: its title ("N3 - SET 2", "RECENT CHARTS") and
// its items: 20 names (a blank, the display name, a blank; 17 blanks past
// the end of the list), and, except for the recent charts, the two paging
// items (16 line characters and a right triangle; a left triangle and 16
// line characters).
struct ChartPage {
  std::string title;
  std::vector<std::string> items;
  int count = 0;  // records in the list (at most 100, 20 for N91)
};
ChartPage BuildChartPage(const ChartList& list, const std::string& listName, int setStart);
bool IsRecentList(const std::string& listName);
// The chart page's menu (its window on the right-hand column, title and
// items), and the column's panel it stands on.
Menu ChartPageMenu(const ChartPage& page);
void DrawBrowserColumn(ScreenLayer& screen, MenuState& menus);

// The lines of the LIST DATA panel for a record in list-file form: items 1
// and 2, "YEAR " .. "AM/PM" with items 3..7 (the month as its slot of
// MonthNames), items 8..10 (15 line characters when empty or "-"),
// "LAT.  ", "LONG. ", "T.Z.  " with items 11..13. Each line is label and
// value; the label is empty for the unlabelled items.
struct ListDataLine {
  std::string label, value;
};
std::vector<ListDataLine> ListDataLines(const ChartRecord& listForm);

// ------------------------------------------------------------ browsing

enum class BrowseMode { kGetChart, kLoadFile, kRecent };
enum class BrowseResult {
  kLoaded,   // slot 1 holds the chosen chart; it heads N91.TXT
  kEscaped,  // nothing loaded
};

// The browser on the right-hand column of the screen as it stands.
// Get Chart opens the current list at the set of its current record;
// Load File first shows the file page (the list chosen there becomes the
// current list); Recent charts shows N91, which then becomes the current
// list. A missing list file is created empty. A record whose data cannot
// be computed is not loaded (a line on the screen says so).
BrowseResult RunChartBrowser(ScreenLayer& screen, RunState& state, BrowseMode mode);

// Loads record current + 1 (after the last: 1) or current - 1 (before 1:
// the last) of the current list into slot 1 without a screen; a record
// that cannot be computed is stepped over to the next one in the same
// direction. The message names what was skipped ("Skipped N1 record 3:
// item 3, the year, is "0""), or why nothing was loaded.
struct StepOutcome {
  bool loaded = false;
  std::string message;  // "" when the next record was loaded as it is
};
StepOutcome StepChart(RunState& state, int direction);

// Record r of the list into slot 1 (in-memory form) as the current record,
// added to the recent-charts list (when N91.TXT cannot be changed,
// state.message names the file). False when r is not a record of the
// list or its data cannot be computed; nothing is changed then.
bool LoadListRecord(RunState& state, const std::string& listName, int r);

}  // namespace hs
