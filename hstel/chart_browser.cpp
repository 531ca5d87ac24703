/*
 * Lets the user pick a chart from the numbered list files and loads it into slot 1, or steps to a
 * neighbouring record without menus. RunChartBrowser settles the list, through the file page if
 * asked, then runs the chart page, where the LIST DATA panel has a record confirmed before
 * LoadListRecord takes it. Sets are known by a zero-based start and records by one-based numbers,
 * so a record is the set start plus the menu choice. RunState carries the list position, file page
 * base and menu positions from call to call. RunChartBrowser and StepChart normalise the list name
 * first, because the recent list is recognised by exact spelling.
 */
#include "chart_browser.h"

#include <algorithm>

#include "chart_screen.h"
#include "menus.h"
#include "path_state.h"
#include "tables.h"
#include "textio.h"

namespace hs {

// ------------------------------------------------------------- paging

int LastSetStart(int n) noexcept {
  // The result is never below kSetSize, so a list that fits in one set, or is empty, still pages
  // to a second set of blank items. With n = 2 * kSetSize the last start is kSetSize; one record
  // more makes it 2 * kSetSize.
  const int last = ((n - 1) / kSetSize) * kSetSize;
  return last < kSetSize ? kSetSize : last;
}

// Wraps to the first set once the step passes LastSetStart. For n = kSetSize the starts alternate
// between 0 and kSetSize.
int NextSetStart(int s, int n) noexcept {
  const int next = s + kSetSize;
  return next > LastSetStart(n) ? 0 : next;
}

int PreviousSetStart(int s, int n) noexcept {
  const int previous = s - kSetSize;
  return previous < 0 ? LastSetStart(n) : previous;
}

// Choices kSetSize + 1 and kSetSize + 2 are the two paging items SetItems appends after the names,
// so their order there and the numbers here must change together. The Right and Left outcomes do
// the same; 0 means the result is no paging at all.
int SetPagingStep(const MenuResult& r) noexcept {
  if ((r.outcome == MenuOutcome::kChosen && r.choice == kSetSize + 1) || r.outcome == MenuOutcome::kRight) return +1;
  if ((r.outcome == MenuOutcome::kChosen && r.choice == kSetSize + 2) || r.outcome == MenuOutcome::kLeft) return -1;
  return 0;
}

int SteppedSetStart(int s, int n, int step) noexcept {
  if (step > 0) return NextSetStart(s, n);
  if (step < 0) return PreviousSetStart(s, n);
  return s;
}

// The base stays within 0 to 90 and wraps at both ends; the page shows the lists from base + 1 on.
int NextFileBase(int b) noexcept { return b >= 90 ? 0 : b + kFilePageLists; }
int PreviousFileBase(int b) noexcept { return b <= 0 ? 90 : b - kFilePageLists; }

// --------------------------------------------------------------- pages

namespace {

constexpr char kLineChar = static_cast<char>(196);
constexpr char kRightTriangle = static_cast<char>(16);
constexpr char kLeftTriangle = static_cast<char>(17);
// Equal to the 16 line characters and one triangle of the paging items, so blank items are as wide
// as those.
constexpr int kNameItemWidth = 17;

const std::string& NextSetItem() {
  static const std::string item = std::string(16, kLineChar) + kRightTriangle;
  return item;
}
const std::string& PreviousSetItem() {
  static const std::string item = kLeftTriangle + std::string(16, kLineChar);
  return item;
}

}  // namespace

// The two paging entries come first, so the lists start at choice 3: with b = 20, choice 5 is N23.
// RunFilePage undoes this offset by subtracting 2.
std::vector<std::string> FilePageItems(int b) {
  std::vector<std::string> items = {">>>", "<<<"};
  for (int k = 1; k <= kFilePageLists; ++k) items.push_back("N" + std::to_string(b + k) + "  ");
  return items;
}

bool IsRecentList(const std::string& listName) { return listName == "N" + std::to_string(kRecentListNumber); }

// Gives exactly kSetSize name items whatever the list holds, which keeps the paging items at fixed
// choice numbers. Entry numbers are one-based and `name` is asked only for those within 1..n.
std::vector<std::string> SetItems(int setStart, int n, const std::function<std::optional<std::string>(int)>& name,
                                  bool paging) {
  std::vector<std::string> items;
  for (int k = 1; k <= kSetSize; ++k) {
    const int e = setStart + k;
    const std::optional<std::string> text = e >= 1 && e <= n ? name(e) : std::nullopt;
    // An entry past the end and one whose name cannot be read look the same here: a blank item.
    items.push_back(text ? " " + *text + " " : std::string(kNameItemWidth, ' '));
  }
  if (paging) {
    items.push_back(NextSetItem());
    items.push_back(PreviousSetItem());
  }
  return items;
}

ChartPage BuildChartPage(const ChartList& list, const std::string& listName, int setStart) {
  ChartPage page;
  const bool recent = IsRecentList(listName);
  page.count = list.Count();
  // The recent list is cut to its maximum before the items are built, so records beyond it are
  // neither shown nor selectable.
  if (recent) page.count = std::min(page.count, kRecentListMax);
  // Start 0 is SET 1 and start kSetSize is SET 2. The recent list is a single page, so it gets no
  // set number and, below, no paging items.
  page.title = recent ? "RECENT CHARTS" : listName + " - SET " + std::to_string(setStart / kSetSize + 1);
  page.items = SetItems(setStart, page.count, [&list](int r) -> std::optional<std::string> {
    const std::optional<ChartRecord> names = list.ReadNames(r);
    if (!names) return std::nullopt;
    return DisplayName(*names);
  }, !recent);
  return page;
}

// Takes the record in list-file form, not the memory form that goes into slot 1. A line with an
// empty label is drawn by RunListData across the full width of the panel.
std::vector<ListDataLine> ListDataLines(const ChartRecord& c) {
  std::vector<ListDataLine> lines;
  lines.push_back({"", c[1]});
  lines.push_back({"", c[2]});
  const int month = static_cast<int>(ParseLeadingNumber(c[4]));
  // A month outside 1 to 12 is shown as the text the file holds, so MonthName is called only with
  // a valid number.
  const std::string monthText = month >= 1 && month <= 12 ? MonthName(month) : c[4];
  const std::pair<const char*, std::string> dated[] = {
      {"YEAR ", c[3]}, {"MONTH", monthText}, {"DAY  ", c[5]}, {"TIME ", c[6]}, {"AM/PM", c[7]}};
  for (const auto& [label, value] : dated) lines.push_back({label, value});
  for (int k = 8; k <= 10; ++k) {
    // A blank field or a lone "-" counts as not filled in and is drawn as a rule.
    const bool none = Trim(c[k]).empty() || Trim(c[k]) == "-";
    lines.push_back({"", none ? std::string(15, kLineChar) : c[k]});
  }
  lines.push_back({"LAT.  ", c[11]});
  lines.push_back({"LONG. ", c[12]});
  lines.push_back({"T.Z.  ", c[13]});
  return lines;
}

// ------------------------------------------------------------ loading

namespace {

ChartList ListOf(const RunState& state, const std::string& listName) {
  return ChartList::Numbered(state.dataDir, ListNumber(listName));
}

}  // namespace

// Nothing in the state changes until the line has been read and the record found usable, so on
// false the chart and list position shown before still stand.
bool LoadListRecord(RunState& state, const std::string& listName, int r) {
  const ChartList list = ListOf(state, listName);
  const auto line = list.ReadLine(r);
  if (!line) return false;
  const ChartRecord chart = ToMemoryForm(SplitRecordLine(WithoutControls(*line)));
  // The check gets a copy, so slot 1 receives the record just as converted, whatever the check
  // does to its argument.
  ChartRecord checked = chart;
  if (!ChartRecordUsable(checked)) return false;
  state.charts[1] = chart;
  state.chartSlot = 1;
  state.chartValid = true;
  state.listPosition.listName = listName;
  state.listPosition.recordNumber = r;
  state.path.currentChartFlag = 0;
  // N91.TXT is written through TMP.TXT; a failed write leaves it as it was
  // and the chart screen says so.
  if (const RecentChange recent = AddToRecent(state.dataDir, *line); recent.result == RecentResult::kFailed)
    state.message = AsUserKnowsIt(state, recent.message) + "; N91.TXT unchanged";
  // A failed write to the recent list still counts as loaded; only state.message tells of it.
  return true;
}

namespace {

// Why record r of the list cannot be shown ("" when it can): the line
// of ChartRecordProblem without its opening words.
std::string RecordProblem(const ChartList& list, int r) {
  const auto line = list.ReadLine(r);
  if (!line) return "it cannot be read";
  std::string problem = ChartRecordProblem(ToMemoryForm(SplitRecordLine(WithoutControls(*line))));
  const std::string_view opening = "Chart not shown: ";
  // rfind from position 0 is a test for the beginning only; a problem worded differently is passed
  // on whole.
  if (problem.rfind(opening, 0) == 0) problem.erase(0, opening.size());
  return problem;
}

}  // namespace

StepOutcome StepChart(RunState& state, int direction) {
  const std::string listName = NormalListName(state.listPosition.listName);
  ChartList list = ListOf(state, listName);
  int n = list.Count();
  if (IsRecentList(listName)) n = std::min(n, kRecentListMax);
  StepOutcome out;
  if (n == 0) {
    out.message = "No chart to step to in " + listName;
    return out;
  }
  // Records that cannot be computed are stepped over, and named.
  std::vector<int> skipped;
  std::string firstProblem;
  // Cleared so that a message found after the loop can only come from LoadListRecord's recent-list
  // write.
  state.message.clear();
  int r = static_cast<int>(state.listPosition.recordNumber);
  // At most n tries, so a list with no usable record ends the loop. With n = 4 and record 3,
  // stepping forward tries 4, 1, 2 and finally 3 itself.
  for (int tries = 0; tries < n && !out.loaded; ++tries) {
    r += direction >= 0 ? 1 : -1;
    if (r > n) r = 1;
    if (r < 1) r = n;
    const std::string problem = RecordProblem(list, r);
    if (problem.empty() && LoadListRecord(state, listName, r)) {
      out.loaded = true;
    } else {
      // An empty problem here means the record passed the check but LoadListRecord still refused
      // it, so a general reason stands in. Only the first reason is kept, as it is quoted only
      // when a single record was skipped.
      if (skipped.empty()) firstProblem = problem.empty() ? "it cannot be read" : problem;
      skipped.push_back(r);
    }
  }
  if (skipped.empty()) {
    out.message = state.message;
  } else if (!out.loaded) {
    out.message = "No chart to step to in " + listName + ": none can be computed";
  } else if (skipped.size() == 1) {
    out.message = "Skipped " + listName + " record " + std::to_string(skipped[0]) + ": " + firstProblem;
  } else {
    std::string numbers;
    // Names six numbers at most to keep the line short; skipping records 1 to 7 gives
    // "1,2,3,4,5,6...".
    for (size_t i = 0; i < skipped.size() && i < 6; ++i) numbers += (i ? "," : "") + std::to_string(skipped[i]);
    if (skipped.size() > 6) numbers += "...";
    out.message = "Skipped " + listName + " records " + numbers + ": they cannot be computed";
  }
  // The line of a failed N91.TXT write goes with it.
  if (out.loaded && !skipped.empty() && !state.message.empty()) out.message += "; " + state.message;
  return out;
}

// ------------------------------------------------------------ screens

namespace {

// RunFilePage divides this by 8 for the panel column, so it should stay a multiple of 8. The LIST
// DATA panel uses its own numbers (482, 488, text column 62) and does not follow a change made
// here.
constexpr int kColumnX = 480;
constexpr int kFilePageScheme = 2;
constexpr int kListDataScheme = 3;
constexpr int kChartPageScheme = 2;
constexpr const char* kUnreadableLine = "This chart's data cannot be read";

}  // namespace

Menu ColumnMenu(int number, std::string title, int scheme, int y, int pitch) {
  Menu menu;
  menu.number = number;
  menu.title = std::move(title);
  menu.scheme = scheme;
  menu.x = kColumnX + 8;
  menu.width = 144;
  menu.y = y;
  menu.pitch = pitch;
  // Leaves two pixels between buttons: a pitch of 25 gives a height of 23.
  menu.buttonHeight = pitch - 2;
  menu.titleFill = 4;
  menu.textColour = 15;
  menu.highlightColour = 0;
  return menu;
}

Menu ChartPageMenu(const ChartPage& page) {
  Menu menu = ColumnMenu(kChartPageMenu, page.title, kChartPageScheme, 50, 19);
  // Titles such as "N5 - SET 2" vary with list and set, so those pages share one help topic. The
  // comparison depends on the exact title BuildChartPage gives the recent list.
  menu.helpTopic = page.title == "RECENT CHARTS" ? "RECENT CHARTS" : "CHARTS";
  for (const std::string& item : page.items) menu.items.push_back({item, "", ""});
  return menu;
}

// Presets the panel layout held in the menu state, so it is called before each RunMenu of the file
// and chart pages, and any change to that layout has to come after it.
void DrawBrowserColumn(ScreenLayer& screen, MenuState& menus) {
  PointerHidden hidden(screen);
  PanelLayout& p = menus.panel;
  PresetPanel(p, kColumnX, 0, kScreenWidth - 1 - kColumnX, kScreenHeight - 1, 3, 11, 4, 1);
  DrawPanel(screen, p);
}

namespace {

// Matches one-character keys only; a key with a longer name never matches.
bool IsKeyOf(const MenuResult& r, std::string_view keys) {
  return r.outcome == MenuOutcome::kKey && r.key.key.size() == 1 && keys.find(r.key.key[0]) != std::string_view::npos;
}

// The file page; the list chosen, or "" on Escape.
std::string RunFilePage(ScreenLayer& screen, RunState& state) {
  // A reference into the state, so the page reached by paging is there again next time, even after
  // Escape.
  int& b = state.filePageBase;
  // Rounds down to the start of a page, then limits it to the range that NextFileBase and
  // PreviousFileBase wrap within.
  b = std::clamp(b / kFilePageLists * kFilePageLists, 0, 90);
  MenuState& m = state.menus;
  const MenuSpot& spot = state.listPosition.filePage;
  SetMenuPosition(m, kFilePageMenu, static_cast<int>(spot.selection), static_cast<int>(spot.x),
                  static_cast<int>(spot.y));
  std::string chosen;
  for (;;) {
    Menu menu = ColumnMenu(kFilePageMenu, "LOAD FILE", kFilePageScheme, 90, 25);
    for (const std::string& item : FilePageItems(b)) menu.items.push_back({item, "", ""});
    menu.detailBoxOn = true;
    m.detailFile = DataPath(state, "NF-DTL.DAT");
    // The detail base follows the page, which is why the menu and these fields are set again on
    // each pass.
    m.detailBase = b;
    m.detailBackground = 3;
    SetMenuScheme(screen, kFilePageScheme);
    DrawBrowserColumn(screen, state.menus);
    m.panel.panelCol = kColumnX / 8;
    const MenuResult r = RunMenu(screen, m, menu);
    if (r.outcome == MenuOutcome::kCancelled || IsKeyOf(r, "qQ")) break;
    if ((r.outcome == MenuOutcome::kChosen && r.choice == 1) || r.outcome == MenuOutcome::kRight) {
      b = NextFileBase(b);
    } else if ((r.outcome == MenuOutcome::kChosen && r.choice == 2) || r.outcome == MenuOutcome::kLeft) {
      b = PreviousFileBase(b);
    } else if (r.outcome == MenuOutcome::kChosen) {
      chosen = "N" + std::to_string(b + r.choice - 2);
      break;
    }
  }
  // Reached on Escape as well as on a choice, so the menu position is kept either way.
  const MenuPosition& p = m.positions[kFilePageMenu];
  state.listPosition.filePage = MenuSpot{p.selection, p.x, p.y};
  return chosen;
}

// kErase means the panel was wiped from the screen, not that a record was deleted; RunChartPage
// handles it like kBack and draws the column again.
enum class PanelChoice { kContinue, kBack, kLeave, kErase };

// The LIST DATA panel of a record in list-file form.
PanelChoice RunListData(ScreenLayer& screen, RunState& state, const ChartRecord& listForm) {
  {
    // The inner block ends the hiding of the pointer before RunMenu needs it.
    PointerHidden hidden(screen);
    SetMenuScheme(screen, kListDataScheme);
    screen.FillBox(482, 40, 632, 440, 5);
    // Centres the nine letters in the 18 columns from 62: 62 + 9 / 2 = 66.
    screen.DrawText(48, 62 + (18 - 9) / 2, "LIST DATA", 15);
    int y = 64;
    for (const ListDataLine& line : ListDataLines(listForm)) {
      // Values are cut to the panel: 18 characters from column 62 without a label, 12 from column
      // 69 beside one.
      if (line.label.empty()) {
        screen.DrawText(y, 62, line.value.substr(0, 18), 15);
      } else {
        screen.DrawText(y, 62, line.label, 14);
        screen.DrawText(y, 69, line.value.substr(0, 12), 15);
      }
      y += 16;
    }
  }
  Menu menu = ColumnMenu(kListDataMenu, "", kListDataScheme, 320, 25);
  menu.helpTopic = "LIST DATA";
  menu.items = {{"CONTINUE", "", ""}, {"BACK", "", ""}};
  // The panel always opens at CONTINUE.
  SetMenuPosition(state.menus, kListDataMenu, 1, kScreenWidth - 1, 0);
  // Results not handled below, such as Left or Right, simply run the menu again.
  for (;;) {
    const MenuResult r = RunMenu(screen, state.menus, menu);
    if (r.outcome == MenuOutcome::kChosen) return r.choice == 1 ? PanelChoice::kContinue : PanelChoice::kBack;
    if (r.outcome == MenuOutcome::kCancelled || r.outcome == MenuOutcome::kSpace) return PanelChoice::kBack;
    if (IsKeyOf(r, "qQ")) return PanelChoice::kLeave;
    if (IsKeyOf(r, "xX")) {
      PointerHidden hidden(screen);
      screen.FillBox(488, 40, 632, 472, 5);
      return PanelChoice::kErase;
    }
  }
}

// The chart page of a list until a chart is loaded or the user leaves.
BrowseResult RunChartPage(ScreenLayer& screen, RunState& state, const std::string& listName, int s) {
  const ChartList list = ListOf(state, listName);
  list.EnsureExists();
  const bool recent = IsRecentList(listName);
  MenuState& m = state.menus;
  for (;;) {
    const ChartPage page = BuildChartPage(list, listName, s);
    const Menu menu = ChartPageMenu(page);
    SetMenuScheme(screen, kChartPageScheme);
    DrawBrowserColumn(screen, state.menus);
    const MenuResult r = RunMenu(screen, m, menu);
    // For the recent list the step is forced to 0, so Left and Right fall through to the test for
    // a choice and the page is just shown again.
    if (const int step = recent ? 0 : SetPagingStep(r)) {
      s = SteppedSetStart(s, page.count, step);
      continue;
    }
    if (r.outcome == MenuOutcome::kCancelled || IsKeyOf(r, "qQxX")) return BrowseResult::kEscaped;
    if (r.outcome != MenuOutcome::kChosen) continue;
    const int record = s + r.choice;
    if (record > page.count) continue;  // a blank item: nothing to load
    const auto line = list.ReadLine(record);
    if (!line) continue;
    // The panel shows the list form of the line read here, while LoadListRecord reads the record
    // again and converts it itself.
    switch (RunListData(screen, state, SplitRecordLine(WithoutControls(*line)))) {
      case PanelChoice::kContinue:
        if (LoadListRecord(state, listName, record)) return BrowseResult::kLoaded;
        // The chart was refused, so the user stays in the list and can pick another.
        ShowMessageLine(screen, kUnreadableLine);
        break;
      // Q in the panel leaves the whole browser, whereas BACK returns to the chart page.
      case PanelChoice::kLeave: return BrowseResult::kEscaped;
      case PanelChoice::kBack:
      case PanelChoice::kErase: break;
    }
  }
}

}  // namespace

BrowseResult RunChartBrowser(ScreenLayer& screen, RunState& state, BrowseMode mode) {
  ListPosition& pos = state.listPosition;
  pos.listName = NormalListName(pos.listName);
  // The name is kept before the file page can replace pos.listName, as the comparisons below
  // decide whether the same list was opened again.
  const std::string before = pos.listName;
  std::string listName = pos.listName;
  if (mode == BrowseMode::kLoadFile) {
    listName = RunFilePage(screen, state);
    if (listName.empty()) {
      SetMenuScheme(screen, 20);
      return BrowseResult::kEscaped;
    }
    pos.listName = listName;
  } else if (mode == BrowseMode::kRecent) {
    // Unlike a list picked on the file page, the recent list does not become pos.listName here;
    // that happens only when LoadListRecord loads a record from it.
    listName = "N" + std::to_string(kRecentListNumber);
  }
  // The same list opens at the set and item of its current record; another
  // list at its first set.
  int s = 0;
  int item = 1;
  if (listName == before && pos.recordNumber >= 1) {
    s = static_cast<int>((pos.recordNumber - 1) / kSetSize * kSetSize);
    // Record kSetSize + 3 gives start kSetSize and item 3.
    item = static_cast<int>(pos.recordNumber) - s;
  }
  const ChartList list = ListOf(state, listName);
  // The list may have become shorter than the remembered position; a set that would start past its
  // end gives way to the first.
  if (s + 1 > list.Count()) {
    s = 0;
    item = 1;
  }
  const MenuSpot& spot = pos.chartPage;
  // The selected item comes from the current record, so only x and y of the saved spot are used.
  SetMenuPosition(state.menus, kChartPageMenu, listName == before ? item : 1, static_cast<int>(spot.x),
                  static_cast<int>(spot.y));
  const BrowseResult result = RunChartPage(screen, state, listName, s);
  const MenuPosition& p = state.menus.positions[kChartPageMenu];
  pos.chartPage = MenuSpot{p.selection, p.x, p.y};
  SetMenuScheme(screen, 20);
  return result;
}

}  // namespace hs
