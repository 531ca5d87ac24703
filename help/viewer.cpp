// The help viewer: a window of twenty text lines over the screen, the six
// buttons under it, the colour markup and the glyph references of the
// help texts.
#include <algorithm>
#include <cctype>
#include <optional>

#include "help.h"
#include "textio.h"

namespace hs {

namespace {

constexpr int kTextCol = 3;    // first text column of the window
constexpr int kLastCol = 78;   // last text column
constexpr int kTextWidth = kLastCol - kTextCol + 1;
constexpr int kGlyphSize = 16;  // the glyph set drawn in a text row
constexpr int kButtonWidth = 8;
constexpr int kButtonFace = 0;
constexpr std::array<std::string_view, 6> kButtons = {" DOWN  ", "  UP   ", " HOME  ", " END  ", " ESC  ", " < >  "};
constexpr int kFirstButtonCol = (kTextCols - kButtonWidth * 6) / 2 + 1;

enum class Step { kNone, kDown, kUp, kHome, kEnd, kLeave, kNeighbour, kGlyphs, kCommand };
// The buttons in order; the button of a step (for the last-action colour).
constexpr std::array<Step, 6> kButtonSteps = {Step::kDown, Step::kUp, Step::kHome, Step::kEnd, Step::kLeave,
                                              Step::kNeighbour};

struct Loaded {
  std::vector<std::string> lines;  // the passage's lines, trailing blanks off
  std::string error;               // what the window says instead
};

Loaded LoadPassage(const HelpPlace& place, const HelpPassage& passage) {
  Loaded out;
  const std::string name(passage.file);
  const std::optional<std::string> content = ReadWholeFile(InFolder(place.folder, name));
  if (!content) {
    out.error = "File not found: " + name;
    return out;
  }
  const std::vector<std::string> all = SplitLines(*content);
  const int first = std::max(1, passage.first);
  const int last = std::min(static_cast<int>(all.size()), passage.last - 1);
  for (int k = first; k <= last; ++k) out.lines.push_back(all[static_cast<size_t>(k - 1)]);
  while (!out.lines.empty() && Trim(out.lines.back()).empty()) out.lines.pop_back();
  if (out.lines.empty())
    out.error = name + " holds no text at lines " + std::to_string(first) + ".." + std::to_string(passage.last - 1);
  return out;
}

int DigitsAt(const std::string& s, size_t at) {
  if (at + 2 > s.size()) return -1;
  if (!std::isdigit(static_cast<unsigned char>(s[at])) || !std::isdigit(static_cast<unsigned char>(s[at + 1])))
    return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// The short name of a glyph reference for text mode ("" when the kind or
// number is not one the program has).
std::string GlyphName(const SharedTables& tables, char kind, int n) {
  switch (kind) {
    case 'Z':
    case 'z':
      if (n >= 1 && n <= 12) return kSignCodes.substr(static_cast<size_t>(2 * n - 2), 2);
      return "";
    case 'P':
    case 'p':
      if (n >= 1 && n <= kPointCount) return tables.PointNames[static_cast<size_t>(n)];
      return "";
    case 'A':
    case 'a':
      if (n >= 1 && n <= kAspectKinds) return tables.AspectMenuNames[static_cast<size_t>(n)];
      return "";
    default: return "";
  }
}

const GlyphMask* GlyphOf(const GlyphSet& set, char kind, int n) {
  const auto pick = [n](const auto& table) -> const GlyphMask* {
    if (n < 1 || n >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(n)];
  };
  switch (kind) {
    case 'Z':
    case 'z': return pick(set.signs);
    case 'P':
    case 'p': return pick(set.points);
    case 'A':
    case 'a': return pick(set.aspects);
    default: return nullptr;
  }
}

class Viewer {
 public:
  Viewer(HelpPlace& place, ViewerColours colours) : place_(place), screen_(place.screen), c_(colours.c) {}

  // Pages through one passage; gives the step that left it and, for a
  // command, the key; `direction` of a neighbour step.
  Step Run(const HelpPassage& passage, std::string& key, int& direction);

 private:
  int Top(int linesOnPage) const { return linesOnPage > 15 ? 2 : 4; }
  void DrawWindow(int top);
  void DrawLine(int row, const std::string& line);
  void DrawButtons(int top, int lit);
  void DrawPage();
  Step StepOfKey(const std::string& key, std::string& command, int& direction) const;
  Step StepOfClick();

  HelpPlace& place_;
  ScreenLayer& screen_;
  std::array<int, 7> c_;
  Loaded text_;
  size_t pos_ = 0;       // index of the page's first line
  int direction_ = +1;   // where Enter goes: +1 on, -1 back
  bool glyphs_ = false;
  int lastButton_ = 0;   // 0..5
  int top_ = 0;  // first text row of the window drawn last (0: none yet)
  // The screen under the band both window places cover, kept when the
  // window is first drawn: a window that moves gives back what it covered.
  PlanarImage under_;
  int underY_ = 0;
};

void Viewer::DrawWindow(int top) {
  const int x1 = 8 * (kTextCol - 1) - 8, x2 = 8 * kLastCol + 7;
  const int y1 = std::max(0, 16 * (top - 1) - 8), y2 = 16 * (top + kHelpPageLines) + 16 + 6;
  screen_.FillBox(x1, y1, x2, y2, c_[4]);
  for (int i = 0; i <= 1; ++i) {
    screen_.DrawLine(x1 + i, y1 + i, x2 - i, y1 + i, c_[1]);
    screen_.DrawLine(x1 + i, y1 + i, x1 + i, y2 - i, c_[1]);
    screen_.DrawLine(x1 + i + 1, y2 - i, x2 - i, y2 - i, c_[2]);
    screen_.DrawLine(x2 - i, y2 - i, x2 - i, y1 + i + 1, c_[2]);
  }
}

// One help line at text row `row`: the bar of a line that starts with
// character 252, colour changes (251 and two digits), glyph references
// (254); what lies past the last column is cut.
void Viewer::DrawLine(int row, const std::string& line) {
  const int y = 16 * (row - 1);
  const bool bar = !line.empty() && line[0] == kMarkBar;
  const int background = bar ? c_[4] : c_[3];
  screen_.DrawTextOnBackground(y, kTextCol, std::string(kTextWidth, ' '), c_[5], background);
  size_t i = 0;
  if (bar) {
    const size_t t = line.find(kMarkText);
    i = t == std::string::npos ? 1 : t + 1;
  }
  int colour = bar ? c_[6] : c_[5];
  int col = kTextCol;
  while (i < line.size() && col <= kLastCol) {
    const char ch = line[i];
    if (ch == kMarkColour) {
      const int code = DigitsAt(line, i + 1);
      if (code >= 0 && code <= 15) colour = code;
      i += 4;  // the mark, its two digits and the character after them
      continue;
    }
    if (ch == kMarkGlyph) {
      const char kind = i + 1 < line.size() ? line[i + 1] : ' ';
      const int number = DigitsAt(line, i + 2);
      const int at = DigitsAt(line, i + 4);
      const size_t textAt = line.find(kMarkText, i + 1);
      if (textAt == std::string::npos) break;  // a reference cut short
      const int glyphCol = (at >= kTextCol && at <= kLastCol - 1) ? at : col;
      const GlyphMask* glyph = glyphs_ ? GlyphOf(place_.glyphs.Set(kGlyphSize), kind, number) : nullptr;
      if (glyph && !glyph->Empty()) {
        DrawGlyphCentred(screen_, *glyph, 8 * (glyphCol - 1) + 8, y + 8, colour);
      } else {
        const std::string name = GlyphName(place_.tables, kind, number);
        if (!name.empty()) screen_.DrawTextOnBackground(y, glyphCol, name.substr(0, static_cast<size_t>(kLastCol - glyphCol + 1)), colour, background);
      }
      col = std::max(col, glyphCol + 4);
      i = textAt + 1;
      continue;
    }
    screen_.DrawTextOnBackground(y, col, std::string(1, ch), colour, background);
    ++col;
    ++i;
  }
}

void Viewer::DrawButtons(int top, int lit) {
  const int y = 16 * (top + kHelpPageLines);
  for (int b = 0; b < 6; ++b) {
    const int col = kFirstButtonCol + kButtonWidth * b;
    screen_.DrawTextOnBackground(y, col, PadRight(kButtons[static_cast<size_t>(b)], kButtonWidth - 1),
                                 b == lit ? 2 : 7, kButtonFace);
  }
}

void Viewer::DrawPage() {
  PointerHidden hidden(screen_);
  if (under_.empty()) {
    underY_ = std::max(0, 16 * (Top(kHelpPageLines) - 1) - 8);
    under_ = screen_.SaveRect(0, underY_, kScreenWidth - 1,
                              std::min(kScreenHeight - 1, 16 * (Top(1) + kHelpPageLines) + 22));
  }
  if (!text_.error.empty()) {
    top_ = Top(1);
    DrawWindow(top_);
    for (int r = 0; r < kHelpPageLines; ++r) DrawLine(top_ + r, "");
    DrawLine(top_, text_.error);
    DrawButtons(top_, 4);
    return;
  }
  const size_t count = std::min<size_t>(kHelpPageLines, text_.lines.size() - pos_);
  const int top = Top(static_cast<int>(count));
  if (top_ != 0 && top != top_) {
    // The window moves: what it covered comes back.
    screen_.RestoreRect(0, underY_, under_);
  }
  top_ = top;
  DrawWindow(top_);
  for (int r = 0; r < kHelpPageLines; ++r) {
    const size_t k = pos_ + static_cast<size_t>(r);
    DrawLine(top_ + r, k < text_.lines.size() && static_cast<size_t>(r) < count ? text_.lines[k] : "");
  }
  DrawButtons(top_, lastButton_);
}

Step Viewer::StepOfKey(const std::string& key, std::string& command, int& direction) const {
  const KeyInput in = MapKey(key);
  switch (in.action) {
    case Action::kDown:
    case Action::kPageDown: return Step::kDown;
    case Action::kChoose: direction = direction_; return direction_ > 0 ? Step::kDown : Step::kUp;
    case Action::kUp:
    case Action::kPageUp: return Step::kUp;
    case Action::kHome: return Step::kHome;
    case Action::kEnd: return Step::kEnd;
    case Action::kCancel:
    case Action::kSpace: return Step::kLeave;
    case Action::kF3: return Step::kGlyphs;
    case Action::kCharacter: break;
    default: return Step::kNone;
  }
  const char ch = in.ch;
  if (ch == 'B' || ch == 'C' || ch == 'D' || ch == 'F') return Step::kLeave;
  if (ch == '>' || ch == '.') {
    direction = +1;
    return Step::kNeighbour;
  }
  if (ch == '<' || ch == ',') {
    direction = -1;
    return Step::kNeighbour;
  }
  if (kViewerCommandKeys.find(ch) != std::string_view::npos) {
    command = std::string(1, ch);
    return Step::kCommand;
  }
  return Step::kNone;
}

// A fresh left click on one of the buttons.
Step Viewer::StepOfClick() {
  const MouseInfo m = screen_.MouseState();
  const int pressed = m.buttons & ~place_.menus.mouseButtons;
  place_.menus.mouseButtons = m.buttons;
  if (!(pressed & 1)) return Step::kNone;
  const int row = m.y / 16 + 1, col = m.x / 8 + 1;
  if (row != top_ + kHelpPageLines + 1) return Step::kNone;
  const int b = (col - kFirstButtonCol) / kButtonWidth;
  if (col < kFirstButtonCol || b > 5) return Step::kNone;
  return kButtonSteps[static_cast<size_t>(b)];
}

Step Viewer::Run(const HelpPassage& passage, std::string& key, int& direction) {
  text_ = LoadPassage(place_, passage);
  glyphs_ = passage.glyphs;
  pos_ = 0;
  direction_ = +1;
  lastButton_ = 0;
  DrawPage();
  DiscardKeys(screen_);
  screen_.MouseShow();
  const size_t lastStart =
      text_.lines.empty() ? 0 : (text_.lines.size() - 1) / kHelpPageLines * kHelpPageLines;
  for (;;) {
    std::string command;
    int dir = +1;
    const std::string typed = screen_.ReadKey();
    Step step = typed.empty() ? StepOfClick() : StepOfKey(typed, command, dir);
    if (step == Step::kNone) {
      if (typed.empty()) screen_.Idle();
      continue;
    }
    if (!text_.error.empty() && step != Step::kLeave && step != Step::kCommand) step = Step::kLeave;
    switch (step) {
      case Step::kDown:
        pos_ = std::min(pos_ + kHelpPageLines, lastStart);
        break;
      case Step::kUp: pos_ = pos_ >= kHelpPageLines ? pos_ - kHelpPageLines : 0; break;
      case Step::kHome:
        pos_ = 0;
        direction_ = +1;
        break;
      case Step::kEnd: pos_ = lastStart; break;
      case Step::kGlyphs: glyphs_ = true; break;
      case Step::kLeave:
      case Step::kNeighbour:
      case Step::kCommand:
        key = command;
        direction = dir;
        return step;
      case Step::kNone: break;
    }
    // The turn at either end: Enter pages back from the last page and on
    // from the first.
    if (pos_ >= lastStart) direction_ = -1;
    if (pos_ == 0) direction_ = +1;
    const auto it = std::find(kButtonSteps.begin(), kButtonSteps.end(), step);
    if (it != kButtonSteps.end()) lastButton_ = static_cast<int>(it - kButtonSteps.begin());
    DrawPage();
  }
}

// Every passage of the tables in one file, by first line.
std::vector<HelpPassage> PassagesOf(std::string_view file) {
  std::vector<HelpPassage> all;
  auto add = [&](const HelpPassage& p) {
    if (p.file == file) all.push_back(p);
  };
  for (const std::span<const HelpMenuItem> items : {HelpMenuItems(), ProceduresItems(), AstrologyItems()})
    for (const HelpMenuItem& item : items) add(item.passage);
  for (const ContextRow& row : ContextHelpTable()) add({row.file, row.first, row.first + kHelpPageLines});
  std::sort(all.begin(), all.end(), [](const HelpPassage& a, const HelpPassage& b) {
    return a.first != b.first ? a.first < b.first : a.last > b.last;
  });
  return all;
}

// The passage after (direction +1) or before (-1) `p` in its file: the
// one that starts where p ends (ends where p starts), else the nearest
// start after (before) p's; p itself when there is none.
HelpPassage Neighbour(const HelpPassage& p, int direction) {
  const std::vector<HelpPassage> all = PassagesOf(p.file);
  const HelpPassage* best = nullptr;
  for (const HelpPassage& q : all) {
    if (direction > 0 && q.first == p.last) return q;
    if (direction < 0 && q.last == p.first) return q;
  }
  for (const HelpPassage& q : all) {
    if (direction > 0 && q.first > p.first && (!best || q.first < best->first)) best = &q;
    if (direction < 0 && q.first < p.first && (!best || q.first > best->first)) best = &q;
  }
  if (!best) return p;
  HelpPassage out = *best;
  out.glyphs = p.glyphs;
  return out;
}

}  // namespace

HelpEnd ShowPassage(HelpPlace& place, const HelpPassage& passage) {
  const ViewerColours colours = ReadViewerColours(InFolder(place.folder, kViewerColourFile));
  Viewer viewer(place, colours);
  HelpPassage shown = passage;
  for (;;) {
    std::string key;
    int direction = +1;
    const Step step = viewer.Run(shown, key, direction);
    if (step == Step::kNeighbour) {
      shown = Neighbour(shown, direction);
      continue;
    }
    return HelpEnd{step == Step::kCommand ? key : ""};
  }
}

HelpEnd ShowContextHelp(HelpPlace& place, std::string_view topic, int item, bool passKeys) {
  const ScreenLayer::Snapshot behind = place.screen.TakeSnapshot();
  HelpEnd end = ShowPassage(place, ContextPassage(topic, item));
  {
    PointerHidden hidden(place.screen);
    place.screen.PutSnapshot(behind);
  }
  if (!passKeys) end.commandKey.clear();
  return end;
}

MenuHelp MenuHelpFor(std::function<HelpPlace()> place, std::vector<std::string> passingTopics) {
  return [place = std::move(place), passing = std::move(passingTopics)](const Menu& menu, int item) {
    HelpPlace p = place();
    const std::string topic = MenuTopic(menu);
    const bool pass = std::find(passing.begin(), passing.end(), topic) != passing.end();
    return ShowContextHelp(p, topic, item, pass).commandKey;
  };
}

}  // namespace hs
