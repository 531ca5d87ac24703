// The REPORT menu, "Ok" and the "Preparing" screen.
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <random>

#include "chart_list.h"
#include "menus.h"
#include "report_screen.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"

namespace hs {

// Copies what the report needs out of the run's state, so the report works on its own input and
// cannot change the chart screen's data. MakeReport calls this afresh for every writing, which is
// how a setting changed in the lister reaches the rewritten file.
ReportInput ReportInputOf(const RunState& state) {
  ReportInput in;
  in.settings = state.settings;
  in.tables = state.tables;
  in.chart = state.charts[1];
  in.listName = state.listPosition.listName;
  in.listRecord = static_cast<int>(state.listPosition.recordNumber);
  in.computed = state.computed[1];
  in.housesCast = state.housesShown;
  in.aspectMask = state.aspectSelection.AspectMask;
  in.sections = state.path.reportSections;
  in.margin = state.reportMargin.empty() ? std::string(kDefaultReportMargin) : state.reportMargin;
  in.dataDir = state.dataDir;
  // Both conditions are needed: state.aspects is taken as the aspects between two charts only
  // while a second chart is shown, and an empty heading would leave the section out anyway.
  if (state.transitShown && !state.secondChartTitle.empty()) {
    in.secondTitle = state.secondChartTitle;
    in.betweenCharts = state.aspects;
  }
  // Names start at index 1, so an empty first name means they were not loaded yet. They go into
  // the copy in `in`; state.tables stays as it was.
  if (in.tables.PatternNames[1].empty()) {
    try {
      LoadPatternNames(DataPath(state, "AS1.DAT"), in.tables);
    } catch (const FileError&) {
      // A short AS1.DAT: the pattern line names nothing.
    }
  }
  return in;
}

// ------------------------------------------------------------ the menu

namespace {

constexpr std::array<const char*, kReportMenuItems + 1> kItems = {
    "",           "To Text Editor ", "To HTML file   ", "Report Options ", "Chartwheel     ",
    "Planet Data    ", "House Data     ", "Analysis Data  ", "Aspects 1      ", "Aspects 2      ",
    "Aspects 3      ", "Interpretation ", "Left Margin",     "Filename",        "Get Chart",
    "Ok",         "Exit",            "! WARNING !"};
constexpr int kOkItem = 15;
constexpr int kReportExitItem = 16;

// The position of ReportSections that item k shows (0 for none).
int PositionOfItem(int k) {
  // Item numbers and positions of ReportSections are the same number where an item has a position.
  // Item 3 opens the preference screens and items from 12 up are entries or exits, so they carry
  // no mark.
  if (k == 1 || k == 2) return k;
  if (k >= 4 && k <= 11) return k;
  return 0;
}

// Builds the menu anew from the current settings, since texts and marks may change after each
// choice. The top is reckoned up from the bottom of the screen: 479 - 17 * 20 - 8 = 131, so
// another item would move the menu up by one pitch.
Menu ReportMenu(const Settings& s, std::string_view sections) {
  Menu menu;
  menu.number = kReportMenuNumber;
  menu.title = std::string(kReportMenuTitle);
  menu.scheme = 2;
  menu.x = 488;
  menu.width = 144;
  menu.pitch = 20;
  menu.buttonHeight = 17;
  menu.y = 479 - kReportMenuItems * menu.pitch - 8;
  menu.titleFill = 4;
  menu.textColour = 15;
  menu.highlightColour = 0;
  const auto texts = ReportMenuTexts(s, sections);
  for (int k = 1; k <= kReportMenuItems; ++k) menu.items.push_back({texts[static_cast<size_t>(k)], "", ""});
  return menu;
}

// The panel starts 34 pixels above the first item to leave room for the title. m.panel is one
// layout shared with the entry box and the preparing screen, so each of them presets it before
// drawing.
void DrawMenuPanel(ScreenLayer& screen, MenuState& m, const Menu& menu) {
  PanelLayout& p = m.panel;
  PresetPanel(p, 484, menu.y - 34, kScreenWidth - 1 - 484, kScreenHeight - 1 - (menu.y - 34), 3, 11, 4, 1);
  DrawPanel(screen, p);
}

// A one-line entry titled `title` over the chart screen: the title line
// names the current value, the typed value replaces it; an empty entry is
// asked again, Escape keeps the old value. The screen under the box is
// put back afterwards.
void EntryPanel(ScreenLayer& screen, MenuState& m, std::string_view title, std::string& value, int maxLength) {
  constexpr int kX = 120, kY = 200, kWidth = 400, kHeight = 64;
  // Saved once, before the loop: the box is drawn again on each round, and a later save would hold
  // the box itself.
  const PlanarImage under = screen.SaveRect(kX, kY, kX + kWidth, kY + kHeight);
  std::string heading = std::string(title) + ": " + value;
  if (heading.size() > 48) heading = heading.substr(0, 48);
  for (;;) {
    {
      // The pointer is hidden only for the drawing; this block ends before EditField so that it is
      // back while the user types.
      PointerHidden hidden(screen);
      PresetPanel(m.panel, kX, kY, kWidth, kHeight, 3, 11, 4, 1);
      m.panel.outlineOn = true;
      DrawPanel(screen, m.panel);
      // Centres the heading on column 40: a heading of 20 characters starts at column 30, and the
      // longest, cut to 48, at column 16.
      screen.DrawText(212, 40 - static_cast<int>(heading.size()) / 2, heading, 15);
      screen.DrawTextOnBackground(236, 18, PadRight("", 45), 15, 1);
    }
    std::string typed;
    const EditResult r = EditField(screen, m, typed, maxLength, 236, 18, 256 * 1 + 14);
    // Only Escape or a text that is not blank ends the loop. The text is tested trimmed but stored
    // as typed, so blanks round it reach the caller.
    const bool done = r.outcome == MenuOutcome::kCancelled || (r.outcome == MenuOutcome::kChosen && !Trim(typed).empty());
    if (r.outcome == MenuOutcome::kChosen && !Trim(typed).empty()) value = typed;
    if (done) break;
  }
  PointerHidden hidden(screen);
  screen.RestoreRect(kX, kY, under);
}

}  // namespace

std::array<std::string, kReportMenuItems + 1> ReportMenuTexts(const Settings& s, std::string_view sections) {
  std::array<std::string, kReportMenuItems + 1> texts{};
  for (int k = 1; k <= kReportMenuItems; ++k) {
    std::string t = kItems[static_cast<size_t>(k)];
    const int pos = PositionOfItem(k);
    if (pos != 0 && SectionOn(sections, pos)) {
      // Filling out to 15 characters first makes sure that index 14, the mark's column, exists.
      t = PadRight(t, 15);
      t[14] = static_cast<char>(kMarkChar);
    }
    texts[static_cast<size_t>(k)] = t;
  }
  // Blanking comes after the marking loop, so it also wipes a mark that position 2 had put on the
  // item. RunReportMenu ignores the choice under the same condition, and the two tests must stay
  // alike.
  if (s.HTML != 1 && s.HTML != 3) texts[2] = std::string(15, ' ');
  if (s.WARN == 1) texts[17] = std::string(11, ' ');
  return texts;
}

ReportMenuExit RunReportMenu(ScreenLayer& screen, RunState& state) {
  Settings& s = state.settings;
  std::string& sections = state.path.reportSections;
  for (;;) {
    // Run on each round, because a choice or an entry may have left an empty name or margin, or a
    // file ending that no longer fits the destination. The menu drawn next then shows the settled
    // values.
    PrepareReportOptions(s, sections, state.reportMargin);
    const Menu menu = ReportMenu(s, sections);
    DrawMenuPanel(screen, state.menus, menu);
    const MenuResult r = RunMenu(screen, state.menus, menu);
    if (r.outcome == MenuOutcome::kCancelled) return ReportMenuExit::kChartScreen;
    if (r.outcome != MenuOutcome::kChosen) continue;
    const int k = r.choice;
    if (k == 1) {
      ChooseTextDestination(s, sections);
    } else if (k == 2) {
      // Without HTML 1 or 3 the item is blank, and choosing it only shows the menu again.
      if (s.HTML == 1 || s.HTML == 3) ChooseHtmlDestination(s, sections);
    } else if (k == 3) {
      return ReportMenuExit::kReportOptions;
    } else if (k >= 4 && k <= 11) {
      ToggleSection(sections, k);
    } else if (k == 12) {
      EntryPanel(screen, state.menus, "LEFT MARGIN", state.reportMargin, 3);
    } else if (k == 13) {
      EntryPanel(screen, state.menus, "REPORT NAME", s.REP, 40);
    } else if (k == 14) {
      return ReportMenuExit::kGetChart;
    } else if (k == kOkItem) {
      const ReportMenuExit after = MakeReport(screen, state);
      if (after == ReportMenuExit::kRunEditBatch) return after;
      // The menu comes back only when EDITM is not 1, the wheel position is on and there is no
      // message to show. With the default sections position 4 is "0", so "Ok" leaves to the chart
      // screen.
      if (s.EDITM == 1 || !SectionOn(sections, rs::kWheel) || !state.message.empty())
        return ReportMenuExit::kChartScreen;
    } else if (k == kReportExitItem) {
      return ReportMenuExit::kChartScreen;
    } else if (k == 17) {
      // Choosing the item while it still shows sets WARN to 1, so it is blank the next time the
      // menu is drawn.
      if (s.WARN == 1) continue;  // a blank item
      s.WARN = s.WARN == 1 ? 0 : 1;
      return ReportMenuExit::kHelpWarning;
    }
  }
}

// ------------------------------------------------- the preparing screen

namespace {

// One of five designs, a step at a time, inside the 400 x 400 panel at
// (120, 10), each step in a colour whose palette entry is set at random.
class Designs {
 public:
  // The design is drawn once here, 1 to 5, and kept for the whole report; only the step count
  // moves on. With `on` false the object may still be passed about and called, and Step draws
  // nothing.
  Designs(ScreenLayer& screen, bool on) : screen_(screen), on_(on) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    rng_.seed(static_cast<unsigned>(now));
    design_ = static_cast<int>(rng_() % 5) + 1;
  }
  void Step() {
    if (!on_) return;
    PointerHidden hidden(screen_);
    // These entries leave out 3, 11 and 14, in which the message lines are written, so the random
    // palette values cannot change the colour of that text.
    constexpr std::array<int, 6> kColours = {2, 5, 6, 10, 12, 13};
    const int colour = kColours[static_cast<size_t>(step_ % 6)];
    screen_.SetPalette(colour, static_cast<int>(rng_() % 64), static_cast<int>(rng_() % 64),
                       static_cast<int>(rng_() % 64));
    // The middle of the 400 x 400 panel at (120, 10). The designs reach at most 180 pixels from
    // it, which keeps them inside the panel's 200.
    constexpr int cx = 320, cy = 210;
    // Each step turns the designs that use it by 0.3 radian, so the new lines fall beside the
    // earlier ones.
    const double a = step_ * 0.3;
    switch (design_) {
      // Radii run 12, 24 and so on to 180 at step 14; step 15 begins again at 12.
      case 1: screen_.DrawCircle(cx, cy, 12 + 12 * (step_ % 15), colour); break;
      case 2:
        // Eight spokes 45 degrees apart, from the centre outwards.
        for (int i = 0; i < 8; ++i) {
          const double t = a + i * 3.14159265358979 / 4;
          screen_.DrawLine(cx, cy, cx + static_cast<int>(180 * std::cos(t)), cy + static_cast<int>(180 * std::sin(t)), colour);
        }
        break;
      case 3: {
        const int d = 10 + 12 * (step_ % 15);
        screen_.DrawBox(cx - d, cy - d, cx + d, cy + d, colour);
        break;
      }
      case 4:
        // One closed curve in 24 straight pieces: 24 * 0.2618 is about 6.283, a full turn, so the
        // last piece ends where the first began.
        for (int i = 0; i < 24; ++i) {
          const double t1 = i * 0.2618 + a, t2 = t1 + 0.2618;
          screen_.DrawLine(cx + static_cast<int>(180 * std::sin(3 * t1)), cy + static_cast<int>(180 * std::sin(2 * t1)),
                           cx + static_cast<int>(180 * std::sin(3 * t2)), cy + static_cast<int>(180 * std::sin(2 * t2)),
                           colour);
        }
        break;
      default: {
        // A five-pointed star: each edge joins points 144 degrees apart, and five edges close it.
        // The radius shrinks from 180 to 30 over 16 steps, then starts again.
        const int r = 180 - 10 * (step_ % 16);
        for (int i = 0; i < 5; ++i) {
          const double t1 = a + i * 4 * 3.14159265358979 / 5, t2 = a + (i + 1) * 4 * 3.14159265358979 / 5;
          screen_.DrawLine(cx + static_cast<int>(r * std::cos(t1)), cy + static_cast<int>(r * std::sin(t1)),
                           cx + static_cast<int>(r * std::cos(t2)), cy + static_cast<int>(r * std::sin(t2)), colour);
        }
      }
    }
    ++step_;
  }

 private:
  ScreenLayer& screen_;
  bool on_;
  std::mt19937 rng_;
  int design_ = 1;
  int step_ = 0;
};

// Only the very first character is made upper case: "REPORT.TXT" is shown as "Report.txt". The
// casts to unsigned char are needed because toupper and tolower are undefined for negative values.
std::string FileNameShown(const std::string& name) {
  std::string t = name;
  for (size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(t[i]))
                                    : std::tolower(static_cast<unsigned char>(t[i])));
  return t;
}

// Items 1 and 2 "ab" and "cd" are shown as "A. CD". When item 1 is blank, item 2 is returned as it
// stands, without upper case.
std::string ChartNameShown(const ChartRecord& chart) {
  const std::string first = Trim(chart[1]);
  if (first.empty()) return chart[2];
  return ToUpper(first.substr(0, 1)) + ". " + ToUpper(chart[2]);
}

void Centred(ScreenLayer& screen, int y, std::string_view text, int colour) {
  // A half is rounded to the even column: 41 characters give 19.5 and so 20, 43 give 18.5 and so
  // 18. Texts too long to centre start at column 1.
  const int col = static_cast<int>(RoundHalfEven(40.0 - static_cast<double>(text.size()) / 2.0));
  PointerHidden hidden(screen);
  // Wipes the line's old text with the colour found just left of the strip, so a new message can
  // replace a longer one on a panel of any colour.
  screen.FillBox(124, y, 515, y + 15, screen.GetPixel(122, y));
  screen.DrawText(y, std::max(col, 1), text, colour);
}

void PreparingScreen(ScreenLayer& screen, RunState& state, Designs& designs, bool wheelLeftOut) {
  const Settings& s = state.settings;
  PanelLayout& p = state.menus.panel;
  // Without the designs no panel is drawn, and the message lines stand directly over the chart
  // screen.
  if (s.DESM == 1) {
    PointerHidden hidden(screen);
    screen.SetPalette(1, 20, 20, 20);
    PresetPanel(p, 0, 0, kScreenWidth - 1, kScreenHeight - 1, 8, 7, 1, 1);
    p.outlineOn = true;
    DrawPanel(screen, p);
    PresetPanel(p, 120, 10, 400, 400, 0, 7, 1, 1);
    p.outlineOn = true;
    DrawPanel(screen, p);
    designs.Step();
    PresetPanel(p, 120, 418, 400, 48, 0, 7, 1, 1);
    p.outlineOn = true;
    DrawPanel(screen, p);
  }
  screen.SetPalette(3, 7, 30, 19);
  const auto lines = PreparingLines(s, state.charts[1]);
  Centred(screen, 428, lines[0], 3);
  Centred(screen, 444, lines[1], 3);
  if (wheelLeftOut) {
    const std::string note = "Chart wheel picture left out: it could not be made";
    PointerHidden hidden(screen);
    screen.DrawText(464, static_cast<int>(RoundHalfEven(40.0 - note.size() / 2.0)), note, 14);
  }
}

}  // namespace

std::array<std::string, 2> PreparingLines(const Settings& s, const ChartRecord& chart) {
  // Only HTML 1 makes a page. HTML 3 is a text report whose HTML choice is still offered in the
  // menu.
  const bool html = s.HTML == 1;
  const std::string kind = html ? "Html " : "Text File ";
  std::array<std::string, 2> lines;
  lines[0] = "Preparing " + kind + "Report for " + ChartNameShown(chart) + "...";
  if (html) {
    lines[1] = s.WBM == 1 ? "Sending to Web Browser" : "Filename: " + FileNameShown(s.REP);
  } else {
    static constexpr std::array<const char*, 4> kEditors = {"Default Lister", "MS Notepad", "MS Win95 Wordpad)",
                                                            "RUNEDIT.BAT"};
    // Holds the setting to the table's four entries, so a number outside 0..3 cannot index past
    // it.
    const int e = std::clamp(s.EDITM, 0, 3);
    lines[1] = "Sending " + FileNameShown(s.REP) + " to " + kEditors[static_cast<size_t>(e)];
  }
  return lines;
}

namespace {

void WarningLines(ScreenLayer& screen) {
  Centred(screen, 428, "All other applications must be closed first.", 11);
  Centred(screen, 444, "Otherwise, press <ALT> & <TAB> keys together.", 3);
}

}  // namespace

constexpr int kColumnLeft = 480;  // the right-hand column of the chart screen

ReportMenuExit MakeReport(ScreenLayer& screen, RunState& state) {
  Settings& s = state.settings;
  // Nothing has been saved or drawn yet, so this return needs no restoring.
  if (!state.chartShown) {
    state.message = "No chart to report: choose a chart first";
    return ReportMenuExit::kChartScreen;
  }
  // Must be empty from here on: later steps, and RunReportMenu afterwards, take any text in it as
  // something to tell the user.
  state.message.clear();
  SavedScreenArea saved = SaveScreenArea(screen);
  // The right-hand column too: its data panel stands above the REPORT menu
  // that comes back after an HTML report.
  const PlanarImage column = screen.SaveRect(kColumnLeft, 0, kScreenWidth - 1, kScreenHeight - 1);
  // The designs, the preparing screen and the lister set colours of their
  // own; the screen under the report gets all sixteen back.
  PaletteKept palette(screen);
  const bool html = s.HTML == 1;
  const bool batch = !html && s.EDITM == 3;
  // The program ends before RUNEDIT.BAT runs, so the name is fixed to REPORT.TXT and the settings
  // are saved now.
  if (batch) {
    s.REP = std::string(kTextReportName);
    SaveSettings(s, SettingsFiles::In(state.dataDir), static_cast<int>(state.path.nonPermanent));
  }
  // The chart wheel picture, made once for this report before anything is
  // drawn over the chart screen.
  const bool wheelAsked = html && SectionOn(state.path.reportSections, rs::kWheel);
  // makeWheelPicture may be unset, so it is tested before the call. An unset or failing one leads
  // to the same result: the report goes on without the picture, and the preparing screen says so.
  const bool wheelMade = wheelAsked && state.makeWheelPicture && state.makeWheelPicture();
  const bool wheelLeftOut = wheelAsked && !wheelMade;
  Designs designs(screen, s.DESM == 1);
  PreparingScreen(screen, state, designs, wheelLeftOut);
  if (s.EDITM == 0 && s.HTML == 0) SetListerColours(screen, s.REPC);

  const std::string path = ReportFilePath(state.dataDir, s.REP);
  // Used for the first writing and again by the lister's rewrite. The title is stored in the state
  // each time, so the next report can fall back on it when TR is neither 0 nor 1.
  const auto write = [&]() {
    ReportInput in = ReportInputOf(state);
    in.wheelPicture = wheelMade;
    in.designStep = [&designs] { designs.Step(); };
    // ReportFilePath gives "" for a name such as "..", and the report then goes to REPORT.TXT in
    // the data folder.
    const ReportResult r = WriteReport(in, path.empty() ? InFolder(state.dataDir, kTextReportName) : path,
                                       state.reportTitle);
    state.reportTitle = r.title;
    return r;
  };
  const ReportResult result = write();
  // The report leaves the full list by orb behind and "By Planet" off.
  if (SectionOn(state.path.reportSections, rs::kPerPlanet)) s.PLAC = 0;

  ApplyStartupPalette(screen);
  ReportMenuExit exit = ReportMenuExit::kChartScreen;
  std::vector<std::string> pictureProblems;
  if (result.status == ReportStatus::kWritten && html) {
    // The page names its pictures without a folder: a page written
    // elsewhere gets them beside it.
    std::set<std::string> copied;
    // A path "a/b/R.HTM" gives the folder "a/b"; a path without "/" gives "", the current
    // directory.
    const size_t slash = result.path.rfind('/');
    pictureProblems = CopyPagePictures(result.content, state.dataDir,
                                       slash == std::string::npos ? "" : result.path.substr(0, slash), copied);
  }
  // The order of these cases matters: a failed report is never delivered, then come outside
  // programs, RUNEDIT.BAT, and the print queue or lister. An HTML page with no command matches
  // none of them and simply stays where it was written.
  if (result.status != ReportStatus::kWritten) {
    state.message = AsUserKnowsIt(state, result.message);
  } else if (const auto command = DeliveryCommand(s, state.dataDir, result.path)) {
    WarningLines(screen);
    const int status = RunAndWait(*command, state.dataDir);
    state.message = DeliveryProblem(*command, status);
    // The command's note is shown only when the delivery raised no problem, so it cannot hide one.
    if (state.message.empty()) state.message = command->note;
  } else if (batch) {
    WarningLines(screen);
    exit = ReportMenuExit::kRunEditBatch;
  } else if (!html && s.EDITM == 0) {
    // With HTML 0 position 2 does not stand for a page; it sends the text report to the print
    // queue instead of the lister.
    if (SectionOn(state.path.reportSections, rs::kHtml) && s.HTML == 0) {
      state.message = PrintReport(result.path);
    } else {
      // The lister's page in its own colour scheme from the first page on.
      SetListerColours(screen, s.REPC);
      RunLister(screen, state, result.path, [&] { write(); });
    }
  }
  // The page is delivered all the same; what it lacks is said.
  if (state.message.empty() && !pictureProblems.empty()) state.message = AsUserKnowsIt(state, pictureProblems.front());
  state.message = FittedMessage(std::move(state.message));
  if (!(s.EDITM == 1 && !html)) {
    PointerHidden hidden(screen);
    // Clears before the palette goes back, so what the report left on the screen is not seen in
    // the chart's colours. The saved areas follow once their colours are right.
    screen.ClearScreen();
    palette.Restore();
    RestoreScreenArea(screen, saved);
    screen.RestoreRect(kColumnLeft, 0, column);
  }
  return exit;
}

}  // namespace hs
