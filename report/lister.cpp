// The built-in lister: the text report a page of 28 lines at a time.
#include <array>
#include <cctype>

#include "menus.h"
#include "report_screen.h"
#include "textio.h"

namespace hs {

namespace {

constexpr int kPageLines = 28;

// Grey levels of the background and the text by REPC.
constexpr std::array<std::array<int, 2>, 5> kListerGreys = {{{0, 40}, {0, 37}, {45, 5}, {50, 5}, {55, 10}}};

// The aspect names a lister line can show, by AspectKind (13 has none).
constexpr std::array<std::string_view, 15> kListerAspects = {
    "",           "CONJUNCTION   ", "SEMI-SEXTILE  ", "SEMI-QUINTILE ", "SEMI-SQUARE   ",
    "SEPTILE       ", "SEXTILE       ", "QUINTILE      ", "SQUARE        ", "BI-SEPTILE    ",
    "TRINE         ", "SESQUIQUADRATE", "BI-QUINTILE   ", "",              "OPPOSITION    "};

bool HeadingLine(std::string_view trimmed) {
  const std::string_view five = trimmed.substr(0, std::min<size_t>(5, trimmed.size()));
  for (std::string_view w : {"Name:", "CHART", "PLANE", "POSIT", "HOUSE"})
    if (five == w) return true;
  return false;
}

// The kind of an aspect line's 14 name characters: the fixed names above,
// or the AspectNames entry the report prints (compared in capitals); 0
// when the text names no aspect.
int KindOfName(std::string_view name14, const SharedTables& t) {
  const std::string upper = ToUpper(name14);
  for (int k = 1; k <= kAspectKinds; ++k) {
    if (!kListerAspects[static_cast<size_t>(k)].empty() && upper == kListerAspects[static_cast<size_t>(k)]) return k;
    if (!t.AspectNames[static_cast<size_t>(k)].empty() &&
        upper == PadRight(ToUpper(t.AspectNames[static_cast<size_t>(k)]), 14))
      return k;
  }
  return 0;
}

int AspectColour(const Settings& s, int kind) {
  if (kind < 1 || static_cast<size_t>(kind) > s.ASCOLR.size()) return 1;
  const int c = static_cast<unsigned char>(s.ASCOLR[static_cast<size_t>(kind - 1)]) - 64;
  return c >= 0 && c <= 15 ? c : 1;
}

}  // namespace

void SetListerColours(ScreenLayer& screen, int REPC) {
  const auto& g = kListerGreys[static_cast<size_t>(std::clamp(REPC, 0, 4))];
  screen.SetPalette(0, g[0], g[0], g[0]);
  screen.SetPalette(1, g[1], g[1], g[1]);
}

int ListerLineColour(std::string_view line, bool firstPage, const Settings& s, const SharedTables& t) {
  if (s.REPC > 0) return 1;
  const std::string trimmed = TrimLeft(line);
  if (HeadingLine(trimmed)) return 14;
  if (firstPage) return 1;
  // An aspect line: its number, then the name 13 (number below 10) or 14
  // characters on.
  if (!trimmed.empty() && std::isdigit(static_cast<unsigned char>(trimmed[0]))) {
    const bool oneDigit = trimmed.size() < 2 || !std::isdigit(static_cast<unsigned char>(trimmed[1]));
    const size_t from = oneDigit ? 12 : 13;
    const std::string name = trimmed.size() > from ? PadRight(trimmed.substr(from, 14), 14) : std::string(14, ' ');
    const int kind = KindOfName(name, t);
    return kind > 0 ? AspectColour(s, kind) : 1;
  }
  return 3;
}

void RunLister(ScreenLayer& screen, RunState& state, const std::string& path,
               const std::function<void()>& rewrite) {
  Settings& s = state.settings;
  for (;;) {
    // 1. The table: every line after the empty first line and the title.
    {
      PointerHidden hidden(screen);
      screen.ClearScreen();
    }
    const std::vector<std::string> lines = SplitLines(ReadWholeFile(path).value_or(""));
    const std::vector<std::string> table(lines.size() > 2 ? lines.begin() + 2 : lines.end(), lines.end());
    const int n = static_cast<int>(table.size());
    if (n == 0) return;
    int top = 0;
    bool again = false;
    while (!again) {
      {
        PointerHidden hidden(screen);
        for (int row = 1; row <= kPageLines; ++row) {
          const int i = top + row - 1;
          if (i >= n) break;
          const std::string& line = table[static_cast<size_t>(i)];
          screen.SetTextColour(ListerLineColour(line, top == 0, s, state.tables));
          screen.PutText(row, 1, line.substr(0, kTextCols));
        }
      }
      screen.MouseMoveTo(kScreenWidth, kScreenHeight);
      const std::string key = WaitKeyOrClick(screen, state.menus);
      const int buttons = state.menus.mouseButtons;
      {
        PointerHidden hidden(screen);
        screen.ClearScreen();
      }
      const KeyInput in = MapKey(key);
      if (in.action == Action::kF1 && state.menus.help) {
        // The lister's help over the page; the page is drawn again.
        Menu lister;
        lister.helpTopic = "LISTER";
        state.menus.help(lister, 0);
        continue;
      }
      const bool right = key.empty() && (buttons & 2) != 0;
      if (right && top == 0) return;
      if (right || in.action == Action::kUp || in.action == Action::kPageUp) {
        top = std::max(0, top - kPageLines);
      } else if (in.action == Action::kCancel || in.action == Action::kSpace ||
                 (in.action == Action::kCharacter && std::string_view("xXqQ").find(in.ch) != std::string_view::npos)) {
        return;
      } else if (in.action == Action::kCharacter && (in.ch == 'c' || in.ch == 'C')) {
        s.REPC = in.ch == 'c' ? (s.REPC >= 4 ? 0 : s.REPC + 1) : (s.REPC <= 0 ? 4 : s.REPC - 1);
        SetListerColours(screen, s.REPC);
        if (rewrite) rewrite();
        again = true;
      } else {
        top = std::min(top + kPageLines, std::max(0, n - kPageLines));
      }
    }
  }
}

}  // namespace hs
