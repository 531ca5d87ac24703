/*
 * Turns a key press, or an item picked on a command page, into changes of RunState and a KeyEffect
 * that tells the caller what to do next. HandleCommandKey is the centre: ChooseCommandItem maps
 * most page items to their hotkey and sends it there, so keys and buttons share one path. Commands
 * for the main loop leave their code in settings.QX and return kLeave; changes to the aspect list
 * return a redraw or scroll effect instead. The prefix "m" spans two calls through prefixPending.
 * The page functions build the button texts from the same settings that the keys change.
 */
#include "commands.h"

#include <algorithm>
#include <cmath>

#include "aspects.h"
#include "menus.h"
#include "textio.h"
#include "wheel.h"

namespace hs {

namespace {

// Steps value by `step` within lo..hi: below lo gives hi, above hi gives lo.
int Wrap(int value, int step, int lo, int hi) noexcept {
  // Passing a limit lands exactly on the other one, whatever the overshoot: with step 2 in 0..18,
  // both 17 and 18 go to 0.
  const int v = value + step;
  if (v < lo) return hi;
  if (v > hi) return lo;
  return v;
}

bool IsLetter(std::string_view key, char lower) {
  return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}
bool Is(std::string_view key, char c) { return key.size() == 1 && key[0] == c; }

// The code in QX is what tells one kLeave from another, so both are set together here.
KeyEffect Leave(RunState& state, const char* code) {
  state.settings.QX = code;
  return KeyEffect::kLeave;
}

bool TransitsShown(const Settings& s) { return s.TR > 0; }

// The orb-set number that belongs to the chart shown (NORB, TORB, CORB).
int& ChartKindSet(RunState& state) {
  // Transits take precedence over currentChartFlag. The result refers into settings, so it lives
  // as long as the state does.
  Settings& s = state.settings;
  if (TransitsShown(s)) return s.TORB;
  if (state.path.currentChartFlag == 1) return s.CORB;
  return s.NORB;
}

void StepOrbs(RunState& state, int direction) {
  Settings& s = state.settings;
  // Number and orbs are taken from the same returned set, so ORB_SEL keeps naming the set held in
  // orbs.
  const OrbSet set = StepOrbSet(DataPath(state, "PS-ORBS.DAT"), direction, s.ORBX, ChartKindSet(state));
  s.ORB_SEL = set.number;
  s.orbs = set.orbs;
}

void StepPoint(Settings& s, int direction) {
  // PLCX remembers the last real point. It is left alone when the mask selects none, so that
  // SetListMode can bring that point back.
  s.PLC = StepPointMask(s.PLC, direction, s.ASMC);
  const int p = SelectedPoint(s.PLC);
  if (p > 0) s.PLCX = p;
}

void StepAspectSelection(RunState& state, int direction) {
  // The step changes the selection alone; storing it afterwards keeps ASPMX, ASPMC and LAHD in
  // settings in line with it.
  StepSelection(state.aspectSelection, direction, state.tables);
  StoreSelection(state.settings, state.aspectSelection);
}

// Sets one of the four aspect-list modes.
void SetListMode(Settings& s, int mode) {
  // The flags spell out the mode: 1 sets ORB_SORT, 2 TYPEC, 3 PLAC, 4 both TYPEC and PLAC.
  // ListModeOf reads them back, so the two must change together.
  s.AD1 = mode;
  s.ORB_SORT = mode == 1 ? 1 : 0;
  s.TYPEC = (mode == 2 || mode == 4) ? 1 : 0;
  s.PLAC = (mode == 3 || mode == 4) ? 1 : 0;
  s.HCUSP = 0;
  // A list by point needs a point. When PLC selects none, the remembered PLCX is used if it lies
  // in 1..13, else point 1.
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
  // The last start still fills the page: 30 entries at 24 lines give 7, while 10 entries give 1.
  // The stored start is clamped first because the list may have become shorter since.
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
  // Page Down from entry 1 of 30 reaches 25 and is drawn back to 7.
  first = std::clamp(first, 1, lastStart);
  // The comparison is with the stored start, not the clamped one, so a start that no longer fits
  // is corrected and redrawn even if the key itself moved nothing.
  if (first == state.aspectListFirst) return KeyEffect::kIgnored;
  state.aspectListFirst = first;
  return KeyEffect::kScrollList;
}

KeyEffect ModeKey(RunState& state, int mode) {
  Settings& s = state.settings;
  // Mode 1 is left out: its key pressed again just sets the mode anew, and stepping there is left
  // to Right and Left.
  if (s.AD1 == mode && mode != 1) return StepInMode(state, +1);
  SetListMode(s, mode);
  return KeyEffect::kRedrawList;
}

// The wheel size W(1) in steps of 0.05 from 0.649 to 0.95, kept to three
// decimals so that the steps do not drift.
void StepWheelSize(Settings& s, int direction) {
  float w = s.W[1] + 0.05f * static_cast<float>(direction);
  w = static_cast<float>(std::round(static_cast<double>(w) * 1000.0) / 1000.0);
  // The limits sit half a thousandth outside the range so that float error cannot trip them. From
  // 0.949 a step up gives 0.999 and so 0.649; from 0.649 a step down gives 0.599 and so 0.949.
  if (w > 0.9505f) w = 0.649f;
  if (w < 0.6485f) w = 0.949f;
  s.W[1] = w;
  ComputeDerivedSettings(s);
}

void SwitchHouses(Settings& s) {
  // HOX keeps the house system while houses are off: HM 5 becomes HOX 5 and HM 0, and the next
  // switch restores 5.
  if (s.HM > 0) {
    s.HOX = s.HM;
    s.HM = 0;
    s.HS = 0;
  } else {
    RestoreHouses(s);
  }
}

KeyEffect PrefixKey(RunState& state, std::string_view key) {
  // Cleared before the key is looked at, so the prefix lasts for one key even when that key means
  // nothing.
  state.prefixPending = false;
  if (IsLetter(key, 'm')) return Leave(state, "MM");
  if (IsLetter(key, 'd')) return Leave(state, "MD");
  if (IsLetter(key, 'h')) return Leave(state, "MH");
  return KeyEffect::kIgnored;  // Space, Esc and anything else cancel
}

// The digit keys of the wheel settings: key, its shifted key on a US
// layout, and what they step.
struct DigitKey {
  char up, down;
};
constexpr DigitKey kDigitKeys[] = {{'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'},
                                   {'6', '^'}, {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'}};

// Digits 1 and 3 are on/off switches and ignore dir; 10 stands for the '0' key and falls to the
// default case.
KeyEffect WheelKey(RunState& state, int digit, int dir) {
  Settings& s = state.settings;
  switch (digit) {
    case 1:
      s.ASCR = s.ASCR == 1 ? 0 : 1;
      // RISE goes with ASCR, 3 when on and 4 when off; RestoreHouses sets the same pair. Switching
      // off also clears both angles, which returns the wheel to 0 Aries at the left.
      s.RISE = s.ASCR == 1 ? 3 : 4;
      if (s.ASCR == 0) {
        state.wheelAngle = 0.0f;
        state.secondAngle = 0.0f;
      }
      return Leave(state, "HMR");
    case 2: s.HNMF = Wrap(s.HNMF, dir, 0, 6); return Leave(state, "HMA");
    case 3: s.HNM = s.HNM == 1 ? 0 : 1; return Leave(state, "HMN");
    case 4: s.ADL = Wrap(s.ADL, 2 * dir, 0, 18); return Leave(state, "HMD");
    case 5: s.PDL = Wrap(s.PDL, 2 * dir, 0, 18); return Leave(state, "HMP");
    case 6: s.PPL = Wrap(s.PPL, 2 * dir, 0, 14); return Leave(state, "HMPP");
    case 7: s.APL = Wrap(s.APL, 2 * dir, 0, 14); return Leave(state, "HMAP");
    case 8: s.DG360 = Wrap(s.DG360, dir, 0, 10); return Leave(state, "DG");
    case 9: s.DG5 = Wrap(s.DG5, dir, 0, 15); return Leave(state, "DG");
    default: s.DG10 = Wrap(s.DG10, 2 * dir, 0, 20); return Leave(state, "DG");
  }
}

}  // namespace

void RestoreHouses(Settings& s) noexcept {
  // With no system remembered, 3 is used, so HM is nonzero afterwards and SwitchHouses can turn
  // the houses off again.
  if (s.HOX == 0) s.HOX = 3;
  s.HM = s.HOX;
  s.HS = 1;
  s.ASCR = 1;
  s.RISE = 3;
}

// ASPMX holds two ranges in one number: 1..kAspectGroups is a group (mode 1), and from 13 on a
// single kind (mode 2), so 15 means kind 3. Anything else falls back to group 1. StoreSelection
// does the reverse.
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
  // The old number must be saved before the next line overwrites it.
  s.ASPMXB = s.ASPMX;
  s.ASPMX = sel.selectionMode == 2 ? 12 + sel.selectionIndex : sel.selectionIndex;
  s.ASPMC = sel.AspectMask;
  s.LAHD = SelectionTitle(sel);
}

// PLAC is tested first because it separates modes 3 and 4 from the rest. The result is 1..4, never
// the orb or cusp views.
int ListModeOf(const Settings& s) noexcept {
  if (s.PLAC == 1) return s.TYPEC == 1 ? 4 : 3;
  if (s.ORB_SORT == 1) return 1;
  return 2;
}

// A key is one character, or a zero byte followed by a scan code. A pending prefix takes the key
// before any other meaning is tried, and the order of the tests below decides between keys that
// could match twice.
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
    if (full) return ScrollFullList(state, code);
    return KeyEffect::kIgnored;
  }
  if (key.size() != 1) return KeyEffect::kIgnored;
  const char c = key[0];

  // Aspect-list modes and views.
  if (IsLetter(key, 's')) return ModeKey(state, 1);
  // Lower case alone: 'T' is a different command further down, as 'c' is distinct from 'C'.
  if (Is(key, 't')) return ModeKey(state, 2);
  if (IsLetter(key, 'b')) return ModeKey(state, 3);
  if (IsLetter(key, 'p')) return ModeKey(state, 4);
  if (IsLetter(key, 'o')) {
    if (full) return KeyEffect::kIgnored;
    if (s.AD1 == 5) {
      StepOrbs(state, +1);
    } else {
      s.AD1 = 5;
      s.HCUSP = 0;
    }
    return KeyEffect::kRedrawList;
  }
  if (IsLetter(key, 'a')) return (full || transits) ? KeyEffect::kIgnored : KeyEffect::kAnalysis;
  if (IsLetter(key, 'u')) {
    if (full) return KeyEffect::kIgnored;
    s.AD1 = 7;
    s.HCUSP = 1;
    return KeyEffect::kRedrawList;
  }
  if (IsLetter(key, 'v')) {
    SetListMode(s, 2);
    s.FULL = 0;
    s.ASPV = 0;
    return KeyEffect::kRedrawList;
  }
  if (c == '=') {
    s.FULL = 1;
    s.ASPV = 1;
    // The full list has modes 1..4 only. The 'o' and 'u' views leave the three mode flags
    // untouched, so the mode before them can be recovered: PLAC 1 with TYPEC 0 gives 3.
    if (s.AD1 > 4) {
      s.AD1 = ListModeOf(s);
      s.HCUSP = 0;
    }
    return KeyEffect::kRedrawList;
  }
  if (c == '-') {
    s.FULL = 0;
    s.ASPV = 0;
    return KeyEffect::kRedrawList;
  }
  if (c == '[' || c == '<' || c == ',') return KeyEffect::kFirstItem;

  // Commands that send the main loop elsewhere.
  if (c == 'c') return Leave(state, transits ? "CT" : "CP");
  if (IsLetter(key, 'n')) return transits ? KeyEffect::kIgnored : Leave(state, "NT");
  if (IsLetter(key, 'd')) return transits ? KeyEffect::kIgnored : Leave(state, "DN");
  if (IsLetter(key, 'g')) return Leave(state, "G");
  if (IsLetter(key, 'l')) return Leave(state, "L");
  if (IsLetter(key, 'j')) return Leave(state, "RC");
  if (IsLetter(key, 'r')) return transits ? KeyEffect::kIgnored : Leave(state, "RP");
  if (IsLetter(key, 'q')) return Leave(state, "EX");
  if (IsLetter(key, 'x')) return Leave(state, "MM");
  if (c == 'T' || c == '/') return Leave(state, "CIR");
  if (IsLetter(key, 'z')) {
    s.SZOD = s.SZOD == 1 ? 0 : 1;
    return Leave(state, "ZS");
  }
  if (IsLetter(key, 'h')) {
    SwitchHouses(s);
    return Leave(state, "HO");
  }
  if (IsLetter(key, 'k')) return KeyEffect::kNotAvailable;
  if (IsLetter(key, 'm')) {
    state.prefixPending = true;
    return KeyEffect::kPrefix;
  }

  // Wheel settings.
  if (c == '`' || c == '~') {
    s.ASMC = s.ASMC == 1 ? 0 : 1;
    return Leave(state, "HMA");
  }
  for (int d = 0; d < 10; ++d) {
    const int digit = d + 1;  // '0' is the tenth key
    if (c == kDigitKeys[d].up) return WheelKey(state, digit, +1);
    if (c == kDigitKeys[d].down) return WheelKey(state, digit, digit == 1 || digit == 3 ? +1 : -1);
  }
  if (c == 'w' || c == 'W') {
    StepWheelSize(s, c == 'w' ? +1 : -1);
    return Leave(state, "HMR");
  }
  return KeyEffect::kIgnored;
}

// ------------------------------------------------------------ menu pages

CommandSpot HotkeySpot(std::string_view key) {
  // A blank marks an item without a hotkey, so it must not match one.
  if (key.size() != 1 || key[0] == ' ') return {};
  const char c = key[0];
  for (size_t n = 0; n < kHotkeys.size(); ++n) {
    const char h = kHotkeys[n];
    // Capitals count as their small letter except for 't' and 'c', which HandleCommandKey tells
    // apart by case. If several items share a key, the first in the table wins.
    const bool match = c == h || (h >= 'a' && h <= 'z' && h != 't' && h != 'c' && c == h - 'a' + 'A');
    if (!match) continue;
    // Six keys per page, with page 4 absent: index 8 is page 2 item 3, index 23 is page 5 item 6.
    const int group = static_cast<int>(n) / 6;  // 0..3 for pages 1, 2, 3, 5
    return {group == 3 ? 5 : group + 1, static_cast<int>(n) % 6 + 1};
  }
  return {};
}

char ItemHotkey(int page, int item) {
  if (item < 1 || item > 6 || page < 1 || page > kCommandPages || page == 4) return ' ';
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
    {"Orb Set #", "Aries Rise", "New Time", "", "Current", "Main Menu"},
    {"Save Chart", "Save as...", "Print Chart", "Chart & Data", "P/S Options", "Main Menu"},
    {"Transits", "", "", "Recent Files", "Report", "Main Menu"},
};

bool ItemMarked(const RunState& state, int page, int item) {
  const Settings& s = state.settings;
  // Page and item make one number, so 25 is page 2, item 5. In list mode 4 items 12, 13 and 14 are
  // all marked, since TYPEC and PLAC are both set.
  switch (page * 10 + item) {
    case 11: return s.ORB_SORT == 1;
    case 12: return s.TYPEC == 1;
    case 13: return s.PLAC == 1;
    case 14: return s.AD1 == 4;
    case 16: return s.AD1 == 6;
    case 22: return s.HM > 0;
    case 24: return s.ASMC == 1;
    case 25: return s.FULL == 1;
    case 32: return s.ASCR == 0;
    case 35: return state.path.currentChartFlag == 1;
    case 44: return s.WHLDAT == 1;
    case 51: return s.TR > 0;
    default: return false;
  }
}

}  // namespace

std::array<std::string, kCommandItems + 1> CommandPageTexts(const RunState& state, int page) {
  // Entry 0 stays empty, so the index is the item number; the last entry is the page turner.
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
  // A menu that is not a command page reads as page 1.
  const int page = state.menus.currentMenu - kFirstCommandMenu + 1;
  return (page >= 1 && page <= kCommandPages) ? page : 1;
}

void SetCommandPage(RunState& state, int page) noexcept {
  if (page < 1 || page > kCommandPages) page = 1;
  state.menus.currentMenu = kFirstCommandMenu + page - 1;
}

KeyEffect ChooseCommandItem(RunState& state, int page, int item) {
  if (item == kCommandItems) {
    // The remainder leads from the last page back to page 1.
    SetCommandPage(state, page % kCommandPages + 1);
    return KeyEffect::kNewPage;
  }
  if (page == 4) {
    if (item == 6) return Leave(state, "MM");
    return KeyEffect::kNotAvailable;  // pictures and printing
  }
  const char h = ItemHotkey(page, item);
  if (h == ' ') return KeyEffect::kIgnored;
  // Sent on to HandleCommandKey, 'm' would only start the prefix and wait for a second key.
  if (h == 'm') return Leave(state, "MM");
  // A prefix typed before the choice would otherwise swallow the item's hotkey as its second key.
  state.prefixPending = false;
  return HandleCommandKey(state, std::string(1, h));
}

}  // namespace hs
