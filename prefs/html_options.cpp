// The HTML options: nine numbered pages, the background menu and the colour
// picker, and the files of HTML defaults.
#include <algorithm>
#include <cctype>

#include "internal.h"
#include "menus.h"
#include "settings.h"
#include "textio.h"

namespace hs {

// Three shades of each of six hues, in the order the picker's item 6 steps through them. CCN
// counts them from 1, so entry CCN - 1 is the current one. The names are padded to 11 characters
// so that the " -/+" put after them stays in one place, and the texts are in capitals like the
// rest of the picker's colours.
const NamedColour kNamedColours[18] = {
    {"Lite Blue  ", "#0000FF"}, {"Med. Blue  ", "#0000AA"}, {"Dark Blue  ", "#000055"},
    {"Lite Green ", "#00FF00"}, {"Med. Green ", "#00AA00"}, {"Dark Green ", "#005500"},
    {"Lite Red   ", "#FF0000"}, {"Med. Red   ", "#AA0000"}, {"Dark Red   ", "#550000"},
    {"Lite Violet", "#FF00FF"}, {"Med. Violet", "#AA00AA"}, {"Dark Violet", "#550055"},
    {"Lite Brown ", "#FFFF55"}, {"Med. Brown ", "#AAAA55"}, {"Dark Brown ", "#555500"},
    {"Lite Turq  ", "#00FFFF"}, {"Med. Turq  ", "#00AAAA"}, {"Dark Turq  ", "#005555"},
};

// Accepts exactly "#" and six hex digits in either case; "#FFF" and "FF0000" are both refused. The
// picker and GreyBackground cut colours up by fixed positions, so a text has to pass here before
// they touch it.
bool IsColourText(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  // The characters are taken as unsigned char because isxdigit is undefined for negative values,
  // which a plain char above 127 can have.
  return std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// ------------------------------------------------------------ the files

namespace {

// Which of the 45 values are numbers (the rest are texts).
bool NumberLine(int n) {
  // This list must name the same values for which FieldOf gives a number pointer. HtmlValues holds
  // only texts, so when a file is written this is the one thing that tells a number from a text.
  return n == 1 || n == 2 || n == 5 || (n >= 7 && n <= 14) || n == 34 || n == 35 || n >= 40;
}

// Points into the Settings, or at the italic switch, that FieldOf was given, so it is good only
// while those live. One of the two pointers is set for a known value, and both are null for an
// unknown one.
struct HtmlField {
  int* number = nullptr;
  std::string* text = nullptr;
};
// Field of value n (1..45); the italic switch (11) is passed apart.
HtmlField FieldOf(Settings& s, int n, int& italic) {
  // The case numbers are the places of the values in the defaults files and in the ranges of
  // kHtmlGroups. Renumbering one changes what existing files mean, and NumberLine and the groups
  // would have to follow.
  switch (n) {
    case 1: return {&s.HTML, nullptr};
    case 2: return {&s.HTMBGC, nullptr};
    case 3: return {nullptr, &s.BGCOLR};
    case 4: return {nullptr, &s.TEXTR};
    case 5: return {&s.BORDER, nullptr};
    case 6: return {nullptr, &s.TBCOLR};
    case 7: return {&s.CELSPC, nullptr};
    case 8: return {&s.HBOLD, nullptr};
    case 9: return {&s.TBOLD, nullptr};
    case 10: return {&s.DTBOLD, nullptr};
    case 11: return {&italic, nullptr};
    case 12: return {&s.HSIZE, nullptr};
    case 13: return {&s.TSIZE, nullptr};
    case 14: return {&s.HCENT, nullptr};
    case 15: return {nullptr, &s.HSPC};
    case 16: return {nullptr, &s.HDCOLR};
    case 17: return {nullptr, &s.HEADC};
    case 18: return {nullptr, &s.FONTC};
    case 19: return {nullptr, &s.TXCOLR};
    case 34: return {&s.WBM, nullptr};
    case 35: return {&s.WB, nullptr};
    case 36: return {nullptr, &s.WB1};
    case 37: return {nullptr, &s.WB2};
    case 38: return {nullptr, &s.WBPATH};
    case 39: return {nullptr, &s.REPP};
    case 40: return {&s.HIMG, nullptr};
    case 41: return {&s.ZIMG, nullptr};
    case 42: return {&s.PING, nullptr};
    case 43: return {&s.AING, nullptr};
    case 44: return {&s.SIMG, nullptr};
    case 45: return {&s.DIMG, nullptr};
    default:
      // Values 20 to 33 are the fourteen single colours: 20 is FCOLR[1], 25 is FCOLR[6], the last
      // heading colour, 26 is FCOLR[7], the first text colour, and 33 is FCOLR[14].
      if (n >= 20 && n <= 33) return {nullptr, &s.FCOLR[static_cast<size_t>(n - 19)]};
      return {};
  }
}

}  // namespace

HtmlValues HtmlValuesOf(const Settings& settings, int italic) {
  // FieldOf hands out pointers that can be written through, so it needs a Settings that is not
  // const. The copy serves that, and the caller's settings stay as they are.
  Settings s = settings;
  HtmlValues v;
  for (int n = 1; n <= kHtmlValues; ++n) {
    const HtmlField f = FieldOf(s, n, italic);
    // With no number pointer the text pointer is followed untested, so each n up to kHtmlValues
    // needs a field in FieldOf. A new value has to be added there before the count is raised.
    v.line[static_cast<size_t>(n)] = f.number ? std::to_string(*f.number) : *f.text;
  }
  return v;
}

// Sets the values first..last, both included, and leaves the others alone, which is how page 9
// resets a single group. The range is cut to 1..kHtmlValues, and a first above last changes
// nothing. Italic is passed by reference because it lives in Ctx and not in Settings.
void ApplyHtmlValues(Settings& s, const HtmlValues& v, int first, int last, int& italic) {
  for (int n = std::max(1, first); n <= std::min(kHtmlValues, last); ++n) {
    const HtmlField f = FieldOf(s, n, italic);
    const std::string& value = v.line[static_cast<size_t>(n)];
    // The field decides the type here, not the text read: a number field takes the leading number
    // of its text, rounded to an int, and a text field takes the text as it stands.
    if (f.number)
      *f.number = static_cast<int>(RoundHalfEven(ParseLeadingNumber(value)));
    else if (f.text)
      *f.text = value;
  }
}

// Writes the values in order from 1, with nothing before them, so ReadHtmlValues reads the result
// back with a skip of 0.
std::string FormatHtmlValues(const HtmlValues& v) {
  LineWriter out;
  for (int n = 1; n <= kHtmlValues; ++n) {
    const std::string& value = v.line[static_cast<size_t>(n)];
    // Number lines are parsed and rounded again before writing, so a stray text in a number field
    // cannot get into the file as a text.
    if (NumberLine(n))
      out.Integer(static_cast<long>(RoundHalfEven(ParseLeadingNumber(value))));
    else
      out.Text(ItemTextForm(value));
  }
  return out.Content();
}

// Gives all the values or none: a file that ends too early yields nullopt and not a half-filled
// set, so callers can apply the result without checking it. The reason goes to why, which may be
// null, and is written only on failure.
std::optional<HtmlValues> ReadHtmlValues(const std::string& path, int skip, std::string* why) {
  const auto content = ReadWholeFile(path);
  // With no slash in the path find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
  // is taken as the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (!content) {
    if (why) *why = "File not found: " + name;
    return std::nullopt;
  }
  try {
    ItemReader items(UpToEndMark(*content), name);
    // The caller says how many items stand before value 1: page 9 passes 2 for the file its resets
    // read and 0 for the user's file, which FormatHtmlValues wrote.
    items.Skip(skip);
    HtmlValues v;
    // Numbers are read as texts too; ApplyHtmlValues turns them into ints when it knows the field.
    for (int n = 1; n <= kHtmlValues; ++n) v.line[static_cast<size_t>(n)] = items.Text();
    return v;
  } catch (const FileError&) {
    if (why) *why = "Damaged file: " + name;
    return std::nullopt;
  }
}

namespace prefs {
namespace {

// ------------------------------------------------------------ colour picker

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// The menus take slots 20 to 45, one for each Id, and CONTINUE takes 46, which is 20 + kCount.
// This is the next free one. A new Id pushes CONTINUE up to 47, so this number has to go up with
// it.
constexpr int kPickerSlot = 47;  // menu position table slot

// Only kSaved means the target was written. kBack and kMainMenu both drop the edited colour, and
// kMainMenu also makes Pick leave the screens.
enum class PickerEnd { kBack, kSaved, kMainMenu };

// Component k is 0 for red, 1 for green and 2 for blue. In "#12AB9F" component 1 starts at
// position 3 and is "AB". The text must have passed IsColourText.
std::string Component(const std::string& colour, int k) { return colour.substr(static_cast<size_t>(1 + 2 * k), 2); }

// Steps component k's first digit and makes the component that digit twice.
void StepComponent(std::string& colour, int k, bool forward) {
  // The digit is put in capitals because kHexDigits holds only capitals and a small letter would
  // not be found.
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(colour[static_cast<size_t>(1 + 2 * k)])));
  size_t d = kHexDigits.find(first);
  if (d == std::string_view::npos) d = 0;
  // Adding 15 steps back by one modulo 16 without taking an unsigned value below zero. Forward
  // turns "3A" into "44", since the second digit is dropped; back turns "0F" into "FF".
  d = forward ? (d + 1) % 16 : (d + 15) % 16;
  colour[static_cast<size_t>(1 + 2 * k)] = colour[static_cast<size_t>(2 + 2 * k)] = kHexDigits[d];
}

// A sample of the colour being edited beside its text on the information
// panel, in a palette entry of its own while the picker is up.
void DrawColourSample(ScreenLayer& screen, const std::string& colour) {
  // Brings a component from 0..255 down to the palette's 0..63: "FF" is 255 and gives 63, "AA" is
  // 170 and gives 42. stoul throws on a text without hex digits, so the colour must be a checked
  // one.
  auto level = [&](int k) { return static_cast<int>(std::stoul(colour.substr(static_cast<size_t>(1 + 2 * k), 2), nullptr, 16)) / 4; };
  screen.SetPalette(kColourSampleEntry, level(0), level(1), level(2));
  PointerHidden hidden(screen);
  screen.FillBox(kColourSampleX, kColourSampleY, kColourSampleX + 27, kColourSampleY + 13, kColourSampleEntry);
  screen.DrawBox(kColourSampleX, kColourSampleY, kColourSampleX + 27, kColourSampleY + 13, 15);
}

PickerEnd RunColourPicker(Ctx& c, const std::string& title, std::string& target) {
  // Holds the palette for as long as the picker runs. DrawColourSample changes an entry on each
  // pass, and being a local object this gives it back on whichever return is taken.
  const PaletteKept palette(c.screen);
  // The picker works on a copy, so the setting changes only at "Save & Exit". A setting that is no
  // colour, such as an empty one, starts as black.
  std::string colour = IsColourText(target) ? ToUpper(target) : "#000000";
  Settings& s = c.st.settings;
  // CCN comes from the settings and is used as an index just below, so a value outside 1..18 is
  // set to 1 first.
  if (s.CCN < 1 || s.CCN > 18) s.CCN = 1;
  std::string problem;
  for (;;) {
    // The menu is built anew on each pass because its labels show the current components and the
    // current colour name.
    const Menu m = PrefsMenu(kPickerSlot, title,
                             {"RGB Red Hex# " + Component(colour, 0), "RGB Green H# " + Component(colour, 1),
                              "RGB Blue Hx# " + Component(colour, 2), "Black", "White",
                              std::string(kNamedColours[s.CCN - 1].name) + " -/+", "Type RGB Hex#",
                              c.MainMenuText(), "Save & Exit"});
    ShowMenuScreen(c, m, problem.empty() ? "Color: " + colour : problem,
                   problem.empty() ? "SPACE / RMB: back" : colour);
    // The sample has to come after ShowMenuScreen, which paints the information panel it lies on.
    DrawColourSample(c.screen, colour);
    // The message has just been shown, so it is cleared here and gives way to the colour line on
    // the next pass.
    problem.clear();
    const MenuResult r = RunMenu(c.screen, c.st.menus, m);
    if (r.outcome == MenuOutcome::kCancelled) return PickerEnd::kBack;
    // Any other outcome draws the screen again and changes nothing.
    if (r.outcome != MenuOutcome::kChosen && r.outcome != MenuOutcome::kSpace) continue;
    const bool forward = r.outcome == MenuOutcome::kChosen;
    switch (r.choice) {
      case 1: case 2: case 3: StepComponent(colour, r.choice - 1, forward); break;
      case 4: colour = "#000000"; break;
      case 5: colour = "#FFFFFF"; break;
      case 6:
        // CCN is stepped before the colour is taken, so from entry 1 a forward step gives entry 2,
        // "#0000AA". It is a setting, so the place in the list is kept even when the colour is not
        // saved.
        s.CCN = StepWrap(s.CCN, forward, 1, 18);
        colour = kNamedColours[s.CCN - 1].text;
        break;
      case 7: {
        std::string typed = colour;
        if (EnterLine(c, "RGB HEX# (#RRGGBB):", typed, 7)) {
          typed = ToUpper(Trim(typed));
          // The typed text is checked before it becomes the colour, since Component and the sample
          // rely on its form. A refused text leaves the old colour and is named on the next pass.
          if (IsColourText(typed))
            colour = typed;
          else
            problem = "Not a colour: " + typed.substr(0, 5);
        }
        break;
      }
      case 8: return PickerEnd::kMainMenu;
      // The one place where the caller's setting is written.
      case 9: target = colour; return PickerEnd::kSaved;
      default: break;
    }
  }
}

// Runs the picker for a setting; Main Menu in it leaves the screens.
Go Pick(Ctx& c, const std::string& title, std::string& target) {
  // Saved and cancelled both come back as Stay, so the menu that opened the picker is drawn again
  // with whatever the setting now holds.
  return RunColourPicker(c, title, target) == PickerEnd::kMainMenu ? LeaveToMainMenu(c) : Stay();
}

// The paging item and the two that end every page n (2..9).
void AddPageEnd(std::vector<std::string>& items, const Ctx& c, int n) {
  // The order of these three must agree with PageEnd, which knows them as first, first + 1 and
  // first + 2.
  items.push_back("<<< " + std::to_string(n) + " >>>");
  items.push_back(c.MainMenuText());
  items.push_back("Exit");
}
// Works because kHtml1 to kHtml9 stand next to each other in Id; an entry put between them would
// break the count.
Id PageId(int n) { return static_cast<Id>(static_cast<int>(Id::kHtml1) + (n - 1)); }
// The paging item (k == first) and the end items of page n.
Go PageEnd(Ctx& c, int n, int k, int first, bool forward) {
  // Pages turn in a ring of nine. Forward, page 9 gives 9 % 9 + 1 = 1; back, page 2 gives 9 % 9 +
  // 1 = 1 and page 9 gives 16 % 9 + 1 = 8.
  if (k == first) return To(PageId(forward ? (n % 9) + 1 : (n + 7) % 9 + 1));
  if (k == first + 1) return LeaveToMainMenu(c);
  // Exit on pages 2 to 9 goes up to page 1, not out of the HTML options.
  if (k == first + 2) return To(Id::kHtml1);
  return Stay();
}
std::string Count(std::string_view text, int value) { return std::string(text) + std::to_string(value); }

// ------------------------------------------------------------ page 1

std::vector<std::string> Page1Items(const Ctx& c) {
  // The positions count: items 2 to 9 open the page of the same number, and the empty tenth item
  // is a gap that Page1Choose ignores.
  return {Mark("Html Report   ", c.st.settings.HTML == 1), "Background", "Font Style", "Spaces", "Head Colors",
          "Text Colors", "Browsers", "Images  ", "Defaults", "", "<<< 1 >>>", c.MainMenuText(), "Exit"};
}
Go Page1Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  if (k == 1) {
    // A value of 3 counts as switched on, so it is first made 1 and the next line turns it off. A
    // 0 becomes 1.
    if (s.HTML == 3) s.HTML = 1;
    s.HTML = s.HTML == 1 ? 0 : 1;
    if (s.REP.empty()) s.REP = "REPORT.TXT";
    // The report's name follows the switch: "REPORT.TXT" becomes "REPORT.HTM" and back. The base
    // ends before the first dot, and a name without a dot is kept whole and gains the ending.
    const std::string base = s.REP.substr(0, s.REP.find('.'));
    s.REP = base + (s.HTML == 1 ? ".HTM" : ".TXT");
    return Stay();
  }
  if (k >= 2 && k <= 9) return To(PageId(k));
  // Page 1 has its own paging and Exit, because its Exit leads out to the report options and not
  // to itself.
  if (k == 11) return To(PageId(forward ? 2 : 9));
  if (k == 12) return LeaveToMainMenu(c);
  if (k == 13) return To(Id::kReportOptions);
  return Stay();
}

// ------------------------------------------------------------ page 2 and the background menu

std::vector<std::string> Page2Items(const Ctx& c) {
  const Settings& s = c.st.settings;
  std::vector<std::string> items = {"Background    ", Count("Table Border  ", s.BORDER), "Table Color   ",
                                    Count("Cell Space   ", s.CELSPC)};
  // Four items stand before the paging item, so Page2Choose passes 5 to PageEnd. The two numbers
  // change together when an item is added.
  AddPageEnd(items, c, 2);
  return items;
}
Go Page2Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  switch (k) {
    case 1: return To(Id::kBackground);
    // The clamp comes first so that a value out of range, say 9 from a file, steps from the
    // nearest end and not straight to the far one.
    case 2: s.BORDER = StepWrap(std::clamp(s.BORDER, 0, 5), forward, 0, 5); return Stay();
    case 3: return Pick(c, "TABLE COLOR", s.TBCOLR);
    // Dividing and multiplying by 2 brings an odd value down to an even one: 7 becomes 6 and steps
    // to 8. From 20 a forward step wraps to 0.
    case 4: s.CELSPC = StepWrap(std::clamp(s.CELSPC / 2 * 2, 0, 20), forward, 0, 20, 2); return Stay();
    default: return PageEnd(c, 2, k, 5, forward);
  }
}

// Grey means three equal components, compared as texts: "#CCCCCC" is grey and "#CCCCCD" is not.
// The check of the form comes first because the cuts need seven characters.
bool GreyBackground(const std::string& colour) {
  return IsColourText(colour) && colour.substr(1, 2) == colour.substr(3, 2) && colour.substr(3, 2) == colour.substr(5, 2);
}
std::vector<std::string> BackgroundItems(const Ctx& c) {
  const Settings& s = c.st.settings;
  return {"Gray " + (GreyBackground(s.BGCOLR) ? s.BGCOLR : std::string()), "White         ", "Color " + s.BGCOLR,
          Mark("Texture       ", !s.TEXTR.empty()), c.MainMenuText(), "Exit"};
}
Go BackgroundChoose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  switch (k) {
    case 1:
      // HTMBGC runs from 10 to 15, and adding 55 gives the letters A to F: 12 gives 67, "C", and
      // so "#CCCCCC". A step forward from 15 wraps to "#AAAAAA".
      s.HTMBGC = StepWrap(std::clamp(s.HTMBGC, 10, 15), forward, 10, 15);
      s.BGCOLR = "#" + std::string(6, static_cast<char>(s.HTMBGC + 55));
      return Stay();
    case 2: s.BGCOLR = "#FFFFFF"; return Stay();
    case 3: return Pick(c, "BACKGROUND COLOR", s.BGCOLR);
    case 4:
      // The item works as a switch: a texture that is set is removed, and with none set the
      // caller's hook is asked for one. Without a hook nothing happens.
      if (s.TEXTR.empty()) {
        if (c.hooks.pickTexture) c.hooks.pickTexture();
      } else {
        s.TEXTR.clear();
      }
      return Stay();
    case 5: return LeaveToMainMenu(c);
    // Exit goes to page 1, while Escape goes by the menu table to page 2, where this menu was
    // opened.
    case 6: return To(Id::kHtml1);
    default: return Stay();
  }
}

// ------------------------------------------------------------ page 3

std::vector<std::string> Page3Items(const Ctx& c) {
  const Settings& s = c.st.settings;
  // The italic mark comes from the context, as Settings has no such field. The switch outlasts the
  // screens only if page 9 saves the user's defaults.
  std::vector<std::string> items = {Mark("Bold Headings ", s.HBOLD == 1), Mark("Bold Text     ", s.TBOLD == 1),
                                    Mark("Bold Text Data", s.DTBOLD == 1), Mark("Italic Text   ", c.italic == 1),
                                    Count("Heading Size  ", s.HSIZE),      Count("Text Size     ", s.TSIZE),
                                    Mark("Center Heading", s.HCENT == 1)};
  AddPageEnd(items, c, 3);
  return items;
}
Go Page3Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  switch (k) {
    case 1: s.HBOLD = Flip(s.HBOLD); return Stay();
    case 2: s.TBOLD = Flip(s.TBOLD); return Stay();
    case 3: s.DTBOLD = Flip(s.DTBOLD); return Stay();
    case 4: c.italic = Flip(c.italic); return Stay();
    case 5: s.HSIZE = StepWrap(std::clamp(s.HSIZE, 1, 3), forward, 1, 3); return Stay();
    case 6: s.TSIZE = StepWrap(std::clamp(s.TSIZE, 0, 2), forward, 0, 2); return Stay();
    case 7: s.HCENT = Flip(s.HCENT); return Stay();
    default: return PageEnd(c, 3, k, 8, forward);
  }
}

// ------------------------------------------------------------ page 4

constexpr const char* kSpaceItems[9] = {"Space at Top ", "Spc BirthData", "Spc Positions", "Spc Houses   ",
                                        "Spc Analysis ", "Spc Aspects1 ", "Spc Aspects2 ", "Spc Aspects3 ",
                                        "Spc Interpret"};
// Gives a text of at least nine digits, whatever the setting holds: "12" becomes "120000000", and
// a character that is no digit becomes "0". The menu and the choice both use it, so they agree on
// what a damaged setting means.
std::string SpacesText(std::string h) {
  if (h.size() < 9) h.resize(9, '0');
  for (char& ch : h)
    if (!std::isdigit(static_cast<unsigned char>(ch))) ch = '0';
  return h;
}
std::vector<std::string> Page4Items(const Ctx& c) {
  const std::string h = SpacesText(c.st.settings.HSPC);
  std::vector<std::string> items;
  for (int k = 0; k < 9; ++k) items.push_back(std::string(kSpaceItems[k]) + PadLeft(std::string(1, h[static_cast<size_t>(k)]), 2));
  AddPageEnd(items, c, 4);
  return items;
}
Go Page4Choose(Ctx& c, int k, bool forward) {
  if (k >= 1 && k <= 9) {
    std::string h = SpacesText(c.st.settings.HSPC);
    char& d = h[static_cast<size_t>(k - 1)];
    // d refers into h, so the step changes h itself, and the next line stores the whole text. A
    // "9" stepped forward becomes "0". This also stores the repaired form of a short or damaged
    // setting.
    d = static_cast<char>('0' + StepWrap(d - '0', forward, 0, 9));
    c.st.settings.HSPC = h;
    return Stay();
  }
  return PageEnd(c, 4, k, 10, forward);
}

// ------------------------------------------------------------ pages 5 and 6

struct ColourSwitches {
  // One row of data describes a whole page, which lets SwitchItems and SwitchChoose serve both
  // pages 5 and 6.
  const char* allItem;
  const char* allTitle;
  // These are pointers to members: they pick a field of Settings and are joined to the current
  // settings where they are used.
  std::string Settings::*all;
  std::string Settings::*switches;
  // The number of items also sets the least length of the switch text and the place of the paging
  // item: 8 for the six headings and 10 for the eight texts.
  std::vector<const char*> items;
  int firstColour;  // FCOLR index of the first switch
};
const ColourSwitches kHeadColours = {"All Headings  ", "ALL HEADINGS", &Settings::HDCOLR, &Settings::HEADC,
                                     {"Birthdata     ", "Positions     ", "House Cusps   ", "Analysis      ",
                                      "Aspects       ", "Interpret.    "},
                                     1};
const ColourSwitches kTextColours = {"All Text      ", "ALL TEXT", &Settings::TXCOLR, &Settings::FONTC,
                                     {"Birthdata     ", "Positions     ", "Houses        ", "Analysis      ",
                                      "Aspects       ", "Explanation   ", "Interpretation", "Keywords      "},
                                     7};

std::vector<std::string> SwitchItems(const Ctx& c, const ColourSwitches& t, int page) {
  const std::string& sw = c.st.settings.*t.switches;
  std::vector<std::string> items = {Mark(t.allItem, true)};
  // A switch text that is too short shows the missing switches as off; it is made longer only when
  // one of them is chosen.
  for (size_t k = 0; k < t.items.size(); ++k) items.push_back(Mark(t.items[k], k < sw.size() && sw[k] == '1'));
  AddPageEnd(items, c, page);
  return items;
}
Go SwitchChoose(Ctx& c, const ColourSwitches& t, int page, int k, bool forward) {
  Settings& s = c.st.settings;
  const int n = static_cast<int>(t.items.size());
  if (k == 1) return Pick(c, t.allTitle, s.*t.all);
  if (k >= 2 && k <= n + 1) {
    std::string& sw = s.*t.switches;
    if (sw.size() < static_cast<size_t>(n)) sw.resize(static_cast<size_t>(n), '0');
    char& ch = sw[static_cast<size_t>(k - 2)];
    ch = ch == '1' ? '0' : '1';
    // Switching on opens the picker for that colour at once, and leaving the picker with Escape
    // keeps the switch on. Item k belongs to switch k - 2: on the text page item 3 is switch 1 and
    // colour FCOLR[7 + 3 - 2], which is FCOLR[8].
    if (ch == '1') return Pick(c, Trim(t.items[static_cast<size_t>(k - 2)]), s.FCOLR[static_cast<size_t>(t.firstColour + k - 2)]);
    return Stay();
  }
  return PageEnd(c, page, k, n + 2, forward);
}
std::vector<std::string> Page5Items(const Ctx& c) { return SwitchItems(c, kHeadColours, 5); }
Go Page5Choose(Ctx& c, int k, bool forward) { return SwitchChoose(c, kHeadColours, 5, k, forward); }
std::vector<std::string> Page6Items(const Ctx& c) { return SwitchItems(c, kTextColours, 6); }
Go Page6Choose(Ctx& c, int k, bool forward) { return SwitchChoose(c, kTextColours, 6, k, forward); }

// ------------------------------------------------------------ page 7

// The browsers of this system when none is set: the Firefox family stands
// for "Netscape", the Chromium family for "MS IE" (BRFIND finds the real
// ones).
constexpr const char* kFirstBrowserDefault = "/usr/bin/firefox";
constexpr const char* kSecondBrowserDefault = "/usr/bin/chromium";
constexpr const char* kReportFolderDefault = ".";

// The four help lines of NI-EX.DAT from a byte position; none when the
// file cannot be read.
std::vector<std::string> BrowserHelp(const Ctx& c, size_t at) {
  // The file is read again for each entry line, and without it the entry simply has no help lines.
  const auto content = ReadWholeFile(DataFile(c, kBrowserHelpFile));
  return content ? BrowserHelpLines(*content, at) : std::vector<std::string>{};
}

std::vector<std::string> Page7Items(const Ctx& c) {
  const Settings& s = c.st.settings;
  std::vector<std::string> items = {Mark("Run in Browser", s.WBM == 1), Mark("Netscape 3+   ", s.WB == 0),
                                    Mark("Microsoft IE  ", s.WB == 1), "Browser Path  ",
                                    "Report Path   ", "Find Netscape ", "Find MS IE    "};
  AddPageEnd(items, c, 7);
  return items;
}
Go Page7Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  switch (k) {
    case 1: s.WBM = Flip(s.WBM); return Stay();
    case 2:
      // WBPATH repeats the path of the browser that WB selects. Choosing a browser and typing a
      // path both set it, so another way of changing WB, WB1 or WB2 has to do the same.
      s.WB = 0;
      if (s.WB1.empty()) s.WB1 = kFirstBrowserDefault;
      s.WBPATH = s.WB1;
      return Stay();
    case 3:
      s.WB = 1;
      if (s.WB2.empty()) s.WB2 = kSecondBrowserDefault;
      s.WBPATH = s.WB2;
      return Stay();
    case 4: {
      // Paths are kept as typed: file names are case-sensitive here.
      std::string path = s.WB == 1 ? s.WB2 : s.WB1;
      if (EnterLine(c, "BROWSER:", path, 60, BrowserHelp(c, kBrowserPathHelp))) {
        path = Trim(path);
        (s.WB == 1 ? s.WB2 : s.WB1) = path;
        s.WBPATH = path;
      }
      return Stay();
    }
    case 5: {
      // The default is put in before the entry opens, so it stays even when Escape leaves the
      // line.
      if (s.REPP.empty()) s.REPP = kReportFolderDefault;
      std::string path = s.REPP;
      if (EnterLine(c, "REPORT PATH:", path, 60, BrowserHelp(c, kReportPathHelp))) {
        path = Trim(path);
        s.REPP = path.empty() ? kReportFolderDefault : path;
      }
      return Stay();
    }
    case 6:
    case 7: {
      const char* which = k == 6 ? "NETSCAPE" : "MS INTERNET EXPLORER";
      // The name is on disk before the screens are left for the search. If it cannot be written,
      // the menu stays and nothing is started.
      if (!WriteDurableFile(DataFile(c, kFindBrowserFile), std::string(which) + "\r\n")) {
        ShowDone(c, "Cannot write", kFindBrowserFile);
        return Stay();
      }
      return Leave(PrefsLeave::kBrowserSearch);
    }
    default: return PageEnd(c, 7, k, 8, forward);
  }
}

// ------------------------------------------------------------ page 8

std::vector<std::string> Page8Items(const Ctx& c) {
  const Settings& s = c.st.settings;
  std::vector<std::string> items = {"All Images    ",
                                    Mark("Heading Images", s.HIMG == 1), Mark("Zodiac Glyphs ", s.ZIMG == 1),
                                    Mark("Planet Glyphs ", s.PING == 1), Mark("Aspect Glyphs ", s.AING == 1),
                                    Mark("Section Images", s.SIMG == 1), Mark("Divider Images", s.DIMG == 1)};
  AddPageEnd(items, c, 8);
  return items;
}
Go Page8Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  // In the order of items 2 to 7, which pick their switch by position as k - 2.
  int* images[] = {&s.HIMG, &s.ZIMG, &s.PING, &s.AING, &s.SIMG, &s.DIMG};
  // "All Images" only switches on; choosing it again does not switch the images off.
  if (k == 1) {
    for (int* v : images) *v = 1;
    return Stay();
  }
  if (k >= 2 && k <= 7) {
    *images[k - 2] = Flip(*images[k - 2]);
    return Stay();
  }
  return PageEnd(c, 8, k, 8, forward);
}

// ------------------------------------------------------------ page 9

struct DefaultsGroup {
  const char* item;
  // Both ends belong to the group and count values as FieldOf does.
  int first, last;
  const char* line;  // the first line shown after it
};
// The rows after the first cover 1 to 45 without gap or overlap. Value 1, the HTML switch itself,
// is in the Background group, so resetting that group resets the switch too.
constexpr DefaultsGroup kHtmlGroups[] = {
    {"All Defaults  ", 1, 45, "All Html "},   {"Background    ", 1, 7, "Background "},
    {"Font Styles   ", 8, 14, "Font Styles"}, {"Spaces        ", 15, 15, "Html Space "},
    {"Colors        ", 16, 33, "Html Color "}, {"Browsers      ", 34, 39, "Web Browser"},
    {"Images        ", 40, 45, "Html Image "},
};

std::vector<std::string> Page9Items(const Ctx& c) {
  std::vector<std::string> items;
  for (const DefaultsGroup& g : kHtmlGroups) items.push_back(g.item);
  items.push_back("Save User Def.");
  items.push_back("Load User Def.");
  AddPageEnd(items, c, 9);
  return items;
}
Go Page9Choose(Ctx& c, int k, bool forward) {
  Settings& s = c.st.settings;
  std::string why;
  if (k >= 1 && k <= 7) {
    const DefaultsGroup& g = kHtmlGroups[k - 1];
    const auto v = ReadHtmlValues(DataFile(c, kHtmlDefaultsFile), 2, &why);
    if (!v) {
      // The information panel shows 18 characters, so the reason is cut to that.
      ShowDone(c, why.substr(0, 18), "Nothing changed");
      return Stay();
    }
    // Reached only after the whole file was read, which is what makes "Nothing changed" true
    // above.
    ApplyHtmlValues(s, *v, g.first, g.last, c.italic);
    ShowDone(c, g.line, "Defaults Reset");
    return Stay();
  }
  if (k == 8) {
    if (WriteDurableFile(DataFile(c, kHtmlUserFile), FormatHtmlValues(HtmlValuesOf(s, c.italic))))
      ShowDone(c, "Html User  ", "Defaults Saved");
    else
      ShowDone(c, "Cannot write", kHtmlUserFile);
    return Stay();
  }
  if (k == 9) {
    const auto v = ReadHtmlValues(DataFile(c, kHtmlUserFile), 0, &why);
    if (!v) {
      ShowDone(c, why.substr(0, 18), "Nothing changed");
      return Stay();
    }
    ApplyHtmlValues(s, *v, 1, kHtmlValues, c.italic);
    ShowDone(c, "Html User  ", "Defaults Loaded");
    return Stay();
  }
  return PageEnd(c, 9, k, 10, forward);
}

// Rows are found by their Id, so their order does not matter. The last column is where Escape
// leads.
const MenuDef kHtmlMenus[] = {
    {Id::kHtml1, "HTML OPTIONS", Page1Items, Page1Choose, Id::kReportOptions},
    {Id::kHtml2, "HTML BACKGROUND", Page2Items, Page2Choose, Id::kHtml1},
    {Id::kHtml3, "HTML FONT STYLE", Page3Items, Page3Choose, Id::kHtml1},
    {Id::kHtml4, "HTML SPACES", Page4Items, Page4Choose, Id::kHtml1},
    {Id::kHtml5, "HEADING COLORS", Page5Items, Page5Choose, Id::kHtml1},
    {Id::kHtml6, "TEXT COLORS", Page6Items, Page6Choose, Id::kHtml1},
    {Id::kHtml7, "HTML BROWSERS", Page7Items, Page7Choose, Id::kHtml1},
    {Id::kHtml8, "HTML IMAGES", Page8Items, Page8Choose, Id::kHtml1},
    {Id::kHtml9, "HTML DEFAULTS", Page9Items, Page9Choose, Id::kHtml1},
    {Id::kBackground, "HTML BACKGROUND", BackgroundItems, BackgroundChoose, Id::kHtml2},
};

}  // namespace

// Gives null for an Id that is not an HTML menu; Def in prefs.cpp asks here after its own table.
// The pointer is to a constant table and stays good.
const MenuDef* HtmlMenuDef(Id id) {
  for (const MenuDef& d : kHtmlMenus)
    if (d.id == id) return &d;
  return nullptr;
}

}  // namespace prefs

bool LoadReportDefaults(Settings& s, const std::string& path, std::string* why) {
  const auto content = ReadWholeFile(path);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (!content) {
    if (why) *why = "File not found: " + name;
    return false;
  }
  // One place more than the 23 items, so that the index is the item's number in the file; place 0
  // is not used.
  std::array<std::string, 24> item{};
  try {
    ItemReader items(UpToEndMark(*content), name);
    // All the items are read before a setting is touched, so a damaged file changes nothing. Those
    // not used below are still read, because the later ones are found by counting.
    for (int k = 1; k <= 23; ++k) item[static_cast<size_t>(k)] = items.Text();
  } catch (const FileError&) {
    if (why) *why = "Damaged file: " + name;
    return false;
  }
  auto number = [&](int k) { return static_cast<int>(RoundHalfEven(ParseLeadingNumber(item[static_cast<size_t>(k)]))); };
  s.ANALDAT = item[3];
  s.INTP = item[6];
  s.INTRO = number(7);
  s.INTROF = number(8);
  s.EXPL = number(9);
  s.EXPLF = number(10);
  s.INTRP = number(12);
  s.INTRPF = number(13);
  s.KEYW = number(14);
  s.KEYWF = number(15);
  s.REPNN = item[18];
  s.REPNT = item[19];
  // These two are kept within their ranges here whatever number the file gives; the others are
  // taken as they come.
  s.REPC = std::clamp(number(22), 0, 4);
  s.EDITM = std::clamp(number(23), 0, 3);
  return true;
}

std::vector<std::string> BrowserHelpLines(std::string_view content, size_t at) {
  constexpr size_t kRecord = 75, kShown = 65, kLines = 4;
  std::vector<std::string> lines;
  // Positions count from 1, and a 0 would wrap round in the subtraction below.
  if (at < 1) return lines;
  for (size_t r = 0; r < kLines; ++r) {
    // Records are 75 bytes long and the first 65 are shown. From position 1 the lines start at
    // bytes 0, 75, 150 and 225.
    const size_t from = at - 1 + kRecord * r;
    // A file that ends early gives fewer lines, and the last may be short, since substr stops at
    // the end.
    if (from >= content.size()) break;
    lines.push_back(TrimRight(content.substr(from, kShown)));
  }
  return lines;
}

}  // namespace hs
