/*
 * Runs the preference screens as one loop over tables of menus. RunPreferences keeps the Id of the
 * current menu, finds its row with Def, draws it and passes the user's choice to the row's choice
 * function, which changes the settings in place and answers with a Go: stay, open another menu or
 * leave. A menu is built again on each pass, so its labels and marks show the settings as they now
 * are. Item texts and choice functions are tied together only by position, so the two must be
 * changed together. Leaving goes through a single place that saves the settings, while the
 * defaults menu also reads and writes files of its own.
 */
#include "prefs.h"

#include <algorithm>
#include <cctype>

#include "internal.h"
#include "menus.h"
#include "settings.h"
#include "textio.h"

namespace hs {
namespace prefs {

// ------------------------------------------------------------ helpers

std::string Mark(std::string_view text, bool on) {
  std::string s(text);
  if (on) s += kMarkChar;
  return s;
}

// Wraps to the end itself and not by the amount overrun: with 0..20 in steps of 2, 20 goes forward
// to 0 and 0 goes back to 20. A value already far above hi goes to lo on either step, which is why
// callers clamp settings first.
int StepWrap(int v, bool forward, int lo, int hi, int step) noexcept {
  v += forward ? step : -step;
  if (v > hi) return lo;
  if (v < lo) return hi;
  return v;
}

std::string DataFile(const Ctx& c, const char* name) { return DataPath(c.st, name); }

namespace {

constexpr int kMenuX = 488, kMenuWidth = 144;
constexpr int kInfoTop = 16 * 28;  // rows 29 and 30 hold the information panel
constexpr int kPrefsScheme = 4;
// A menu's slot is this plus its Id. The slot after the last Id belongs to CONTINUE in ShowDone,
// and the colour picker has the one after that.
constexpr int kFirstMenuSlot = 20;  // slots 20.. of the menu position table

// Fills the panel before writing, so nothing of an earlier message is left. The lines are 18
// characters wide, which is why longer reasons are cut to 18 before they get here.
void DrawInfoPanel(Ctx& c, const std::string& first, const std::string& second) {
  ScreenLayer& s = c.screen;
  PointerHidden hidden(s);
  s.FillBox(kMenuX - 4, kInfoTop - 2, kScreenWidth - 1, kScreenHeight - 1, 3);
  s.DrawBox(kMenuX - 4, kInfoTop - 2, kScreenWidth - 1, kScreenHeight - 1, 11);
  s.DrawText(kInfoTop, 62, PadRight(first, 18), 15);
  s.DrawText(kInfoTop + 16, 62, PadRight(second, 18), 14);
}

// Menus of more than 11 items use a closer spacing to fit above the information panel. Eleven
// items take 253 pixels and fourteen take 280.
int Pitch(int n) { return n > 11 ? 20 : 23; }
// Menus grow upwards from a fixed lower edge at 440: 5 items start at 440 - 115 = 325 and 13 items
// at 440 - 260 = 180.
int MenuTop(int n) { return kInfoTop - 8 - n * Pitch(n); }

Menu BuildMenu(const MenuDef& def, const Ctx& c) {
  // Using the Id for the slot gives each menu a place of its own in the position table.
  return PrefsMenu(kFirstMenuSlot + static_cast<int>(def.id), def.title, def.items(c));
}

// The panel starts 34 pixels above the first item or at 192, whichever is higher. A menu of 11
// items starts at 187 and gives 153; one of 5 starts at 325 and is held to 192.
void DrawMenuPanel(Ctx& c, const Menu& m) {
  // From below the point list at least, so no part of the command menu stays.
  DrawSideMenuPanel(c.screen, c.st.menus.panel, kMenuX - 8, std::min(m.y - 34, 16 * 12), kInfoTop - 4);
}

}  // namespace

void ShowInfo(Ctx& c, const std::string& first, const std::string& second) { DrawInfoPanel(c, first, second); }

Menu PrefsMenu(int slot, const std::string& title, const std::vector<std::string>& items) {
  Menu m;
  m.number = slot;
  m.title = title;
  m.scheme = kPrefsScheme;
  m.x = kMenuX;
  m.width = kMenuWidth;
  const int n = static_cast<int>(items.size());
  m.pitch = Pitch(n);
  // Three pixels less than the pitch, which leaves a gap between the buttons.
  m.buttonHeight = m.pitch - 3;
  m.y = MenuTop(n);
  m.titleFill = 4;
  m.textColour = 15;
  m.highlightColour = 0;
  // Empty texts are passed on as items too, so the numbers after a gap stay those the choice
  // functions expect.
  for (const std::string& t : items) m.items.push_back({t, "", ""});
  return m;
}

void ShowMenuScreen(Ctx& c, const Menu& m, const std::string& first, const std::string& second) {
  // The background goes first because the panels are painted over it. This hook is called without
  // a test, unlike pickTexture, so the caller of the screens has to supply it.
  c.hooks.drawBackground();
  DrawMenuPanel(c, m);
  DrawInfoPanel(c, first, second);
}

void ShowDone(Ctx& c, const std::string& first, const std::string& second) {
  Menu m;
  // The first slot after those of the menus, so CONTINUE does not disturb the position kept for
  // the menu that led here.
  m.number = kFirstMenuSlot + static_cast<int>(Id::kCount);
  m.title = "";
  m.scheme = kPrefsScheme;
  m.x = kMenuX;
  m.width = kMenuWidth;
  m.pitch = 23;
  m.buttonHeight = 20;
  m.y = kInfoTop - 40;
  m.items.push_back({"CONTINUE", "", ""});
  // The menu that led here is cleared whole (the tallest menu's panel), so
  // that no half of its last items shows beside CONTINUE.
  {
    PointerHidden hidden(c.screen);
    // Sized for 13 items, the length of the defaults menu: 180 - 34 = 146, which is above the 192
    // limit and so is the value used.
    DrawSideMenuPanel(c.screen, c.st.menus.panel, kMenuX - 8, std::min(MenuTop(13) - 34, 16 * 12), kInfoTop - 4);
  }
  DrawInfoPanel(c, first, second);
  // Enter, Space and Escape all end the message; with any other outcome the menu is run again.
  for (;;) {
    const MenuResult r = RunMenu(c.screen, c.st.menus, m);
    if (r.outcome == MenuOutcome::kChosen || r.outcome == MenuOutcome::kCancelled || r.outcome == MenuOutcome::kSpace)
      return;
  }
}

// Edits a copy and hands it back only when the entry is confirmed, so on false the caller's text
// is as it was. An empty text can be confirmed, and callers that need something must check for it.
bool EnterLine(Ctx& c, const std::string& title, std::string& text, int maxLength,
               const std::vector<std::string>& help) {
  ScreenLayer& s = c.screen;
  c.hooks.drawBackground();
  {
    PointerHidden hidden(s);
    // Leaves room for the help lines and three more rows: 448 - 48 = 400 without help and 448 -
    // 112 = 336 with four lines. The box grows upwards and the entry line stays where it is.
    const int top = kInfoTop - 16 * (static_cast<int>(help.size()) + 3);
    // The side panel of the screens above the entry, so that no menu of
    // the chart screen stands behind it.
    DrawSideMenuPanel(s, c.st.menus.panel, kMenuX - 8, std::min(MenuTop(13) - 34, 16 * 12), top - 5);
    s.FillBox(0, top - 4, kScreenWidth - 1, kScreenHeight - 1, 3);
    s.DrawBox(0, top - 4, kScreenWidth - 1, kScreenHeight - 1, 11);
    int y = top;
    for (const std::string& h : help) {
      s.DrawText(y, 3, PadRight(h, 65), 15);
      y += 16;
    }
    s.DrawText(y + 16, 3, title, 14);
  }
  std::string edited = text;
  // The same row as the title: after h help lines the title is drawn at top + 16 * h + 16, which
  // comes to 416 for any h. A change to the 3 rows in top has to be matched here.
  const int y = kInfoTop - 32;
  // The field begins one blank after the title: "REPORT ID:" has 10 characters and puts it in
  // column 14.
  const int col = 3 + static_cast<int>(title.size()) + 1;
  // A long title leaves less room, so the field is cut to what remains of the line.
  const int width = std::min(maxLength, kTextCols - col);
  const EditResult r = EditField(s, c.st.menus, edited, width, y, col, 256 * 0 + 15);
  if (r.outcome != MenuOutcome::kChosen) return false;
  text = edited;
  return true;
}

namespace {

// ------------------------------------------------------------ texts

constexpr std::string_view kAnalysisDefault = "-ABCDEFGHIJKLMNOPQRSTUV     ";
constexpr std::string_view kAnalysisLetters = "-ABCDEFGHIJKLMNOPQRSTUV";
constexpr std::string_view kInterpDefault = "-ABCD                 VW Y [\\-";
// The letter at place k is what FlipCharacter writes to switch section k on: place 2 is "A", place
// 24 is "W" and place 28 is "[". The backslash is written twice in the source but is one
// character, at place 29.
constexpr std::string_view kInterpLetters = "-ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^-";

// Flips character k (1-based) of text between a blank and the letter at
// the same place of `letters`; the text is first made long enough.
void FlipCharacter(std::string& text, size_t k, std::string_view letters) {
  // Places outside the letters are ignored, so a 0 cannot reach text[k - 1].
  if (k == 0 || k > letters.size()) return;
  // Filling up with blanks leaves the sections in between off: flipping place 3 of an empty text
  // gives two blanks and "B".
  if (text.size() < k) text.resize(k, ' ');
  text[k - 1] = text[k - 1] == ' ' ? letters[k - 1] : ' ';
}
// A place past the end counts as off, so short texts from a file need no repair before they are
// shown. Whatever is not a blank counts as on, even a letter other than the usual one.
bool CharacterOn(const std::string& text, size_t k) { return k >= 1 && k <= text.size() && text[k - 1] != ' '; }

// -------------------------------------------------------- PREFERENCES

std::vector<std::string> PreferencesItems(const Ctx& c) {
  // The two empty items hold their places, so "Defaults" is item 9 and not 7. PreferencesChoose
  // falls through to Stay for them.
  return {"Chart Wheel", "Data/Display", "Menus", "Calculation", "Report", "Print/Save", "", "",
          "Defaults    ", c.MainMenuText(), "Exit"};
}
Go PreferencesChoose(Ctx& c, int k, bool) {
  switch (k) {
    case 1: return To(Id::kChartWheel);
    case 2: return To(Id::kDataDisplay);
    case 3: return To(Id::kMenus);
    case 4: return To(Id::kCalculation);
    case 5: return To(Id::kReportOptions);
    case 6: return To(Id::kPrnSave);
    case 9: return To(Id::kDefaults);
    case 10: return LeaveToMainMenu(c);
    case 11: return Leave(PrefsLeave::kExit);
    default: return Stay();
  }
}

// --------------------------------------------------------- CHARTWHEEL

std::vector<std::string> ChartWheelItems(const Ctx& c) {
  // The save item names the mode that choosing it would bring, not the one in force: "Save:
  // Permanent" is shown while the run is non-permanent.
  return {"Aspect Wheel", "Aspect Mark", "Planet Mark", "Planet Pos", "Aspect Pos", "360-Deg Mark", "5-Deg Mark",
          "10-Deg Mark", "", c.st.path.nonPermanent == 1 ? "Save: Permanent" : "Save: Non-Perm", c.MainMenuText(),
          "Next >>>", "Exit"};
}
Go ChartWheelChoose(Ctx& c, int k, bool forward) {
  // These items do not change settings here. They leave the screens with a one-character chart
  // command, the n-th of one list for forward and of the other for back. Code "1.1" is the one
  // StartMenu turns into this menu again when the caller hands it back.
  if (k >= 1 && k <= 8) {
    constexpr std::string_view kForward = "24567890";
    constexpr char kBackward[] = {64, 36, 37, 94, 38, 42, 40, 41};
    const char command = forward ? kForward[static_cast<size_t>(k - 1)] : kBackward[k - 1];
    return Command(std::string(1, command), "1.1");
  }
  switch (k) {
    case 10:
      // Going back to permanent only clears the flag; what has changed by then is written by the
      // save on leaving.
      if (c.st.path.nonPermanent == 1) {
        c.st.path.nonPermanent = 0;
      } else {
        // What is set now is kept; later changes are not.
        SaveSettings(c.st.settings, SettingsFiles::In(c.st.dataDir), 0);
        c.st.path.nonPermanent = 1;
      }
      return Stay();
    case 11: return LeaveToMainMenu(c);
    case 12: return To(Id::kChartOptions2);
    case 13: return To(Id::kPreferences);
    default: return Stay();
  }
}

std::vector<std::string> ChartOptions2Items(const Ctx& c) {
  return {"Wheel Size", "", c.MainMenuText(), "Back <<<", "Exit"};
}
Go ChartOptions2Choose(Ctx& c, int k, bool forward) {
  switch (k) {
    case 1: return Command(forward ? "W" : "w", "1.2");
    case 3: return LeaveToMainMenu(c);
    // "Back" and "Exit" lead to the same menu, as Escape does by the table.
    case 4:
    case 5: return To(Id::kChartWheel);
    default: return Stay();
  }
}

// ------------------------------------------------------ DATA / DISPLAY

void KeepSymbolsConsistent(Settings& s) {
  // The aspect and esoteric symbols depend on the glyph symbols: with SYM at 0 both are forced
  // off. It runs after each change below, so items 2 and 3 cannot be switched on alone.
  if (s.SYM == 0) s.SYMX[2] = s.SYMX[3] = 0;
}
std::vector<std::string> DataDisplayItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  return {Mark("Glyph Symbols", s.SYM == 1), Mark("Aspect Symbol", s.SYMX[2] > 0), Mark("Esoter.Symbol", s.SYMX[3] > 0),
          c.MainMenuText(), "Exit"};
}
Go DataDisplayChoose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  if (k == 4) return LeaveToMainMenu(c);
  if (k == 5) return To(Id::kPreferences);
  // Stands after the two items that leave the menu, so that those work with Space as well.
  if (!forward) return Stay();  // changes are made on Enter or the left button only
  if (k == 1) {
    s.SYM = Flip(s.SYM);
    // Switching glyphs on brings both dependent symbols with it; switching them off is completed
    // by KeepSymbolsConsistent.
    if (s.SYM == 1) s.SYMX[2] = s.SYMX[3] = 1;
  } else if (k == 2) {
    s.SYMX[2] = s.SYMX[2] > 0 ? 0 : 1;
    // The esoteric switch follows the aspect switch, but item 3 can then change it by itself.
    s.SYMX[3] = s.SYMX[2];
  } else if (k == 3) {
    s.SYMX[3] = s.SYMX[3] > 0 ? 0 : 1;
  }
  KeepSymbolsConsistent(s);
  return Stay();
}

// --------------------------------------------------------------- MENUS

std::vector<std::string> MenusItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  return {"Time Delay " + std::to_string(s.TIMV), Mark("Startup Menu", s.SM == 1), "", c.MainMenuText(), "Exit"};
}
Go MenusChoose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  switch (k) {
    // Clamped before the step so that a stored value outside 1..9 moves on from the nearest end.
    case 1: s.TIMV = StepWrap(std::clamp(s.TIMV, 1, 9), forward, 1, 9); return Stay();
    case 2: s.SM = Flip(s.SM); return Stay();
    case 4: return LeaveToMainMenu(c);
    case 5: return To(Id::kPreferences);
    default: return Stay();
  }
}

// --------------------------------------------------------- CALCULATION

std::vector<std::string> CalculationItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  return {Mark("Aspect Nn-Mc ", s.ASMC == 1), Mark("Auto-Noon    ", s.TMM == 1),
          s.EPH == 1 ? "Eph. Precise " : "Eph. Classic ", c.MainMenuText(), "Exit"};
}
Go CalculationChoose(Ctx& c, int k, bool forward) {
  switch (k) {
    // ASMC is not flipped here: the change is left to the chart command, and code "5.1" leads back
    // to this menu. Space does nothing on this item.
    case 1: return forward ? Command(std::string(1, static_cast<char>(96)), "5.1") : Stay();
    case 2:
      if (forward) c.st.settings.TMM = Flip(c.st.settings.TMM);
      return Stay();
    case 3:  // Classic / Precise: two values, so either way steps to the other
      c.st.settings.EPH = Flip(c.st.settings.EPH);
      return Stay();
    case 4: return LeaveToMainMenu(c);
    case 5: return To(Id::kPreferences);
    default: return Stay();
  }
}

// ------------------------------------------------------ REPORT OPTIONS

std::vector<std::string> ReportOptionsItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  return {"Html Options  ", "Analysis Data ", "Interpretation", "Natal Rep Title",
          s.EDITM == 1 ? "MS Win Notepad" : "MS Win Wordpad", Mark("Designs", s.DESM == 1), "", c.MainMenuText(),
          "Exit"};
}
Go ReportOptionsChoose(Ctx& c, int k, bool) {
  Settings& s = c.st.settings;
  switch (k) {
    case 1: return To(Id::kHtml1);
    case 2: return To(Id::kAnalysisData);
    case 3: return To(Id::kInterpretation);
    case 4: {
      // The entry works on a copy, and the title is trimmed and put in capitals only once
      // confirmed. An empty title is accepted.
      std::string title = s.REPNN;
      if (EnterLine(c, "REPORT ID:", title, 40)) s.REPNN = ToUpper(Trim(title));
      return Stay();
    }
    case 5:
      // Moves between 1 and 2. Other values a defaults file may bring, 0 or 3, both become 1 on
      // the first choice, and until then the label shows them as Wordpad.
      s.EDITM += 1;
      if (s.EDITM > 2) s.EDITM = 1;
      return Stay();
    case 6: s.DESM = Flip(s.DESM); return Stay();
    case 8: return LeaveToMainMenu(c);
    case 9: return To(Id::kPreferences);
    default: return Stay();
  }
}

std::vector<std::string> AnalysisDataItems(const Ctx& c) {
  // There is no stored flag for default or user-defined: the mark comes from comparing the text.
  // Opening the user menus therefore changes nothing until an item is flipped, and flipping it
  // back can bring the default mark back.
  const bool isDefault = c.st.settings.ANALDAT == kAnalysisDefault;
  return {Mark("Default       ", isDefault), Mark("User-Defined  ", !isDefault), "", c.MainMenuText(), "Exit"};
}
Go AnalysisDataChoose(Ctx& c, int k, bool) {
  switch (k) {
    case 1: c.st.settings.ANALDAT = std::string(kAnalysisDefault); return Stay();
    case 2: return To(Id::kUserAnal1);
    case 4: return LeaveToMainMenu(c);
    case 5: return To(Id::kReportOptions);
    default: return Stay();
  }
}

// Item i of this list, counted from 0, belongs to character i + 2 of ANALDAT, because character 1
// is the leading "-" and has no item. The two user menus show 11 each.
constexpr const char* kAnalysisItems[22] = {
    "Elements      ", "Qualities     ", "Quarters      ", "Planets/Sign  ", "Hemispheres   ", "Quadrants     ",
    "House Types   ", "Element Houses", "Planets/House ", "Frequent Asp. ", "Major Aspects ", "Total Aspects ",
    "Esoteric Asp. ", "Pers/Collect. ", "Intense Asp.  ", "Intense Major ", "Rising Planets", "MC Planets    ",
    "Oriental/Cut. ", "Rulerships    ", "Chart Type    ", "Aspect Pattern"};

// First is the number of the page's first item, 1 or 12. On the second page item 11 is label 12 +
// 11 - 2 = 21 and character 12 + 11 = 23, the "V".
template <int First>
std::vector<std::string> UserAnalItems(const Ctx& c) {
  std::vector<std::string> items;
  for (int k = 1; k <= 11; ++k)
    items.push_back(Mark(kAnalysisItems[First + k - 2], CharacterOn(c.st.settings.ANALDAT, static_cast<size_t>(First + k))));
  items.push_back("Next >>>      ");
  items.push_back(c.MainMenuText());
  items.push_back("Exit");
  return items;
}
// Takes the character as First + k, as UserAnalItems does; if the two differed, the mark would
// show beside another item than the one chosen. Next makes the two pages lead to each other.
template <int First, Id Next>
Go UserAnalChoose(Ctx& c, int k, bool) {
  if (k >= 1 && k <= 11) {
    FlipCharacter(c.st.settings.ANALDAT, static_cast<size_t>(First + k), kAnalysisLetters);
    return Stay();
  }
  if (k == 12) return To(Next);
  if (k == 13) return LeaveToMainMenu(c);
  if (k == 14) return To(Id::kAnalysisData);
  return Stay();
}

// ------------------------------------------------------ INTERPRETATION

std::vector<std::string> InterpretationItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  // As with the analysis data, the default is known by its text alone.
  const bool isDefault = s.INTP == kInterpDefault;
  return {Mark("Default Method", isDefault), Mark("User Method", !isDefault),
          Mark("Introduction", s.INTRO == 1), Mark("Explanations", s.EXPL == 1), Mark("Explan File", s.EXPLF == 1),
          Mark("Interp Text", s.INTRP == 1),  Mark("Interp File", s.INTRPF == 1), Mark("Keywords", s.KEYW == 1),
          Mark("Keyword File", s.KEYWF == 1), "Misc", c.MainMenuText(), "Exit"};
}
Go InterpretationChoose(Ctx& c, int k, bool) {
  Settings& s = c.st.settings;
  // In the order of items 3 to 9, which pick their flag by position as k - 3. An item put among
  // them needs its flag put in the same place.
  int* flags[] = {&s.INTRO, &s.EXPL, &s.EXPLF, &s.INTRP, &s.INTRPF, &s.KEYW, &s.KEYWF};
  if (k >= 3 && k <= 9) {
    *flags[k - 3] = Flip(*flags[k - 3]);
    return Stay();
  }
  switch (k) {
    case 1: s.INTP = std::string(kInterpDefault); return Stay();
    case 2: return To(Id::kUserInterp1);
    case 11: return LeaveToMainMenu(c);
    case 12: return To(Id::kReportOptions);
    default: return Stay();  // 10 "Misc" has no function
  }
}

// The INTP$ character each item of the three user menus switches (0: the
// item is disabled).
struct UserInterpMenu {
  const char* items[11];
  // Runs beside items: entry n is the 1-based place in INTP that item n switches.
  int character[11];
};
// Each page has 11 entries, with empty texts where there are fewer items, so "Next", "Main Menu"
// and "Exit" are 12, 13 and 14 on all three. "Intro" has 2 and so switches the "A" of
// kInterpLetters.
constexpr UserInterpMenu kUserInterp[3] = {
    {{"Intro         ", "Chart Type    ", "Elements      ", "Qualities     ", "Quarters      ", "Planets/Sign  ",
      "Hemispheres   ", "Quadrants     ", "House Types   ", "Element-Houses", "Planets/House "},
     {2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}},
    {{"Frequent Asp. ", "Maj.Hard/Soft ", "Esoteric Asp. ", "Pers/Collect. ", "Intense Asp.  ", "Intense Major ",
      "Rising Planets", "MC Planets    ", "Oriental Plan.", "Cutting Plan. ", "Ascendant     "},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23}},
    // "Aspect Pattern" switches the pattern section (character 29);
    // "Rulerships" and "Chart Pattern" have no section of their own.
    {{"Planets/Signs ", "Signs/Houses  ", "Planets/Houses", "Aspects       ", "Aspects 2     ", "Rulerships    ",
      "Chart Pattern ", "Aspect Pattern", "", "", ""},
     {24, 0, 26, 27, 28, 0, 0, 29, 0, 0, 0}},
};

template <int M>
std::vector<std::string> UserInterpItems(const Ctx& c) {
  std::vector<std::string> items;
  const UserInterpMenu& m = kUserInterp[M];
  for (int k = 0; k < 11; ++k) {
    const int ch = m.character[k];
    // Items without a section are shown plain, so they never look switched on.
    items.push_back(ch > 0 ? Mark(m.items[k], CharacterOn(c.st.settings.INTP, static_cast<size_t>(ch))) : m.items[k]);
  }
  items.push_back("Next >>>      ");
  items.push_back(c.MainMenuText());
  items.push_back("Exit");
  return items;
}
template <int M>
Go UserInterpChoose(Ctx& c, int k, bool) {
  std::string& intp = c.st.settings.INTP;
  if (k >= 1 && k <= 11) {
    const int ch = kUserInterp[M].character[k - 1];
    // Items with 0 do nothing and leave the text as it is.
    if (ch == 0) return Stay();
    FlipCharacter(intp, static_cast<size_t>(ch), kInterpLetters);
    // The two aspect sections exclude each other.
    if ((ch == 27 || ch == 28) && CharacterOn(intp, static_cast<size_t>(ch))) {
      // Runs only when one of the pair has just been switched on, so both can be off. With 28 on,
      // choosing 27 sets "Z" and blanks the "[". CharacterOn also makes sure the text is long
      // enough before the other place is written.
      const size_t other = ch == 27 ? 28 : 27;
      if (CharacterOn(intp, other)) intp[other - 1] = ' ';
    }
    return Stay();
  }
  // The three pages lead round in a ring, the third back to the first.
  constexpr Id kNext[3] = {Id::kUserInterp2, Id::kUserInterp3, Id::kUserInterp1};
  if (k == 12) return To(kNext[M]);
  if (k == 13) return LeaveToMainMenu(c);
  if (k == 14) return To(Id::kInterpretation);
  return Stay();
}

// ---------------------------------------------------- PRN/SAVE OPTIONS

std::vector<std::string> PrnSaveItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  // Must test the same five values that item 6 sets. The mark then appears by itself when the
  // options happen to match, and goes when one of them is changed.
  const bool defaults = s.SCRPIC == 1 && s.SCRCOL == 1 && s.WHLDAT == 0 && s.SCRFRM == 1 && s.SYSPRN == 0;
  return {Mark("Screen as PCX ", s.SCRPIC == 0), Mark("Screen as GIF ", s.SCRPIC == 1),
          Mark("Color on White", s.SCRCOL == 1), Mark("Wheel & Data  ", s.WHLDAT == 1),
          Mark("Screen Frame  ", s.SCRFRM == 1), Mark("Default       ", defaults), "", "Exit"};
}
Go PrnSaveChoose(Ctx& c, int k, bool) {
  Settings& s = c.st.settings;
  switch (k) {
    // PCX and GIF are two items for one value, so choosing one takes the mark off the other.
    case 1: s.SCRPIC = 0; return Stay();
    case 2: s.SCRPIC = 1; return Stay();
    case 3: s.SCRCOL = Flip(s.SCRCOL); return Stay();  // on and off again
    case 4: s.WHLDAT = Flip(s.WHLDAT); return Stay();
    case 5: s.SCRFRM = Flip(s.SCRFRM); return Stay();
    case 6:
      s.SCRPIC = 1;
      s.SCRCOL = 1;
      s.WHLDAT = 0;
      s.SCRFRM = 1;
      s.SYSPRN = 0;
      return Stay();
    // Exit here leaves the screens with a blank as the chart command and no return code, while
    // Escape goes to PREFERENCES by the table.
    case 8: return Command(" ", "");
    default: return Stay();
  }
}

// ------------------------------------------------------------ DEFAULTS

// A settings file read whole and checked: the content, or "" with the line
// that says why it cannot be used.
// The settings of a defaults file, when it reads as exactly one settings
// file; otherwise the panel says why, naming the file, and nothing changes.
std::optional<Settings> UsableSettingsFile(Ctx& c, const char* name) {
  const FileRead read = ReadFileForChange(DataFile(c, name));
  // Starts as damaged because that is what remains when the file was read but ReadCleanSettings
  // did not take its content. The two tests below replace it when the file was missing or could
  // not be read.
  const char* why = "Damaged file:";
  if (read.status == FileRead::Status::kMissing) why = "File not found:";
  if (read.Failed()) why = "Cannot read:";
  if (read.status == FileRead::Status::kRead) {
    // The content is turned into a separate Settings, so the run's own settings are not changed
    // here.
    if (auto taken = ReadCleanSettings(read.content, name, c.st.settings)) return taken;
  }
  ShowDone(c, why, name);
  return std::nullopt;
}

// Reads PREF-CHT.DAT again, keeping the run's chart mode and transit state.
void ReloadSettings(Ctx& c) {
  Settings& s = c.st.settings;
  // These two belong to the run and not to the stored preferences, so they are put aside before
  // loading and put back after it.
  const std::string QX = s.QX;
  const int TR = s.TR;
  // Passed as a local copy, so the run's own flag stays as it is, whatever the load does with it.
  int nonPermanent = static_cast<int>(c.st.path.nonPermanent);
  LoadSettings(s, SettingsFiles::In(c.st.dataDir), nonPermanent);
  s.QX = QX;
  s.TR = TR;
}

// The settings of one group taken from the factory settings.
void ResetGroup(Ctx& c, int item) {
  // Even a single group needs the whole file to read properly, and UsableSettingsFile has then
  // already told the user why not. Only the settings in memory change here; they reach the disk
  // with the save on leaving.
  const std::optional<Settings> factory = UsableSettingsFile(c, "PREFCHT3.DAT");
  if (!factory) return;
  const Settings& f = *factory;
  Settings& s = c.st.settings;
  const char* first = "";
  // The item numbers are those of the defaults menu. The report group, 8, is missing here because
  // it comes from a file of its own.
  switch (item) {
    case 4:
      s.HNM = f.HNM; s.HNMF = f.HNMF; s.PDL = f.PDL; s.ADL = f.ADL; s.PPL = f.PPL; s.APL = f.APL;
      s.DG360 = f.DG360; s.DG5 = f.DG5; s.DG10 = f.DG10; s.CHWM = f.CHWM; s.DEGM = f.DEGM; s.DEGR = f.DEGR;
      s.DEGT = f.DEGT; s.DEGL = f.DEGL; s.W = f.W; s.PLM = f.PLM;
      // Values worked out from the ones just copied would still be the old ones, so they are
      // computed again before the chart is drawn.
      ComputeDerivedSettings(s);
      first = "Chart Wheel";
      break;
    case 5: s.SYM = f.SYM; s.SYMX = f.SYMX; first = "Data/Display"; break;
    case 6: s.TIMV = f.TIMV; s.SM = f.SM; first = "Menus"; break;
    case 7: s.ASMC = f.ASMC; s.TMM = f.TMM; first = "Calculation"; break;
    case 9:
      s.SCRPIC = f.SCRPIC; s.SYSPRN = f.SYSPRN; s.SCRCOL = f.SCRCOL; s.SCRFRM = f.SCRFRM; s.WHLDAT = f.WHLDAT;
      first = "Print/Save";
      break;
    case 10:
      s.PCOLR = f.PCOLR; s.ZCOLR = f.ZCOLR; s.HTCOLR = f.HTCOLR; s.ASCOLR = f.ASCOLR; s.ASPCOLR = f.ASPCOLR;
      s.CHWC = f.CHWC; s.HCLC = f.HCLC; s.DEGC = f.DEGC; s.NCOLR = f.NCOLR;
      first = "Colors";
      break;
    default: return;
  }
  ShowDone(c, first, "Defaults Reset");
}

std::vector<std::string> DefaultsItems(const Ctx& c) {
  return {"Reset Defaults", "Save User Def.", "Load User Def.", "Chart Wheel", "Data/Display", "Menus",
          "Calculation",   "Report",         "Print/Save",     "Colors",      "",             c.MainMenuText(), "Exit"};
}
Go DefaultsChoose(Ctx& c, int k, bool) {
  const SettingsFiles files = SettingsFiles::In(c.st.dataDir);
  std::string why;
  switch (k) {
    case 1:
    case 3: {
      // Both items replace the settings in full and differ only in the file they start from and in
      // the message.
      const char* source = k == 1 ? "PREFCHT3.DAT" : kUserSettingsFile;
      const std::optional<Settings> taken = UsableSettingsFile(c, source);
      if (!taken) return Stay();
      const std::string content = FormatSettings(*taken);
      // The settings file and its backup get the same content in one batch. Nothing in memory has
      // changed yet, so when the write fails the run goes on with its old settings.
      FileBatch batch;
      batch.Add(files.prefCht, content);
      batch.Add(files.backup, content);
      if (!batch.Commit()) {
        ShowDone(c, "Cannot write", "PREF-CHT.DAT");
        return Stay();
      }
      // Comes after the commit because it reads the file just written; before it, the old settings
      // would be loaded again.
      ReloadSettings(c);
      if (k == 1)
        ShowDone(c, "All Horistell", "Defaults Reset");
      else
        ShowDone(c, "User Defaults", "Loaded.       ");
      return Stay();
    }
    case 2: {
      // The ordinary settings are saved first, with the run's non-permanent flag passed on, and
      // then the user's own file gets the settings as they are in memory.
      SaveSettings(c.st.settings, files, static_cast<int>(c.st.path.nonPermanent));
      if (WriteDurableFile(DataFile(c, kUserSettingsFile), FormatSettings(c.st.settings)))
        ShowDone(c, "User Defaults", "Saved.        ");
      else
        ShowDone(c, "Cannot write", kUserSettingsFile);
      return Stay();
    }
    case 8:
      // Changes the settings only when the whole file was read, so the message below holds.
      if (!LoadReportDefaults(c.st.settings, DataFile(c, kReportDefaultsFile), &why)) {
        ShowDone(c, why.substr(0, 18), "Nothing changed");
        return Stay();
      }
      // The report reset is saved at once, unlike the groups of ResetGroup, which wait for the
      // save on leaving.
      SaveSettings(c.st.settings, files, static_cast<int>(c.st.path.nonPermanent));
      ShowDone(c, "Report       ", "Defaults Reset");
      return Stay();
    case 4: case 5: case 6: case 7: case 9: case 10:
      ResetGroup(c, k);
      return Stay();
    case 12: return LeaveToMainMenu(c);
    // Exit leaves the screens altogether here, while Escape goes back to PREFERENCES.
    case 13: return Leave(PrefsLeave::kExit);
    default: return Stay();
  }
}

// ------------------------------------------------------------- the tree

const MenuDef kMenus[] = {
    {Id::kPreferences, "PREFERENCES", PreferencesItems, PreferencesChoose, Id::kPreferences},
    {Id::kChartWheel, "CHARTWHEEL", ChartWheelItems, ChartWheelChoose, Id::kPreferences},
    {Id::kChartOptions2, "CHART OPTIONS 2", ChartOptions2Items, ChartOptions2Choose, Id::kChartWheel},
    {Id::kDataDisplay, "DATA / DISPLAY", DataDisplayItems, DataDisplayChoose, Id::kPreferences},
    {Id::kMenus, "MENUS", MenusItems, MenusChoose, Id::kPreferences},
    {Id::kCalculation, "CALCULATION", CalculationItems, CalculationChoose, Id::kPreferences},
    {Id::kReportOptions, "REPORT OPTIONS", ReportOptionsItems, ReportOptionsChoose, Id::kPreferences},
    {Id::kAnalysisData, "ANALYSIS DATA", AnalysisDataItems, AnalysisDataChoose, Id::kReportOptions},
    {Id::kUserAnal1, "USER ANAL.1", UserAnalItems<1>, UserAnalChoose<1, Id::kUserAnal2>, Id::kAnalysisData},
    {Id::kUserAnal2, "USER ANAL.2", UserAnalItems<12>, UserAnalChoose<12, Id::kUserAnal1>, Id::kAnalysisData},
    {Id::kInterpretation, "INTERPRETATION", InterpretationItems, InterpretationChoose, Id::kReportOptions},
    {Id::kUserInterp1, "USER INTERP.1", UserInterpItems<0>, UserInterpChoose<0>, Id::kInterpretation},
    {Id::kUserInterp2, "USER INTERP.2", UserInterpItems<1>, UserInterpChoose<1>, Id::kInterpretation},
    {Id::kUserInterp3, "USER INTERP.3", UserInterpItems<2>, UserInterpChoose<2>, Id::kInterpretation},
    {Id::kPrnSave, "PRN/SAVE OPTIONS", PrnSaveItems, PrnSaveChoose, Id::kPreferences},
    {Id::kDefaults, "DEFAULTS", DefaultsItems, DefaultsChoose, Id::kPreferences},
};

// Looks in this file's table and then in the HTML one. The reference is to a constant table, so it
// stays good while menus change.
const MenuDef& Def(Id id) {
  for (const MenuDef& d : kMenus)
    if (d.id == id) return d;
  if (const MenuDef* h = HtmlMenuDef(id)) return *h;
  // An Id found in neither table opens PREFERENCES, so the loop always has a menu to show.
  return kMenus[0];
}

// Coming from the report menu decides the start whatever the code says. An empty or unknown code
// starts at PREFERENCES.
Id StartMenu(const std::string& code, bool fromReport) {
  if (fromReport) return Id::kReportOptions;
  struct Code {
    const char* text;
    Id id;
  };
  // The codes that Command sends out with a chart command are in this list, so that the screens
  // can open again where they were left. A new code has to be added in both places.
  constexpr Code kCodes[] = {{"1.1", Id::kChartWheel},   {"1.2", Id::kChartOptions2}, {"2.1", Id::kDataDisplay},
                             {"3.1", Id::kMenus},        {"4.1", Id::kReportOptions}, {"5.1", Id::kCalculation},
                             {"PSO", Id::kPrnSave}};
  for (const Code& c : kCodes)
    if (code == c.text) return c.id;
  return Id::kPreferences;
}

}  // namespace
}  // namespace prefs

// Uses the same two functions as PrefsMenu, so it follows any change of layout. With n = 5 and k =
// 2 it gives 325 + 23 + 11 = 359; k counts from 1.
int PrefsItemCentre(int n, int k) noexcept { return prefs::MenuTop(n) + (k - 1) * prefs::Pitch(n) + prefs::Pitch(n) / 2; }

PrefsResult RunPreferences(ScreenLayer& screen, RunState& state, const PrefsHooks& hooks,
                           const std::string& returnCode, bool fromReportMenu) {
  using namespace prefs;
  // Holds references to the caller's screen, state and hooks, so changes made by the menus go
  // straight into the run's settings. Italic starts at 0 and stays so when the user's file cannot
  // be read.
  Ctx c{screen, state, hooks, fromReportMenu, 0};
  // The italic switch is kept in HTML-USR.DAT only.
  if (const auto user = ReadHtmlValues(DataFile(c, kHtmlUserFile), 0, nullptr))
    c.italic = static_cast<int>(ParseLeadingNumber(user->line[11])) == 1 ? 1 : 0;
  const Id start = StartMenu(returnCode, fromReportMenu);
  Id current = start;
  for (;;) {
    const MenuDef& def = Def(current);
    const Menu menu = BuildMenu(def, c);
    ShowMenuScreen(c, menu, "SPACE / RMB:", "Previous Value");
    const MenuResult r = RunMenu(screen, state.menus, menu);
    Go go;
    if (r.outcome == MenuOutcome::kCancelled) {
      // PREFERENCES has itself as its back menu, so Escape there must leave; going to back would
      // only show it again.
      if (current == Id::kPreferences || (current == start && start != Id::kPreferences && def.back == current)) {
        go = Leave(PrefsLeave::kExit);
      } else {
        go = To(def.back);
      }
    } else if (r.outcome == MenuOutcome::kChosen || r.outcome == MenuOutcome::kSpace) {
      // Enter or the left button counts as forward and Space as back. Menus whose items have no
      // direction ignore the flag.
      go = def.choose(c, r.choice, r.outcome == MenuOutcome::kChosen);
    } else {
      continue;
    }
    if (go.kind == Go::kTo) current = go.to;
    if (go.kind != Go::kLeave) continue;
    // The single way out after a choice or Escape, so the choice functions need not save before
    // they return Leave. It also runs before a chart command or a browser search is handed to the
    // caller.
    SaveSettings(state.settings, SettingsFiles::In(state.dataDir), static_cast<int>(state.path.nonPermanent));
    return go.result;
  }
}

}  // namespace hs
