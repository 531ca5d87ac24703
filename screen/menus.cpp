/*
 * Draws and runs the menus, button bars, one-line fields and detail box on a ScreenLayer.
 * Keystrokes pass through MapKey to become actions; an action that ends a run becomes a
 * MenuOutcome, which is returned in the result and mirrored in the flags of MenuState. That state
 * is shared by the runs: it holds the panel layout, the remembered menu positions and the mouse
 * buttons last seen, and the flags are reset as each run starts. The loops poll keys and mouse and
 * call Idle when nothing has happened.
 */
#include "menus.h"

#include <algorithm>
#include <fstream>

#include "textio.h"

namespace hs {

// ------------------------------------------------------------------ input

std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// Turns one string from ReadKey into an action. An empty string means no key and leaves the
// default action, which the polling loops answer with Idle.
KeyInput MapKey(const std::string& key) {
  KeyInput in;
  in.key = key;
  if (key.empty()) return in;
  // Extended keys are a zero byte followed by a scan code, the form ExtendedKey builds. They leave
  // ch unset, so they can never match a hotkey.
  if (key[0] == '\0') {
    if (key.size() < 2) return in;
    // Taken as unsigned, so that scan codes above 127 do not turn negative.
    const int code = static_cast<unsigned char>(key[1]);
    switch (code) {
      case scan::kUp: in.action = Action::kUp; break;
      case scan::kDown: in.action = Action::kDown; break;
      case scan::kLeft: in.action = Action::kLeft; break;
      case scan::kRight: in.action = Action::kRight; break;
      case scan::kHome: in.action = Action::kHome; break;
      case scan::kEnd: in.action = Action::kEnd; break;
      case scan::kPageUp: in.action = Action::kPageUp; break;
      case scan::kPageDown: in.action = Action::kPageDown; break;
      case scan::kDelete: in.action = Action::kDelete; break;
      default:
        // The function keys are mapped by distance, so both the scan codes and the Action values
        // from F1 to F10 must stay consecutive: two above scan::kF1 gives Action::kF3.
        if (code >= scan::kF1 && code <= scan::kF10)
          in.action = static_cast<Action>(static_cast<int>(Action::kF1) + code - scan::kF1);
        else
          in.action = Action::kOtherExtended;
    }
    return in;
  }
  in.ch = key[0];
  switch (key[0]) {
    case '\r':
    case '\n': in.action = Action::kChoose; break;
    case 27: in.action = Action::kCancel; break;
    case ' ': in.action = Action::kSpace; break;
    case 8:
    case 127: in.action = Action::kBackspace; break;
    default: in.action = Action::kCharacter;
  }
  return in;
}

uint32_t TicksBetween(uint32_t from, uint32_t to) noexcept {
  // The day's counter runs 0 .. kTicksInADay - 1; a smaller reading after a
  // larger one means midnight passed. The sum is kept in 32 bits, so the
  // wrap of the low 16 bits never matters.
  if (to >= from) return to - from;
  // Example: from 5 ticks before the day's end to reading 3 gives 5 + 3 = 8. A start at or beyond
  // kTicksInADay would make the subtraction wrap, so it adds nothing.
  return to + (kTicksInADay > from ? kTicksInADay - from : 0);
}

void PauseTicks(ScreenLayer& screen, int ticks) {
  // This also makes the cast below sound: a negative count turned unsigned would wait almost
  // without end.
  if (ticks <= 0) return;
  const uint32_t start = screen.Ticks();
  while (TicksBetween(start, screen.Ticks()) < static_cast<uint32_t>(ticks)) screen.Idle();
}

void DiscardKeys(ScreenLayer& screen) {
  // Bounded, so that a backend that always reports a key cannot hold us.
  for (int i = 0; i < 256 && !screen.ReadKey().empty(); ++i) {
  }
}

// ------------------------------------------------------- colour schemes

PaletteKept::PaletteKept(ScreenLayer& screen) : screen_(screen) {
  for (int a = 0; a < 16; ++a) entries_[static_cast<size_t>(a)] = screen.PaletteEntry(a);
}

// Puts back the 16 entries read by the constructor, so the object has to be created before the
// colours are changed. Entries that already match are not written again.
void PaletteKept::Restore() {
  for (int a = 0; a < 16; ++a) {
    const auto& e = entries_[static_cast<size_t>(a)];
    if (screen_.PaletteEntry(a) != e) screen_.SetPalette(a, e[0], e[1], e[2]);
  }
}

void ApplyStartupPalette(ScreenLayer& screen) {
  for (const auto& p : kStartPalette) screen.SetPaletteValue(p.attribute, p.value);
}

namespace {
// Schemes 1..8: attribute 11, 3, 4 levels.
constexpr int kSchemes[9][3][3] = {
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
}  // namespace

// Scheme 20 brings back the start-up palette and 1 to 8 pick a row of kSchemes. Any other number,
// 0 included, leaves the colours as they are.
void SetMenuScheme(ScreenLayer& screen, int scheme) {
  if (scheme == 20) {
    ApplyStartupPalette(screen);
    return;
  }
  if (scheme < 1 || scheme > 8) return;
  // The order must match the three rows of each scheme in kSchemes. DrawSideMenuPanel uses the
  // same three attributes for its light edge, fill and dark edge, so a change of scheme recolours
  // panels already on the screen.
  constexpr int kAttrs[3] = {11, 3, 4};
  for (int i = 0; i < 3; ++i)
    screen.SetPalette(kAttrs[i], kSchemes[scheme][i][0], kSchemes[scheme][i][1], kSchemes[scheme][i][2]);
}

// Stores where the menu with number n will open next; MenuRun::Open reads it. The slots run from 0
// to kMenuSlots inclusive, and a number outside them is ignored.
void SetMenuPosition(MenuState& state, int n, int selection, int x, int y) {
  if (n < 0 || n > kMenuSlots) return;
  state.positions[static_cast<size_t>(n)] = MenuPosition{selection, x, y};
}

// --------------------------------------------------------------- drawing

namespace {

// Draws nested frames, each one pixel further in. Both ends of the range count: 0 to 0 draws one
// frame and 1 to 0 draws none. The dark lines begin one pixel late, so the bottom left and top
// right corners stay light.
void BevelLines(ScreenLayer& screen, int x, int y, int w, int h, int from, int to, int light, int dark) {
  for (int i = from; i <= to; ++i) {
    screen.DrawLine(x + i, y + i, x + w - i, y + i, light);
    screen.DrawLine(x + i, y + i, x + i, y + h - i, light);
    screen.DrawLine(x + i + 1, y + h - i, x + w - i, y + h - i, dark);
    screen.DrawLine(x + w - i, y + h - i, x + w - i, y + i + 1, dark);
  }
}

}  // namespace

// Shape 6 makes DrawPanel take this rectangle and these colours unchanged. The label, the cell
// position and noFill are not touched and keep what the layout held before.
void PresetPanel(PanelLayout& p, int x, int y, int w, int h, int fill, int light, int dark, int bevelWidth) {
  p.panelShape = 6;
  p.panelX = x;
  p.panelY = y;
  p.panelW = w;
  p.panelH = h;
  p.fillColour = fill;
  p.lightColour = light;
  p.darkColour = dark;
  p.bevelWidth = bevelWidth;
  p.outlineOn = false;
}

void DrawSideMenuPanel(ScreenLayer& screen, PanelLayout& p, int x, int top, int bottom) {
  p.panelShape = 6;
  p.panelX = x;
  p.panelY = top;
  // The panel's far edge is drawn at panelX + panelW, so this width puts it on the last pixel
  // column of the screen.
  p.panelW = kScreenWidth - 1 - x;
  p.panelH = bottom - top;
  p.fillColour = 3;
  p.lightColour = 11;
  p.darkColour = 4;
  p.bevelWidth = 1;
  p.outlineOn = false;
  p.noFill = false;
  DrawPanel(screen, p);
}

// The geometry and colours worked out here are written back into the layout, and later code can
// read them: the short form of EditField takes its row from panelY.
void DrawPanel(ScreenLayer& screen, PanelLayout& p) {
  PointerHidden hidden(screen);
  const int shape = p.panelShape;
  const int labelCol = p.panelCol + 2;
  if (shape == 4) {  // no panel: the label alone
    if (!p.panelLabel.empty())
      screen.DrawText(16 * p.panelRow + 8, labelCol, p.panelLabel, p.printPreview ? 1 : p.labelColour);
    return;
  }
  // The rectangle: shapes 1, 2, 3 and 5 from the cells, 7 and 8 keep x and
  // y (8 takes its width from the cells), 6 keeps everything.
  if (shape == 1 || shape == 2 || shape == 3 || shape == 5) {
    // Cells are 8 pixels wide and 16 high. Shape 3 at row 2, column 5 with 20 columns gives x 40,
    // y 40, width 160 and, further down, height 24.
    p.panelX = 8 * p.panelCol;
    p.panelW = 8 * p.panelCols;
    p.panelY = 16 * p.panelRow + (shape == 3 || shape == 5 ? 8 : 0);
  }
  if (shape == 8) p.panelW = 8 * p.panelCols;
  if (shape == 1) p.panelH = 16 * p.panelRows;
  if (shape == 5) p.panelH = 16 * p.panelRows + 16;
  if (shape == 2 || shape == 3 || shape == 7 || shape == 8) p.panelH = 24;
  if (shape == 1) {
    p.lightColour = 7;
    p.darkColour = 1;
    p.fillColour = 8;
  } else if (shape != 6) {
    p.lightColour = 1;
    p.darkColour = 7;
  }
  if (shape != 6) p.outlineOn = false;
  const bool labelled = shape == 2 || shape == 3 || shape == 7 || shape == 8;
  const int labelY = p.panelY + 5;
  const int x = p.panelX, y = p.panelY, w = p.panelW, h = p.panelH;
  if (!p.noFill) screen.FillBox(x, y, x + w, y + h, p.fillColour);
  // noFill holds for one drawing only; the next panel drawn from this layout is filled again.
  p.noFill = false;
  int light = p.lightColour, dark = p.darkColour, bevel = p.bevelWidth;
  // In a preview both edges take colour 1. A bevel of 0 still leaves one frame, since BevelLines
  // includes its last step.
  if (p.printPreview) {
    light = dark = 1;
    bevel = 0;
  }
  BevelLines(screen, x, y, w, h, 0, bevel, light, dark);
  if (p.outlineOn) screen.DrawBox(x, y, x + w, y + h, p.outlineColour);
  if (labelled && !p.panelLabel.empty())
    screen.DrawText(labelY, labelCol, p.panelLabel, p.printPreview ? 1 : p.labelColour);
}

// An unlisted style gets the colours of style 0. The text colours are defaults for menus and bars
// that give no colour of their own: text for a plain item, secondText for the lit one.
ButtonStyleColours StyleColours(int style) {
  switch (style) {
    case 0: return {8, 1, 10, 7};
    case 1: return {1, 1, 9, 4};
    case 2: return {7, 3, 10, 6};
    case 3: return {1, 1, 9, 4};
    case 4: return {8, 10, 10, 7};
    case 5: return {10, 10, 2, 4};
    case 6: return {4, 0, 4, 4};
    case 9: return {7, 3, 10, 6};
    default: return {8, 1, 10, 7};
  }
}

// A value of 0 is the plain button and 1 the highlighted one, which is all that menus and button
// bars pass. Values 2 and 3 have looks of their own only in style 6.
void DrawStyledButton(ScreenLayer& screen, int x, int y, int w, int h, int bevelWidth, int style, int value,
                      int screenNumber) {
  PointerHidden hidden(screen);
  const ButtonStyleColours c = StyleColours(style);
  if (style == 6) {
    // Style 6 sits two pixels higher and reaches one pixel deeper.
    int face = 4, outline = 4, light = c.light, dark = c.dark;
    // Above screen 20 the three non-zero values share one look; on the other screens each has its
    // own face and outline.
    if (value >= 1 && value <= 3 && screenNumber > 20) {
      face = 0;
      outline = 13;
    } else if (value == 1) {
      face = light = dark = 0;
      outline = 13;
    } else if (value == 2) {
      face = 9;
      outline = 11;
    } else if (value == 3) {
      face = 0;
      outline = 11;
    }
    const int top = y - 2, height = h + 3;
    screen.FillBox(x, top, x + w, top + height, face);
    screen.DrawBox(x, top, x + w, top + height, outline);
    // The bevel starts at step 1 because step 0 is the outline just drawn. A bevelWidth of 0
    // therefore leaves the button flat.
    BevelLines(screen, x, top, w, height, 1, bevelWidth, light, dark);
    return;
  }
  // The plain face in the scheme's dark tone, the highlighted one in its
  // light tone, so that the highlight reads in every scheme.
  const int face = value == 0 ? 4 : 11;
  screen.FillBox(x, y, x + w, y + h, face);
  screen.DrawBox(x, y, x + w, y + h, 1);
  BevelLines(screen, x, y, w, h, 1, bevelWidth, c.light, c.dark);
}

// The left padding is half the spare width less one column, then the line is padded on the right.
// With width 17 and 5 characters that is 12 / 2 - 1 = 5 blanks. Text too long for the width gets
// no left padding.
std::string CentredText(std::string_view text, int width) {
  if (width <= 0) return "";
  const int len = static_cast<int>(text.size());
  const int p = std::max(0L, RoundHalfEven((width - len) / 2.0 - 1.0));
  return PadRight(std::string(static_cast<size_t>(p), ' ') + std::string(text), static_cast<size_t>(width));
}

void CentreLabel(PanelLayout& panel, int width) { panel.panelLabel = CentredText(panel.panelLabel, width); }

// ------------------------------------------------------------------ menus

std::string MarkItem(std::string_view text, bool on) {
  std::string s(text);
  if (on) {
    s += ' ';
    s += kMarkChar;
  }
  return s;
}

int ItemTop(const Menu& menu, int k) { return menu.y + (k - 1) * menu.pitch; }

// The inverse of ItemTop, with items counted from 1 and 0 for no item. The gap under a button
// belongs to the item above it: with y 100 and pitch 20, row 139 is item 2. Rows above the menu
// must be refused first, because the division rounds towards zero and would make them item 1.
int ItemAt(const Menu& menu, int y) {
  const int n = static_cast<int>(menu.items.size());
  if (menu.pitch <= 0 || y < menu.y) return 0;
  const int k = (y - menu.y) / menu.pitch + 1;
  return k <= n ? k : 0;
}

namespace {

int ItemCount(const Menu& menu) { return static_cast<int>(menu.items.size()); }

// Draws one item, button first and text on top. A number outside the menu is ignored, so callers
// need not check it.
void DrawItem(ScreenLayer& screen, const MenuState& state, const Menu& menu, int k, bool lit) {
  if (k < 1 || k > ItemCount(menu)) return;
  const ButtonStyleColours sc = StyleColours(menu.style);
  const int top = ItemTop(menu, k);
  DrawStyledButton(screen, menu.x, top, menu.width, menu.buttonHeight, menu.bevelWidth, menu.style, lit ? 1 : 0,
                   state.screenNumber);
  // A negative menu colour means that the style's own colour applies.
  int colour = lit ? (menu.highlightColour >= 0 ? menu.highlightColour : sc.secondText)
                   : (menu.textColour >= 0 ? menu.textColour : sc.text);
  // markText names the marked items by letter, A for item 1 and C for item 3. The mark colour
  // shows only while the item is not lit.
  if (!lit && menu.markText.find(static_cast<char>(64 + k)) != std::string::npos) colour = menu.markColour;
  // Comes last on purpose: in style 6 the items after the twentieth have this colour whether lit,
  // marked or plain.
  if (menu.style == 6 && k > 20) colour = 9;
  // The text is cut to the button: 144 pixels give 18 cells less one, 17 characters.
  const int cols = std::max(0, menu.width / 8 - 1);
  const std::string& text = menu.items[static_cast<size_t>(k - 1)].text;
  // Centres a text 15 pixels high: a button of 21 pixels puts it 3 pixels below the top.
  const int textY = top + std::max(0, menu.buttonHeight - 15) / 2;
  screen.DrawText(textY, menu.x / 8 + 2, text.substr(0, static_cast<size_t>(cols)), colour);
}

// The title and the frame are the menu's own panels: they are drawn from a
// copy of the shared layout, so that what the caller set there (the detail
// box's column among it) is still in force while the menu runs.
void DrawTitle(ScreenLayer& screen, const MenuState& state, const Menu& menu) {
  if (menu.title.empty()) return;
  PanelLayout p = state.panel;
  // The bar ends 4 pixels above the first item. PresetPanel selects shape 6, so the shape has to
  // be set after it; shape 7 keeps x and y but brings its own edge colours and height.
  PresetPanel(p, menu.x, menu.y - 28, menu.width, 24, menu.titleFill);
  p.panelShape = 7;
  p.panelCol = menu.x / 8 - 1;
  p.labelColour = menu.titleColour;
  p.panelLabel = CentredText(menu.title, std::max(1, menu.width / 8 - 1));
  DrawPanel(screen, p);
}

// Where the pointer is held while a menu runs.
struct Zone {
  int x0, y0, x1, y1;
};
// The zone reaches right to the screen edge and down to the last pixel row of the last item: y 100
// with 3 items at pitch 20 ends at 159. A pointer clamped to it is thus always level with an item.
Zone MenuZone(const Menu& menu) {
  const int n = std::max(1, ItemCount(menu));
  return Zone{menu.x, menu.y, kScreenWidth - 1, menu.y + n * menu.pitch - 1};
}

int BandCentre(const Menu& menu, int k) { return ItemTop(menu, k) + menu.buttonHeight / 2; }

// A fresh press of a button since the machinery last looked.
int NewPresses(MenuState& state, int buttons) {
  // Only buttons that were up at the last look count: from 1 to 3 gives 2. The memory lives in
  // MenuState, so a button still held from one menu does not choose in the next.
  const int pressed = buttons & ~state.mouseButtons;
  state.mouseButtons = buttons;
  return pressed;
}

// The outcome with which an action ends a menu, a button bar or a field
// (false for the actions that do not end one).
bool OutcomeOf(Action a, MenuOutcome& out) {
  // When it returns false, out is left as it was. kKey never comes from here; the menu sets it
  // itself for keys it hands back.
  switch (a) {
    case Action::kChoose: out = MenuOutcome::kChosen; return true;
    case Action::kCancel: out = MenuOutcome::kCancelled; return true;
    case Action::kSpace: out = MenuOutcome::kSpace; return true;
    case Action::kLeft: out = MenuOutcome::kLeft; return true;
    case Action::kRight: out = MenuOutcome::kRight; return true;
    case Action::kUp: out = MenuOutcome::kUp; return true;
    case Action::kDown: out = MenuOutcome::kDown; return true;
    case Action::kHome: out = MenuOutcome::kHome; return true;
    case Action::kEnd: out = MenuOutcome::kEnd; return true;
    case Action::kPageUp: out = MenuOutcome::kPageUp; return true;
    case Action::kPageDown: out = MenuOutcome::kPageDown; return true;
    case Action::kF1: out = MenuOutcome::kF1; return true;
    case Action::kF2: out = MenuOutcome::kF2; return true;
    case Action::kF3: out = MenuOutcome::kF3; return true;
    default: return false;
  }
}

void SetFlagsFor(MenuFlags& f, MenuOutcome o) {
  // Only sets flags and never clears one, so each run resets them before it starts. kKey has no
  // flag, and the caller finds that key in the result.
  switch (o) {
    case MenuOutcome::kChosen: f.accepted = true; break;
    case MenuOutcome::kCancelled: f.cancelled = true; break;
    case MenuOutcome::kSpace: f.spaceHit = true; break;
    case MenuOutcome::kLeft: f.left = true; break;
    case MenuOutcome::kRight: f.right = true; break;
    case MenuOutcome::kUp: f.up = true; break;
    case MenuOutcome::kDown: f.down = true; break;
    case MenuOutcome::kHome: f.home = true; break;
    case MenuOutcome::kEnd: f.end = true; break;
    case MenuOutcome::kPageUp: f.pgUp = true; break;
    case MenuOutcome::kPageDown: f.pgDn = true; break;
    case MenuOutcome::kF1: f.f1 = true; break;
    case MenuOutcome::kF2: f.f2 = true; break;
    case MenuOutcome::kF3: f.f3 = true; break;
    case MenuOutcome::kKey: break;
  }
}

// The end of a menu or a button bar: flags, the choice and its command.
void Finish(MenuState& state, MenuResult& result, const std::vector<MenuItem>& items, int choice) {
  // The outcome must already be in the result. choice counts from 1 and has to name an existing
  // item when the outcome is kChosen, since the command is read from it.
  SetFlagsFor(state.flags, result.outcome);
  result.choice = choice;
  if (result.outcome == MenuOutcome::kChosen) result.command = items[static_cast<size_t>(choice - 1)].command;
}

}  // namespace

// Prepares the look and place of a menu in the right-hand column, without its items. The caller
// must add exactly count items, because the height is reckoned from that number.
Menu SideColumnMenu(int number, std::string title, int scheme, int count, int pitch) {
  Menu menu;
  menu.number = number;
  menu.title = std::move(title);
  menu.scheme = scheme;
  menu.x = 488;
  menu.width = 144;
  menu.pitch = pitch;
  menu.buttonHeight = pitch - 3;
  // Placed upwards from the bottom of the screen: 5 items at pitch 24 start at 479 - 120 - 8 = 351
  // and end at 471.
  menu.y = 479 - count * pitch - 8;
  menu.titleFill = 4;
  menu.textColour = 15;
  menu.highlightColour = 0;
  return menu;
}

// Works from back to front: colours, frame, title, items. A highlighted number outside the menu
// lights nothing.
void DrawMenu(ScreenLayer& screen, MenuState& state, const Menu& menu, int highlighted) {
  PointerHidden hidden(screen);
  if (menu.scheme) SetMenuScheme(screen, menu.scheme);
  // A negative fill means no frame. The frame stands 4 pixels outside the menu on the left, right
  // and top, and is drawn before the items because its fill covers their whole area.
  if (menu.frameFill >= 0) {
    PanelLayout frame = state.panel;
    PresetPanel(frame, menu.x - 4, menu.y - 4, menu.width + 8, ItemCount(menu) * menu.pitch + 6, menu.frameFill);
    DrawPanel(screen, frame);
  }
  DrawTitle(screen, state, menu);
  for (int k = 1; k <= ItemCount(menu); ++k) DrawItem(screen, state, menu, k, k == highlighted);
}

// Repaints just the two items concerned instead of the whole menu, which spares the screen a full
// redraw on each step.
void MoveHighlight(ScreenLayer& screen, MenuState& state, const Menu& menu, int from, int to) {
  if (from == to) return;
  PointerHidden hidden(screen);
  DrawItem(screen, state, menu, from, false);
  DrawItem(screen, state, menu, to, true);
}

namespace {

// One run of a menu, from drawing it to the outcome: where the highlight
// and the pointer stand, and what each key and each move of the mouse does
// to them.
class MenuRun {
 public:
  MenuRun(ScreenLayer& screen, MenuState& state, const Menu& menu)
      : screen_(screen), state_(state), menu_(menu), n_(ItemCount(menu)), zone_(MenuZone(menu)) {}

  // The menu drawn with the remembered item lit (or the caller's choice),
  // the pointer on it in the column it last stood.
  void Open() {
    const bool slot = Slot();
    const MenuPosition remembered = slot ? state_.positions[static_cast<size_t>(menu_.number)] : MenuPosition{};
    // The slot's remembered item wins if the menu still has that many items; otherwise the
    // caller's menuChoice applies, forced into 1 to n_.
    choice_ = remembered.selection >= 1 && remembered.selection <= n_ ? remembered.selection : state_.menuChoice;
    choice_ = std::clamp(choice_, 1, n_);
    if (Blank(choice_)) choice_ = Step(choice_, +1);

    // Keys typed before the menu appeared must not answer it.
    DiscardKeys(screen_);
    screen_.CapsLockOff();
    Redraw();
    px_ = std::clamp(remembered.x > 0 ? remembered.x : kScreenWidth - 1, zone_.x0, zone_.x1);
    // The remembered row is used only if it lies within the chosen item. Otherwise the pointer
    // goes to the middle of that item, so that pointer and highlight agree from the start.
    py_ = remembered.y >= ItemTop(menu_, choice_) && remembered.y < ItemTop(menu_, choice_) + menu_.pitch
              ? remembered.y
              : BandCentre(menu_, choice_);
    screen_.MouseMoveTo(px_, py_);
    screen_.MouseShow();
  }

  bool Done() const { return done_; }

  // One key: the highlight keys, Escape, help, the outcomes of the
  // movement keys, the items' hotkeys and focus keys, any other key.
  void OnKey(const KeyInput& in) {
    switch (in.action) {
      case Action::kUp: MoveByKey(Step(choice_, -1)); break;
      case Action::kDown: MoveByKey(Step(choice_, +1)); break;
      // Home and End step across the wrap, so a blank first or last item is passed over as well.
      case Action::kHome: MoveByKey(Step(n_, +1)); break;
      case Action::kEnd: MoveByKey(Step(1, -1)); break;
      case Action::kCancel: OnCancel(); break;
      default:
        // The order decides who gets a key: help first, then the actions that end the menu, and
        // the item's own keys last. F1 without a help viewer thus ends the menu as kF1.
        if (!OnHelp(in) && !OutcomeKey(in)) OnItemKey(in);
    }
    // A menu ended from within the help viewer reports the key typed there, not the one that
    // opened the help.
    if (done_) result_.key = fromHelp_.action != Action::kNone ? fromHelp_ : in;
  }

  // The pointer kept in the menu's zone, the highlight following it; a
  // click of the left button chooses (not on a blank item), of the right
  // one gives kSpace. True when anything happened.
  bool OnPointer() {
    bool busy = false;
    const MouseInfo m = screen_.MouseState();
    const int mx = std::clamp(m.x, zone_.x0, zone_.x1), my = std::clamp(m.y, zone_.y0, zone_.y1);
    if (mx != m.x || my != m.y) screen_.MouseMoveTo(mx, my);
    // The highlight follows only a pointer that has moved. Otherwise a mouse at rest would pull it
    // back after every key.
    if (mx != px_ || my != py_) {
      px_ = mx;
      py_ = my;
      const int under = ItemAt(menu_, py_);
      if (under && !Blank(under)) MoveTo(under);
      busy = true;
    }
    const int pressed = NewPresses(state_, m.buttons);
    const int at = ItemAt(menu_, py_);
    if ((pressed & 1) && !(at && Blank(at))) {  // a click on a blank item does nothing
      End(MenuOutcome::kChosen);
    } else if (pressed & 2) {
      End(MenuOutcome::kSpace);
    }
    return busy || done_;
  }

  // The outcome with the remembered place of the menu.
  MenuResult Close() {
    // Finish needs the final choice_. Choice and pointer are then stored, and the next Open with
    // the same menu number starts from them.
    Finish(state_, result_, menu_.items, choice_);
    state_.menuChoice = choice_;
    if (Slot()) state_.positions[static_cast<size_t>(menu_.number)] = MenuPosition{choice_, px_, py_};
    // A step sideways gets a pause of 2 ticks in place of the menu's own.
    const bool sideways = result_.outcome == MenuOutcome::kLeft || result_.outcome == MenuOutcome::kRight;
    PauseTicks(screen_, sideways ? 2 : menu_.pauseTicks);
    return result_;
  }

 private:
  bool Slot() const { return menu_.number >= 0 && menu_.number <= kMenuSlots; }
  // A blank item of a menu with gaps is passed over by the highlight: the
  // keys and the pointer step to the next item that says something.
  bool Blank(int k) const { return menu_.skipBlankItems && Trim(menu_.items[static_cast<size_t>(k - 1)].text).empty(); }
  // Goes round the ends until it meets an item that is not blank: with 5 items, 5 and +1 give 1,
  // while 1 and -1 give 5. Adding n_ keeps the remainder from going negative. If all items are
  // blank it returns where it began.
  int Step(int from, int by) const {
    int k = from;
    for (int i = 0; i < n_; ++i) {
      k = (k - 1 + by + n_) % n_ + 1;
      if (!Blank(k)) return k;
    }
    return from;
  }
  void End(MenuOutcome outcome) {
    result_.outcome = outcome;
    done_ = true;
  }
  // Draws the complete menu, at the start and again after the help viewer has had the screen.
  void Redraw() {
    DrawMenu(screen_, state_, menu_, choice_);
    if (menu_.detailBoxOn) ShowDetails(screen_, state_, choice_);
  }
  // Moves the highlight and refreshes the detail box but leaves the pointer alone; MoveByKey adds
  // that part.
  void MoveTo(int to) {
    if (to == choice_) return;
    MoveHighlight(screen_, state_, menu_, choice_, to);
    choice_ = to;
    if (menu_.detailBoxOn) ShowDetails(screen_, state_, choice_);
  }
  // A highlight key: the pointer follows to the middle of the item.
  void MoveByKey(int to) {
    MoveTo(to);
    // py_ is updated together with the pointer, so the next OnPointer sees no movement and does
    // not take this for a move of the mouse.
    py_ = BandCentre(menu_, choice_);
    screen_.MouseMoveTo(px_, py_);
  }
  // Escape moves to the item of an Escape focus key, or cancels.
  void OnCancel() {
    const auto it = std::find_if(menu_.focusKeys.begin(), menu_.focusKeys.end(),
                                 [](const FocusKey& f) { return f.onEscape; });
    // With a valid Escape item the menu goes on running, with the highlight on that item. Without
    // one, or with an item number outside the menu, it ends as cancelled.
    if (it != menu_.focusKeys.end() && it->item >= 1 && it->item <= n_) {
      MoveTo(it->item);
    } else {
      End(MenuOutcome::kCancelled);
    }
  }
  bool Hotkey(char ch) const {
    return ch && std::any_of(menu_.items.begin(), menu_.items.end(),
                             [&](const MenuItem& it) { return it.hotkeys.find(ch) != std::string::npos; });
  }
  // Help (F1 or a help key that is no item's hotkey): the passage of this
  // menu and item; a command key that left the viewer ends the menu as if
  // typed here. False when the key is no help key (or there is no help).
  bool OnHelp(const KeyInput& in) {
    // A character that is both a hotkey and a help key counts as the hotkey. F1 needs no entry in
    // helpKeys.
    const bool helpKey =
        in.action == Action::kF1 || (in.ch && !Hotkey(in.ch) && menu_.helpKeys.find(in.ch) != std::string::npos);
    if (!helpKey || !state_.help) return false;
    const std::string key = state_.help(menu_, choice_);
    DiscardKeys(screen_);
    // An empty string means the viewer was simply closed: the menu is drawn again and goes on. Any
    // other key ends the menu with kKey.
    if (!key.empty()) {
      fromHelp_ = MapKey(key);
      End(MenuOutcome::kKey);
      return true;
    }
    Redraw();
    return true;
  }
  // A key whose action ends the menu (Enter, the sideways and paging keys
  // ...).
  bool OutcomeKey(const KeyInput& in) {
    // OutcomeOf writes straight into the result. Up, Down, Home, End and Escape do not get this
    // far, as OnKey deals with them first.
    if (!OutcomeOf(in.action, result_.outcome)) return false;
    done_ = true;
    return true;
  }
  // An item's hotkey chooses it; a focus key moves to its item; any other
  // key goes back to the caller.
  void OnItemKey(const KeyInput& in) {
    int hot = 0;
    // The first item listing the character wins, and the comparison distinguishes capitals. The
    // test of ch skips the search for extended keys.
    for (int k = 1; k <= n_ && !hot && in.ch; ++k)
      if (menu_.items[static_cast<size_t>(k - 1)].hotkeys.find(in.ch) != std::string::npos) hot = k;
    if (hot) {
      // The highlight moves first, because Close reports choice_ as the item chosen.
      MoveTo(hot);
      End(MenuOutcome::kChosen);
      return;
    }
    const auto it = std::find_if(menu_.focusKeys.begin(), menu_.focusKeys.end(), [&](const FocusKey& f) {
      return in.ch && f.keys.find(in.ch) != std::string::npos;
    });
    if (it != menu_.focusKeys.end() && it->item >= 1 && it->item <= n_) {
      MoveTo(it->item);
    } else {
      End(MenuOutcome::kKey);
    }
  }

  ScreenLayer& screen_;
  MenuState& state_;
  // Held by reference, while n_ and zone_ are worked out once from it, so the menu must outlive
  // the run and keep its items unchanged meanwhile.
  const Menu& menu_;
  const int n_;
  const Zone zone_;
  int choice_ = 1;
  int px_ = 0, py_ = 0;  // the pointer, kept in the zone
  MenuResult result_;
  bool done_ = false;
  KeyInput fromHelp_;  // a command key that left the help viewer
};

}  // namespace

// Runs a menu until a key or click ends it. Each turn takes at most one key and then looks at the
// mouse.
MenuResult RunMenu(ScreenLayer& screen, MenuState& state, const Menu& menu) {
  state.flags = MenuFlags{};
  // Open clamps the choice to 1 to n_, which needs at least one item. An empty menu therefore
  // returns at once with the cancelled flag set.
  if (ItemCount(menu) == 0) {
    state.flags.cancelled = true;
    return MenuResult{};
  }
  MenuRun run(screen, state, menu);
  run.Open();
  while (!run.Done()) {
    const KeyInput in = MapKey(screen.ReadKey());
    bool busy = false;
    if (in.action != Action::kNone) {
      run.OnKey(in);
      busy = true;
    }
    // The mouse is skipped once a key has ended the menu, so that a click in the same turn cannot
    // replace the outcome.
    if (!run.Done() && run.OnPointer()) busy = true;
    if (!busy) screen.Idle();
  }
  return run.Close();
}

// ------------------------------------------------------------ button bar

MenuResult RunButtonBar(ScreenLayer& screen, MenuState& state, const ButtonBar& bar, int choice) {
  // Works like RunMenu along a row, with fewer keys: Left and Right move, Enter, Escape and the
  // hotkeys end it, and other keys are ignored.
  state.flags = MenuFlags{};
  MenuResult result;
  const int n = static_cast<int>(bar.buttons.size());
  if (n == 0) {
    state.flags.cancelled = true;
    return result;
  }
  screen.CapsLockOff();
  DiscardKeys(screen);
  choice = std::clamp(choice, 1, n);
  const ButtonStyleColours sc = StyleColours(bar.style);

  // Text columns of the buttons, three columns apart.
  std::vector<int> col(static_cast<size_t>(n + 1));
  // Element 0 is unused so that buttons count from 1. With panelCol 2 and the texts Yes and No,
  // the columns are 4 and 4 + 3 + 3 = 10.
  col[1] = bar.panelCol + 2;
  for (int k = 2; k <= n; ++k)
    col[static_cast<size_t>(k)] =
        col[static_cast<size_t>(k - 1)] + static_cast<int>(bar.buttons[static_cast<size_t>(k - 2)].text.size()) + 3;
  const int panelY = 16 * bar.panelRow;
  const int faceY = panelY + 4, faceH = bar.panelHeight - 8;
  // The face reaches a few pixels beyond the text on both sides. In that example the first button
  // covers 18 to 53 and the second begins at 66, so neighbouring faces never touch.
  auto left = [&](int k) { return 8 * (col[static_cast<size_t>(k)] - 1) - 6; };
  auto right = [&](int k) {
    return 8 * (col[static_cast<size_t>(k)] - 1) + 8 * static_cast<int>(bar.buttons[static_cast<size_t>(k - 1)].text.size()) + 5;
  };
  auto drawButton = [&](int k, bool lit) {
    PointerHidden hidden(screen);
    DrawStyledButton(screen, left(k), faceY, right(k) - left(k), faceH, 1, bar.style, lit ? 1 : 0,
                     state.screenNumber);
    const int colour = lit ? (bar.highlightColour >= 0 ? bar.highlightColour : sc.secondText)
                           : (bar.textColour >= 0 ? bar.textColour : sc.text);
    screen.DrawText(faceY + (faceH - 15) / 2, col[static_cast<size_t>(k)], bar.buttons[static_cast<size_t>(k - 1)].text,
                    colour);
  };
  {
    PointerHidden hidden(screen);
    // Unlike a menu's title and frame, the bar is drawn through the shared layout itself, which
    // describes the bar's panel from then on.
    PresetPanel(state.panel, 8 * bar.panelCol, panelY, 8 * bar.panelCols, bar.panelHeight, bar.fillColour);
    DrawPanel(screen, state.panel);
    for (int k = 1; k <= n; ++k) drawButton(k, k == choice);
  }
  const Zone zone{8 * bar.panelCol, panelY, kScreenWidth - 1, panelY + bar.panelHeight};
  int px = std::clamp((left(choice) + right(choice)) / 2, zone.x0, zone.x1);
  int py = faceY + faceH / 2;
  screen.MouseMoveTo(px, py);
  screen.MouseShow();
  auto move = [&](int to) {
    if (to == choice) return;
    drawButton(choice, false);
    drawButton(to, true);
    choice = to;
  };
  bool done = false;
  while (!done) {
    bool busy = false;
    const KeyInput in = MapKey(screen.ReadKey());
    if (in.action != Action::kNone) {
      busy = true;
      switch (in.action) {
        // The highlight stops at the first and last button instead of going round, and the pointer
        // stays where it is.
        case Action::kLeft: move(std::max(1, choice - 1)); break;
        case Action::kRight: move(std::min(n, choice + 1)); break;
        case Action::kChoose: result.outcome = MenuOutcome::kChosen; done = true; break;
        case Action::kCancel: result.outcome = MenuOutcome::kCancelled; done = true; break;
        default:
          for (int k = 1; k <= n && in.ch; ++k)
            if (bar.buttons[static_cast<size_t>(k - 1)].hotkeys.find(in.ch) != std::string::npos) {
              move(k);
              result.outcome = MenuOutcome::kChosen;
              done = true;
              break;
            }
      }
      if (done) result.key = in;
    }
    if (!done) {
      const MouseInfo m = screen.MouseState();
      const int mx = std::clamp(m.x, zone.x0, zone.x1), my = std::clamp(m.y, zone.y0, zone.y1);
      if (mx != m.x || my != m.y) screen.MouseMoveTo(mx, my);
      if (mx != px || my != py) {
        px = mx;
        py = my;
        // Between two buttons no test matches, so the highlight stays on the button it was on.
        for (int k = 1; k <= n; ++k)
          if (px >= left(k) && px <= right(k)) move(k);
        busy = true;
      }
      const int pressed = NewPresses(state, m.buttons);
      // A left click counts only while the pointer is on the highlighted button, not in the gaps
      // or on the rest of the panel.
      const bool onButton = px >= left(choice) && px <= right(choice);
      if ((pressed & 1) && onButton) {
        result.outcome = MenuOutcome::kChosen;
        done = busy = true;
      } else if (pressed & 2) {  // the right button, as in a menu
        result.outcome = MenuOutcome::kSpace;
        done = busy = true;
      }
    }
    if (!busy) screen.Idle();
  }
  Finish(state, result, bar.buttons, choice);
  PauseTicks(screen, bar.pauseTicks);
  return result;
}

// ------------------------------------------------------------ field editor

EditResult EditField(ScreenLayer& screen, MenuState& state, std::string& text, int maxLength, int y, int col,
                     int colours) {
  // Edits a copy of the text at its end; there is no cursor movement within the line. The caller's
  // string changes only when the field is left by something other than Escape.
  state.flags = MenuFlags{};
  EditResult result;
  // A text longer than the field is cut to maxLength, and a negative length counts as zero.
  std::string work = text.substr(0, static_cast<size_t>(std::max(0, maxLength)));
  auto draw = [&](bool cursor) {
    PointerHidden hidden(screen);
    // The cursor shows only while another character fits. The padding to maxLength + 1 covers the
    // cursor cell and wipes characters that were just deleted.
    std::string shown = work + (cursor && static_cast<int>(work.size()) < maxLength ? "_" : "");
    screen.DrawTextOnBackground(y, col, PadRight(shown, static_cast<size_t>(maxLength + 1)), colours);
  };
  DiscardKeys(screen);
  draw(true);
  bool done = false;
  while (!done) {
    const KeyInput in = MapKey(screen.ReadKey());
    switch (in.action) {
      case Action::kNone: screen.Idle(); continue;
      case Action::kBackspace:
        if (!work.empty()) work.pop_back();
        break;
      case Action::kSpace:
      case Action::kCharacter: {
        const auto c = static_cast<unsigned char>(in.ch);
        // Compared as unsigned, so that accented letters above 127 are accepted while control
        // codes are not.
        if (c >= 32 && c != 127 && static_cast<int>(work.size()) < maxLength) work += in.ch;
        break;
      }
      // Arrows, paging keys, Enter, Escape and F1 to F3 end the field. Delete and the remaining
      // function keys give false here and change nothing.
      default: done = OutcomeOf(in.action, result.outcome);
    }
    if (done) result.key = in;
    // The final drawing leaves out the cursor, so the field stays on the screen as plain text.
    draw(!done);
  }
  SetFlagsFor(state.flags, result.outcome);
  // Leaving by an arrow or paging key keeps the edit just as Enter does, which lets a caller move
  // between fields.
  if (result.outcome != MenuOutcome::kCancelled) text = work;
  return result;
}

EditResult EditField(ScreenLayer& screen, MenuState& state, std::string& text, int maxLength, int colours) {
  return EditField(screen, state, text, maxLength, state.panel.panelY, state.panel.panelCol, colours);
}

// ------------------------------------------------------------ detail box

DetailTexts ReadDetailRecord(const std::string& path, int n) {
  // Blank texts are the answer whenever there is no record: a number below 1, a file that does not
  // open or a position past its end.
  DetailTexts d{std::string(15, ' '), std::string(15, ' ')};
  if (n < 1) return d;
  std::ifstream in(path, std::ios::binary);
  if (!in) return d;
  // Records count from 1 and have a fixed length, so record 3 starts after two full records.
  in.seekg(static_cast<std::streamoff>(n - 1) * kDetailRecordBytes);
  std::string rec(kDetailRecordBytes, ' ');
  in.read(rec.data(), kDetailRecordBytes);
  const auto got = in.gcount();
  if (got <= 0) return d;
  // A last record that is cut short keeps the bytes that were read and is filled up with blanks,
  // so the fixed columns below can still be taken.
  rec.resize(static_cast<size_t>(got));
  rec.resize(kDetailRecordBytes, ' ');
  // Line ends and zero bytes inside the record would otherwise be drawn as characters of the text.
  for (char& c : rec)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  d.first = rec.substr(4, 15);
  d.second = rec.substr(20, 15);
  return d;
}

void ShowDetails(ScreenLayer& screen, MenuState& state, int k) {
  DetailTexts d{std::string(15, ' '), std::string(15, ' ')};
  // Items 1 and 2 have no details and show blanks; item 3 reads the record after detailBase, item
  // 4 the next one.
  if (k >= 3) d = ReadDetailRecord(state.detailFile, state.detailBase + k - 2);
  PointerHidden hidden(screen);
  const int col = state.panel.panelCol + 2;
  // Both lines are first cleared with 15 blanks on the background colour, so nothing of the
  // previous item shows through the new text.
  screen.DrawTextOnBackground(16 * 1 + 396, col, std::string(15, ' '), 2, state.detailBackground);
  screen.DrawTextOnBackground(16 * 2 + 396, col, std::string(15, ' '), 2, state.detailBackground);
  screen.DrawText(16 * 1 + 396, col, d.first, 2);
  screen.DrawText(16 * 2 + 396, col, d.second, 2);
}

// -------------------------------------------------------------- waiting

std::string WaitKeyOrClick(ScreenLayer& screen, MenuState& state) {
  // Earlier keys are dropped so that only a fresh one ends the wait. A click of the left or right
  // button ends it too and returns an empty string.
  DiscardKeys(screen);
  std::string key;
  for (;;) {
    key = screen.ReadKey();
    if (!key.empty()) break;
    if (NewPresses(state, screen.MouseState().buttons) & 3) break;
    screen.Idle();
  }
  PauseTicks(screen, 5);
  return key;
}

// ------------------------------------------------ keeping the left screen

SavedScreenArea SaveScreenArea(const ScreenLayer& screen) {
  // The three bands cover the left 480 columns without overlap: rows 0 to 160, 161 to 320 and 321
  // to 479. RestoreScreenArea must use the same top rows.
  SavedScreenArea s;
  s.bands[0] = screen.SaveRect(0, 0, 479, 160);
  s.bands[1] = screen.SaveRect(0, 161, 479, 320);
  s.bands[2] = screen.SaveRect(0, 321, 479, 479);
  s.held = true;
  return s;
}

void RestoreScreenArea(ScreenLayer& screen, SavedScreenArea& saved) {
  if (!saved.held) return;
  PointerHidden hidden(screen);
  screen.RestoreRect(0, 0, saved.bands[0]);
  screen.RestoreRect(0, 161, saved.bands[1]);
  screen.RestoreRect(0, 321, saved.bands[2]);
  // The saved picture is given up after use, so a second call finds held cleared and does nothing.
  saved = SavedScreenArea{};
}

}  // namespace hs
