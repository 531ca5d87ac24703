#include "commands.h"

#include <algorithm>
#include <cmath>

#include "aspects.h"
#include "menus.h"
#include "transits.h"
#include "textio.h"
#include "wheel.h"

namespace hs {

namespace {

// Steps value by `step` within lo..hi: below lo gives hi, above hi gives lo.
int Wrap(int value, int step, int lo, int hi) noexcept {
  const int v = value + step;
  if (v < lo) return hi;
  if (v > hi) return lo;
  return v;
}

}  // namespace

std::string OrbFileMissingLine() { return "File not found: " + std::string(kOrbFile) + " (no orbs, no aspects)"; }

namespace {

KeyEffect Leave(RunState& state, ChartMode mode) {
  SetMode(state.settings.QX, mode);
  return KeyEffect::kLeave;
}

// A key handler of the tables below: the run's state and the key typed.
using KeyHandler = KeyEffect (*)(RunState&, char);

template <ChartMode M>
KeyEffect LeaveFor(RunState& state, char) {
  return Leave(state, M);
}
// The analysis is of the natal chart: not while a solar return is shown
// in its place.
KeyEffect AnalysisKey(RunState& state, char) {
  return state.secondAlone ? KeyEffect::kIgnored : KeyEffect::kAnalysis;
}
KeyEffect HelpKey(RunState&, char) { return KeyEffect::kHelp; }

bool TransitsShown(const Settings& s) { return s.TR > 0; }

// The orb-set number that belongs to the chart shown (NORB, TORB, CORB).
int& ChartKindSet(RunState& state) {
  Settings& s = state.settings;
  if (TransitsShown(s)) return s.TORB;
  if (state.path.currentChartFlag == 1) return s.CORB;
  return s.NORB;
}

void StepOrbs(RunState& state, int direction) {
  Settings& s = state.settings;
  const std::string path = DataPath(state, kOrbFile);
  if (!FileExists(path)) {
    // Gone since the start: the set in use stays, and so do its numbers.
    state.message = OrbFileMissingLine();
    return;
  }
  const OrbSet set = StepOrbSet(path, direction, s.ORBX, ChartKindSet(state));
  s.ORB_SEL = set.number;
  s.orbs = set.orbs;
}

void StepPoint(Settings& s, int direction) {
  s.PLC = StepPointMask(s.PLC, direction, s.ASMC);
  const int p = SelectedPoint(s.PLC);
  if (p > 0) s.PLCX = p;
}

void StepAspectSelection(RunState& state, int direction) {
  StepSelection(state.aspectSelection, direction, state.tables);
  StoreSelection(state.settings, state.aspectSelection);
}

// Sets one of the four aspect-list modes.
void SetListMode(Settings& s, int mode) {
  s.AD1 = mode;
  s.ORB_SORT = mode == 1 ? 1 : 0;
  s.TYPEC = (mode == 2 || mode == 4) ? 1 : 0;
  s.PLAC = (mode == 3 || mode == 4) ? 1 : 0;
  s.HCUSP = 0;
  if (s.PLAC == 1 && SelectedPoint(s.PLC) == 0) s.PLC = PointMask(s.PLCX >= 1 && s.PLCX <= 13 ? s.PLCX : 1);
}

// Right / Left (and a mode key pressed again): what the mode is about.
KeyEffect StepInMode(RunState& state, int direction) {
  Settings& s = state.settings;
  switch (s.AD1) {
    case 1:
    case 2: StepAspectSelection(state, direction); return KeyEffect::kRedrawList;
    case 3:
    case 4: StepPoint(s, direction); return KeyEffect::kRedrawList;
    case 5: StepOrbs(state, direction); return KeyEffect::kRedrawList;
    default: return KeyEffect::kIgnored;
  }
}

// PgDn / PgUp show the next or the last 24 entries of the full list, Down
// and Up one entry more or less, Home and End its first and last part.
KeyEffect ScrollFullList(RunState& state, int code) {
  const int count = std::clamp(state.aspects.count, 0, kMaxAspects);
  const int lastStart = std::max(1, count - layout::kFullListLines + 1);
  int first = std::clamp(state.aspectListFirst, 1, lastStart);
  switch (code) {
    case scan::kPageDown: first += layout::kFullListLines; break;
    case scan::kPageUp: first -= layout::kFullListLines; break;
    case scan::kDown: ++first; break;
    case scan::kUp: --first; break;
    case scan::kHome: first = 1; break;
    case scan::kEnd: first = lastStart; break;
    default: return KeyEffect::kIgnored;
  }
  first = std::clamp(first, 1, lastStart);
  if (first == state.aspectListFirst) return KeyEffect::kIgnored;
  state.aspectListFirst = first;
  return KeyEffect::kScrollList;
}

KeyEffect ModeKey(RunState& state, int mode) {
  Settings& s = state.settings;
  if (s.AD1 == mode && mode != 1) return StepInMode(state, +1);
  SetListMode(s, mode);
  return KeyEffect::kRedrawList;
}

// The wheel size W(1) in steps of 0.05 from 0.649 to 0.95, kept to three
// decimals so that the steps do not drift.
void StepWheelSize(Settings& s, int direction) {
  float w = s.W[1] + 0.05f * static_cast<float>(direction);
  w = static_cast<float>(std::round(static_cast<double>(w) * 1000.0) / 1000.0);
  if (w > 0.9505f) w = 0.649f;
  if (w < 0.6485f) w = 0.949f;
  s.W[1] = w;
  ComputeDerivedSettings(s);
}

void SwitchHouses(Settings& s) {
  if (s.HM > 0) {
    s.HOX = s.HM;
    s.HM = 0;
    s.HS = 0;
  } else {
    RestoreHouses(s);
  }
}

// The digit keys of the wheel settings: the digit and its shifted key on a
// US layout ('0' is the tenth key). The shifted keys step down, but for the
// two switches (1 and 3).
constexpr std::string_view kDigitUp = "1234567890";
constexpr std::string_view kDigitDown = "!@#$%^&*()";

KeyEffect WheelKey(RunState& state, char c) {
  Settings& s = state.settings;
  const bool up = kDigitUp.find(c) != std::string_view::npos;
  const int digit = static_cast<int>(up ? kDigitUp.find(c) : kDigitDown.find(c)) + 1;
  const int dir = up || digit == 1 || digit == 3 ? +1 : -1;
  switch (digit) {
    case 1:
      s.ASCR = s.ASCR == 1 ? 0 : 1;
      s.RISE = s.ASCR == 1 ? 3 : 4;
      if (s.ASCR == 0) {
        state.wheelAngle = 0.0f;
        state.secondAngle = 0.0f;
      }
      return Leave(state, ChartMode::kRotation);
    case 2: s.HNMF = Wrap(s.HNMF, dir, 0, 6); return Leave(state, ChartMode::kWheelStyle);
    case 3: s.HNM = s.HNM == 1 ? 0 : 1; return Leave(state, ChartMode::kHouseNumbers);
    case 4: s.ADL = Wrap(s.ADL, 2 * dir, 0, 18); return Leave(state, ChartMode::kAspectInset);
    case 5: s.PDL = Wrap(s.PDL, 2 * dir, 0, 18); return Leave(state, ChartMode::kPointMarks);
    case 6: s.PPL = Wrap(s.PPL, 2 * dir, 0, 14); return Leave(state, ChartMode::kPointInset);
    case 7: s.APL = Wrap(s.APL, 2 * dir, 0, 14); return Leave(state, ChartMode::kAspectCircle);
    case 8: s.DG360 = Wrap(s.DG360, dir, 0, 10); return Leave(state, ChartMode::kTicks);
    case 9: s.DG5 = Wrap(s.DG5, dir, 0, 15); return Leave(state, ChartMode::kTicks);
    default: s.DG10 = Wrap(s.DG10, 2 * dir, 0, 20); return Leave(state, ChartMode::kTicks);
  }
}

// ------------------------------------------------------- the key tables

KeyEffect OrbSetKey(RunState& state, char) {
  Settings& s = state.settings;
  if (s.AD1 == 5) {
    StepOrbs(state, +1);
  } else {
    s.AD1 = 5;
    s.HCUSP = 0;
  }
  return KeyEffect::kRedrawList;
}

KeyEffect CuspListKey(RunState& state, char) {
  state.settings.AD1 = 7;
  state.settings.HCUSP = 1;
  return KeyEffect::kRedrawList;
}

KeyEffect TypeListKey(RunState& state, char) {
  Settings& s = state.settings;
  SetListMode(s, 2);
  s.FULL = 0;
  s.ASPV = 0;
  return KeyEffect::kRedrawList;
}

KeyEffect FullListOn(RunState& state, char) {
  Settings& s = state.settings;
  s.FULL = 1;
  s.ASPV = 1;
  if (s.AD1 > 4) {
    s.AD1 = ListModeOf(s);
    s.HCUSP = 0;
  }
  return KeyEffect::kRedrawList;
}

KeyEffect FullListOff(RunState& state, char) {
  state.settings.FULL = 0;
  state.settings.ASPV = 0;
  return KeyEffect::kRedrawList;
}

KeyEffect FirstItem(RunState&, char) { return KeyEffect::kFirstItem; }

// c: the transits for now while they are shown; otherwise the chart of
// the present moment with the current-time orb set CORB.
KeyEffect CurrentKey(RunState& state, char) {
  Settings& s = state.settings;
  if (TransitsShown(s)) return Leave(state, ChartMode::kCurrentTransit);
  s.CPM[1] = 1;
  s.CPM[2] = 0;
  s.CPM[3] = 0;
  s.ORBX = s.CORB;
  LoadSettingsOrbs(s, DataPath(state, "PS-ORBS.DAT"));
  return Leave(state, ChartMode::kCurrent);
}

KeyEffect TransitsKey(RunState& state, char) {
  SwitchTransits(state);
  return Leave(state, ChartMode::kTransits);
}

KeyEffect SouthernKey(RunState& state, char) {
  Settings& s = state.settings;
  s.SZOD = s.SZOD == 1 ? 0 : 1;
  return Leave(state, ChartMode::kSouthern);
}

KeyEffect HousesKey(RunState& state, char) {
  SwitchHouses(state.settings);
  return Leave(state, ChartMode::kHousesSwitched);
}

KeyEffect PrefixStart(RunState& state, char) {
  state.prefixPending = true;
  return KeyEffect::kPrefix;
}

KeyEffect NodeAnglesKey(RunState& state, char) {
  Settings& s = state.settings;
  s.ASMC = s.ASMC == 1 ? 0 : 1;
  return Leave(state, ChartMode::kWheelStyle);
}

KeyEffect WheelSizeKey(RunState& state, char c) {
  StepWheelSize(state.settings, c == 'w' ? +1 : -1);
  return Leave(state, ChartMode::kRotation);
}

template <int Mode>
KeyEffect ListModeKey(RunState& state, char) {
  return ModeKey(state, Mode);
}

// When a key counts: always, or not with the full list on, or not while
// transits are shown (it is ignored then).
enum KeyWhen : unsigned { kAlways = 0, kNotInFull = 1, kNotInTransits = 2 };

struct CommandKey {
  std::string_view keys;  // the characters that give the command
  KeyHandler handler;
  unsigned when = kAlways;
};

// The chart screen's command keys.
constexpr CommandKey kCommandKeys[] = {
    {"sS", ListModeKey<1>},                                       // orb sort
    {"t", ListModeKey<2>},                                        // by type (T is transits)
    {"bB", ListModeKey<3>},                                       // by planet
    {"pP", ListModeKey<4>},                                       // type within planet
    {"oO", OrbSetKey, kNotInFull},                                // orb-set view
    {"aA", AnalysisKey, kNotInFull | kNotInTransits},             // analysis view
    {"uU", CuspListKey, kNotInFull},                              // house cusps
    {"vV", TypeListKey},                                          // back to the type list
    {"=", FullListOn},                                            // full list
    {"-", FullListOff},                                           // short list
    {"[<,", FirstItem},                                           // first menu item
    {"c", CurrentKey},                                            // current time (CP / CT)
    {"nN", LeaveFor<ChartMode::kNewTime>, kNotInTransits},        // new time
    {"dD", LeaveFor<ChartMode::kNewChart>, kNotInTransits},       // new chart (CHARTIN)
    {"gG", LeaveFor<ChartMode::kGetChart>},                       // Get Chart
    {"lL", LeaveFor<ChartMode::kLoadFile>},                       // Load File
    {"jJ", LeaveFor<ChartMode::kRecentCharts>},                   // recent charts
    {"rR", LeaveFor<ChartMode::kReport>, kNotInTransits},         // report
    {"qQ", LeaveFor<ChartMode::kQuit>},                           // quit
    {"xX", LeaveFor<ChartMode::kMainMenu>},                       // main menu
    {"T/", TransitsKey},                                          // transits on / off
    {"zZ", SouthernKey},                                          // southern mode
    {"hH", HousesKey},                                            // houses off / on
    {"kK", HelpKey},                                              // chart-screen help
    {"mM", PrefixStart},                                          // m m, m d, m h
    {"`~", NodeAnglesKey},                                        // NN, AS, MC in aspects
    {"1234567890!@#$%^&*()", WheelKey},                           // wheel settings
    {"wW", WheelSizeKey},                                         // wheel size
    {"yY", LeaveFor<ChartMode::kSynastry>},                       // synastry on / off
    {"eE", LeaveFor<ChartMode::kProgressed>},                     // progressions on / off
    {"iI", LeaveFor<ChartMode::kSolarReturn>},                    // solar return on / off
};

// The second key after "m"; Space, Esc and any other key cancel.
constexpr CommandKey kPrefixKeys[] = {
    {"mM", LeaveFor<ChartMode::kMainMenu>},
    {"dD", LeaveFor<ChartMode::kNewChartByPrefix>},
    {"hH", LeaveFor<ChartMode::kHouseMenu>},
};

template <size_t N>
const CommandKey* FindKey(const CommandKey (&table)[N], char c) {
  for (const CommandKey& k : table)
    if (k.keys.find(c) != std::string_view::npos) return &k;
  return nullptr;
}

KeyEffect PrefixKey(RunState& state, std::string_view key) {
  state.prefixPending = false;
  const CommandKey* k = key.size() == 1 ? FindKey(kPrefixKeys, key[0]) : nullptr;
  return k ? k->handler(state, key[0]) : KeyEffect::kIgnored;
}

}  // namespace

void RestoreHouses(Settings& s) noexcept {
  if (s.HOX == 0) s.HOX = 3;
  s.HM = s.HOX;
  s.HS = 1;
  s.ASCR = 1;
  s.RISE = 3;
}

AspectSelection SelectionFromSettings(const Settings& s, const SharedTables& tables) {
  AspectSelection sel;
  if (s.ASPMX >= 13 && s.ASPMX <= 12 + kAspectKinds) {
    sel.selectionMode = 2;
    sel.selectionIndex = s.ASPMX - 12;
  } else {
    sel.selectionMode = 1;
    sel.selectionIndex = (s.ASPMX >= 1 && s.ASPMX <= kAspectGroups) ? s.ASPMX : 1;
  }
  BuildAspectMask(sel, tables);
  return sel;
}

void StoreSelection(Settings& s, const AspectSelection& sel) {
  s.ASPMXB = s.ASPMX;
  s.ASPMX = sel.selectionMode == 2 ? 12 + sel.selectionIndex : sel.selectionIndex;
  s.ASPMC = sel.AspectMask;
  s.LAHD = SelectionTitle(sel);
}

int ListModeOf(const Settings& s) noexcept {
  if (s.PLAC == 1) return s.TYPEC == 1 ? 4 : 3;
  if (s.ORB_SORT == 1) return 1;
  return 2;
}

KeyEffect HandleCommandKey(RunState& state, std::string_view key) {
  if (key.empty()) return KeyEffect::kIgnored;
  if (state.prefixPending) return PrefixKey(state, key);
  Settings& s = state.settings;
  const bool full = s.FULL == 1;
  const bool transits = TransitsShown(s);

  if (key.size() == 2 && key[0] == '\0') {
    const int code = static_cast<unsigned char>(key[1]);
    if (code == scan::kRight) return StepInMode(state, +1);
    if (code == scan::kLeft) return StepInMode(state, -1);
    // F2 / F3: the previous / next chart of the current list.
    if (code == scan::kF1 + 1) return Leave(state, ChartMode::kPreviousChart);
    if (code == scan::kF1 + 2) return Leave(state, ChartMode::kNextChart);
    if (full) return ScrollFullList(state, code);
    return KeyEffect::kIgnored;
  }
  if (key.size() != 1) return KeyEffect::kIgnored;
  const CommandKey* k = FindKey(kCommandKeys, key[0]);
  if (!k) return KeyEffect::kIgnored;
  if (((k->when & kNotInFull) && full) || ((k->when & kNotInTransits) && transits)) return KeyEffect::kIgnored;
  return k->handler(state, key[0]);
}

// ------------------------------------------------------------ menu pages

namespace {

// Items whose key is not among the installation's hotkeys (kHotkeys keeps
// those at their places): the second charts beside transits.
struct ExtraKeyItem {
  int page, item;
  char key;
};
constexpr ExtraKeyItem kExtraItemKeys[] = {{3, 4, 'i'}, {5, 2, 'y'}, {5, 3, 'e'}};

char ExtraItemKey(int page, int item) {
  for (const auto& e : kExtraItemKeys)
    if (e.page == page && e.item == item) return e.key;
  return ' ';
}

}  // namespace

CommandSpot HotkeySpot(std::string_view key) {
  if (key.size() != 1 || key[0] == ' ') return {};
  const char c = key[0];
  for (size_t n = 0; n < kHotkeys.size(); ++n) {
    const char h = kHotkeys[n];
    const bool match = c == h || (h >= 'a' && h <= 'z' && h != 't' && h != 'c' && c == h - 'a' + 'A');
    if (!match) continue;
    const int group = static_cast<int>(n) / 6;  // 0..3 for pages 1, 2, 3, 5
    return {group == 3 ? 5 : group + 1, static_cast<int>(n) % 6 + 1};
  }
  for (const auto& e : kExtraItemKeys)
    if (c == e.key || c == e.key - 'a' + 'A') return {e.page, e.item};
  return {};
}

char ItemHotkey(int page, int item) {
  if (item < 1 || item > 6 || page < 1 || page > kCommandPages || page == 4) return ' ';
  if (const char extra = ExtraItemKey(page, item); extra != ' ') return extra;
  const int group = page == 5 ? 3 : page - 1;
  return kHotkeys[static_cast<size_t>(group * 6 + item - 1)];
}

namespace {

// The longest text with its mark, "Aspect NN-MC" and a blank and the mark,
// fills 14 columns; a blank, then the hotkey in the last of the 16 columns
// a command button shows.
constexpr size_t kItemTextWidth = 15;

constexpr std::string_view kPageTexts[kCommandPages + 1][7] = {
    {},
    {"Orb Sort", "Aspect Type", "By Planet", "Type/Planet", "Main Menu", "Analysis"},
    {"House Cusps", "Houses On", "Aspect Size", "Aspect NN-MC", "Full List", "Main Menu"},
    {"Orb Set #", "Aries Rise", "New Time", "Solar Return", "Current", "Main Menu"},
    {"Save Chart", "Save as...", "Print Chart", "Chart & Data", "P/S Options", "Main Menu"},
    {"Transits", "Synastry", "Progressed", "Recent Files", "Report", "Main Menu"},
};

// The items that carry the mark when their setting is on.
struct ItemMark {
  int page, item;
  bool (*on)(const RunState&);
};
constexpr ItemMark kItemMarks[] = {
    {1, 1, [](const RunState& st) { return st.settings.ORB_SORT == 1; }},         // Orb Sort
    {1, 2, [](const RunState& st) { return st.settings.TYPEC == 1; }},            // Aspect Type
    {1, 3, [](const RunState& st) { return st.settings.PLAC == 1; }},             // By Planet
    {1, 4, [](const RunState& st) { return st.settings.AD1 == 4; }},              // Type/Planet
    {1, 6, [](const RunState& st) { return st.settings.AD1 == 6; }},              // Analysis
    {2, 2, [](const RunState& st) { return st.settings.HM > 0; }},                // Houses On
    {2, 4, [](const RunState& st) { return st.settings.ASMC == 1; }},             // Aspect NN-MC
    {4, 4, [](const RunState& st) { return st.settings.WHLDAT == 1; }},           // Chart & Data
    {2, 5, [](const RunState& st) { return st.settings.FULL == 1; }},             // Full List
    {3, 2, [](const RunState& st) { return st.settings.ASCR == 0; }},             // Aries Rise
    {3, 5, [](const RunState& st) { return st.path.currentChartFlag == 1; }},     // Current
    {5, 1, [](const RunState& st) { return st.settings.TR > 0; }},                // Transits
    {5, 2, [](const RunState& st) { return st.settings.TR == 0 && st.settings.W2 == 1; }},  // Synastry
    {5, 3, [](const RunState& st) { return st.settings.TR == 0 && st.settings.W2 == 2; }},  // Progressed
    {3, 4, [](const RunState& st) { return st.settings.TR == 0 && st.settings.W2 >= 3; }},  // Solar Return
};



bool ItemMarked(const RunState& state, int page, int item) {
  for (const ItemMark& m : kItemMarks)
    if (m.page == page && m.item == item) return m.on(state);
  return false;
}

// Chart & Data: pictures of the whole screen with its data, or of the wheel.
KeyEffect FlipWheelAndData(RunState& state, char) {
  state.settings.WHLDAT = state.settings.WHLDAT == 1 ? 0 : 1;
  return KeyEffect::kNewPage;
}

// Items of the menu alone (no hotkey): pictures and printing on page 4.
struct MenuOnlyItem {
  int page, item;
  KeyHandler handler;
};
constexpr MenuOnlyItem kMenuOnlyItems[] = {
    {4, 1, LeaveFor<ChartMode::kSavePicture>},     // Save Chart
    {4, 2, LeaveFor<ChartMode::kSavePictureAs>},   // Save as...
    {4, 3, LeaveFor<ChartMode::kPrintChart>},      // Print Chart
    {4, 4, FlipWheelAndData},                      // Chart & Data
    {4, 5, LeaveFor<ChartMode::kPrnSaveOptions>},  // P/S Options
    {4, 6, LeaveFor<ChartMode::kMainMenu>},      // Main Menu
};

}  // namespace

std::array<std::string, kCommandItems + 1> CommandPageTexts(const RunState& state, int page) {
  std::array<std::string, kCommandItems + 1> texts{};
  if (page < 1 || page > kCommandPages) return texts;
  for (int item = 1; item <= 6; ++item) {
    std::string text(kPageTexts[page][item - 1]);
    if (page == 3 && item == 1) text += std::to_string(state.settings.ORBX);
    if (!text.empty()) text = MarkItem(text, ItemMarked(state, page, item));
    texts[static_cast<size_t>(item)] = PadRight(text, kItemTextWidth) + ItemHotkey(page, item);
  }
  texts[kCommandItems] = PadRight("<<< " + std::to_string(page) + " >>>", kItemTextWidth + 1);
  return texts;
}

int CurrentCommandPage(const RunState& state) noexcept {
  const int page = state.menus.currentMenu - kFirstCommandMenu + 1;
  return (page >= 1 && page <= kCommandPages) ? page : 1;
}

void SetCommandPage(RunState& state, int page) noexcept {
  if (page < 1 || page > kCommandPages) page = 1;
  state.menus.currentMenu = kFirstCommandMenu + page - 1;
}

KeyEffect ChooseCommandItem(RunState& state, int page, int item) {
  if (item == kCommandItems) {
    SetCommandPage(state, page % kCommandPages + 1);
    return KeyEffect::kNewPage;
  }
  for (const MenuOnlyItem& m : kMenuOnlyItems)
    if (m.page == page && m.item == item) return m.handler(state, ' ');
  const char h = ItemHotkey(page, item);
  if (h == ' ') return KeyEffect::kIgnored;
  if (h == 'm') return Leave(state, ChartMode::kMainMenu);
  state.prefixPending = false;
  return HandleCommandKey(state, std::string(1, h));
}

}  // namespace hs
