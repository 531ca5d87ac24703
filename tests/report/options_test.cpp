// The REPORT menu's rules for the option string, the file name and the
// margin; file places, safe names and HTML escaping.
#include <gtest/gtest.h>

#include "report.h"
#include "report_screen.h"

namespace hs {
namespace {

// The first three members go into PrepareReportOptions, which changes them in place; the want
// members are what they must be afterwards.
struct NamingCase {
  std::string sections, rep;
  int html;
  std::string wantSections, wantRep;
  int wantHtml;
};

TEST(ReportOptions, MenuShowingAppliesTheNamingRules) {
  // The first two characters of the option string pick the destination, "10" for text and "01" for
  // HTML, and the rest follows from them. HTML is 1 when the HTML destination is chosen and 3 when
  // text is chosen instead; 0 means off and is never changed. So "10..." with HTML 1 becomes 3,
  // and "01..." with 3 becomes 1.
  const NamingCase cases[] = {
      {"", "", 0, "10101111110", "REPORT.TXT", 0},
      {"", "", 1, "10101111110", "REPORT.TXT", 3},   // default is text: HTM -> TXT, HTML 1 -> 3
      {"01101111110", "", 1, "01101111110", "REPORT.HTM", 1},
      {"01101111110", "   ", 3, "01101111110", "REPORT.HTM", 1},  // blanks: TXT for 3, then HTML
      {"10101111110", "   ", 1, "10101111110", "REPORT.TXT", 3},
      {"10101111110", "MYREP", 0, "10101111110", "MYREP.TXT", 0},
      {"01101111110", "MYREP", 1, "01101111110", "MYREP.HTM", 1},
      {"10101111110", "A.B.HTM", 1, "10101111110", "A.TXT", 3},  // cut before the first "."
      {"01101111110", "NOTES.DOC", 3, "01101111110", "NOTES.DOC", 1},  // only .TXT/.HTM change
      {"01101111110", "R.TXT", 0, "01101111110", "R.TXT", 0},  // HTML off: the name stays
      // Endings in either case; a folder's points are not the file's.
      {"10101111110", "report.htm", 1, "10101111110", "report.TXT", 3},
      {"01101111110", "Chart.Txt", 3, "01101111110", "Chart.HTM", 1},
      {"10101111110", "../out.d/R.htm", 1, "10101111110", "../out.d/R.TXT", 3},
      {"10101111110", "my.folder/REP", 0, "10101111110", "my.folder/REP.TXT", 0},
  };
  for (const NamingCase& c : cases) {
    Settings s;
    s.HTML = c.html;
    s.REP = c.rep;
    // The call edits the option string, so it gets a copy of the const row. The margin starts
    // empty and must come back as "10" in every row.
    std::string sections = c.sections, margin;
    PrepareReportOptions(s, sections, margin);
    EXPECT_EQ(sections, c.wantSections) << c.sections << " " << c.rep;
    EXPECT_EQ(s.REP, c.wantRep) << c.sections << " '" << c.rep << "' " << c.html;
    EXPECT_EQ(s.HTML, c.wantHtml) << c.sections << " " << c.rep;
    EXPECT_EQ(margin, "10");
  }
}

// Choosing a destination swaps the first two characters, moves HTML between 3 and 1 and changes
// the file ending. The other nine characters and the stem CHART must survive the trip there and
// back.
TEST(ReportOptions, DestinationItemsSwitchOnlyTheEndings) {
  Settings s;
  s.HTML = 3;
  s.REP = "CHART.TXT";
  std::string sections = "10101111110";
  ChooseHtmlDestination(s, sections);
  EXPECT_EQ(sections, "01101111110");
  EXPECT_EQ(s.HTML, 1);
  EXPECT_EQ(s.REP, "CHART.HTM");
  ChooseTextDestination(s, sections);
  EXPECT_EQ(sections, "10101111110");
  EXPECT_EQ(s.HTML, 3);
  EXPECT_EQ(s.REP, "CHART.TXT");
}

// Positions in the option string count from 1: the wheel is the fourth character and the
// interpretation the eleventh.
TEST(ReportOptions, ToggleAndPositions) {
  std::string sections = "10101111110";
  ToggleSection(sections, rs::kInterpretation);
  EXPECT_EQ(sections, "10101111111");
  ToggleSection(sections, rs::kWheel);
  EXPECT_EQ(sections, "10111111111");
  ToggleSection(sections, rs::kWheel);
  EXPECT_EQ(sections, "10101111111");
  // A short string is filled with "0" to eleven characters before the switch, so "1" with position
  // 5 toggled gives "10001000000".
  std::string shortText = "1";
  ToggleSection(shortText, 5);
  EXPECT_EQ(shortText, "10001000000");
  // A position past the end of the string reads as off.
  EXPECT_FALSE(SectionOn("101", 4));
  EXPECT_TRUE(SectionOn("101", 3));
}

TEST(ReportOptions, MarginIsTheRoundedValueHeldToItsRange) {
  // Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Negative values are held
  // at 0, text that is no number gives 0, and large values stop at kMaxReportMargin.
  const std::pair<const char*, int> cases[] = {{"10", 10}, {"0", 0}, {"", 0}, {"2.5", 2}, {"3.5", 4},
                                               {"-4", 0}, {"abc", 0}, {"999999999", kMaxReportMargin}};
  for (const auto& [text, want] : cases) EXPECT_EQ(MarginWidth(text), want) << text;
}

// Items 1 to 11 are 15 characters wide: the label filled to 14, then char(17) when switched on or
// a blank when off. Their index is also their position in the option string.
TEST(ReportOptions, MenuTextsMarkTheSwitchedOnItems) {
  Settings s;
  s.HTML = 0;
  s.WARN = 0;
  auto texts = ReportMenuTexts(s, "10101111110");
  EXPECT_EQ(texts[1], std::string("To Text Editor") + char(17));
  // An unavailable item becomes blanks of full width, so the menu keeps its shape.
  EXPECT_EQ(texts[2], std::string(15, ' '));  // HTML off
  EXPECT_EQ(texts[4], "Chartwheel     ");
  EXPECT_EQ(texts[5], std::string("Planet Data   ") + char(17));
  EXPECT_EQ(texts[11], "Interpretation ");
  EXPECT_EQ(texts[15], "Ok");
  // The warning shows while WARN is 0; with WARN at 1 it gives way to 11 blanks, its own length.
  EXPECT_EQ(texts[17], "! WARNING !");
  s.HTML = 3;
  s.WARN = 1;
  // HTML only has to be non-zero for item 2 to appear; its mark comes from the second character of
  // the option string, even with HTML still at 3.
  texts = ReportMenuTexts(s, "01000000001");
  EXPECT_EQ(texts[1], "To Text Editor ");
  EXPECT_EQ(texts[2], std::string("To HTML file  ") + char(17));
  EXPECT_EQ(texts[11], std::string("Interpretation") + char(17));
  EXPECT_EQ(texts[17], std::string(11, ' '));
}

TEST(ReportFiles, NamesStayInTheFolderUnlessAPathIsTypedOnPurpose) {
  // A relative name with ".." in it is cut to its last part, so "sub/../../x.htm" lands in /run,
  // while a plain subfolder is kept. An absolute path is taken as typed. When no file name remains
  // the result is empty, which callers must treat as no file.
  const std::pair<const char*, const char*> cases[] = {
      {"REPORT.TXT", "/run/REPORT.TXT"},
      {"  REPORT.TXT ", "/run/REPORT.TXT"},
      {"../../etc/REPORT.TXT", "/run/REPORT.TXT"},
      {"sub/../../x.htm", "/run/x.htm"},
      {"sub/R.TXT", "/run/sub/R.TXT"},
      {"/home/me/R.TXT", "/home/me/R.TXT"},
      {"..", ""},
      {"../..", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(ReportFilePath("/run", name), want) << name;
  // An empty or "." folder adds no prefix.
  EXPECT_EQ(ReportFilePath("", "R.TXT"), "R.TXT");
  EXPECT_EQ(ReportFilePath(".", "R.TXT"), "R.TXT");
}

TEST(ReportFiles, SafeStems) {
  // In the third row the angle brackets vanish without a trace, while " & " and "/" each leave one
  // underscore. Leading dots, slashes and dashes leave nothing, and an empty text falls back to
  // CHART.
  const std::pair<const char*, const char*> cases[] = {
      {"A.EINSTEIN", "A_EINSTEIN"}, {"J.VAN GOGH", "J_VAN_GOGH"}, {"<b>Smith & Co</b>", "bSmith_Co_b"},
      {"../x", "x"},               {"", "CHART"},                {"-rf", "rf"},
      {"a\\b", "a_b"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(SafeFileStem(text), want) << text;
  // A long stem is cut to 64 characters.
  EXPECT_EQ(SafeFileStem(std::string(100, 'A')).size(), 64u);
}

TEST(ReportFiles, HtmlEscaping) {
  // An ampersand made by the escaping must not be escaped again, or "<" would end up as
  // "&amp;lt;". Both kinds of quote are covered, so the result also fits inside an attribute
  // value.
  EXPECT_EQ(EscapeHtml("<b>Smith & Co</b> \"'"), "&lt;b&gt;Smith &amp; Co&lt;/b&gt; &quot;&#39;");
}

// The name a started program gets for the file written: from the run
// folder, never one that looks like an option.
TEST(ReportFiles, DeliveredNameIsTheFileWrittenAndNeverAnOption) {
  // The run folder is taken off the front and a path elsewhere stays whole. A result starting with
  // "-" gets "./" before it, so the started program reads it as a file.
  const struct {
    const char* written;
    const char* runFolder;
    const char* want;
  } cases[] = {
      {"/run/REPORT.TXT", "/run", "REPORT.TXT"},     {"/run/-rf.TXT", "/run", "./-rf.TXT"},
      {"-rf.TXT", "", "./-rf.TXT"},                  {"./-x.HTM", ".", "./-x.HTM"},
      {"/run/sub/R.TXT", "/run", "sub/R.TXT"},       {"/elsewhere/R.TXT", "/run", "/elsewhere/R.TXT"},
      {"REPORT.TXT", "", "REPORT.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeliveredName(c.written, c.runFolder), c.want) << c.written;
  // A typed name with ".." is written as its last part in the folder; that
  // file is the one handed over.
  EXPECT_EQ(DeliveredName(ReportFilePath("/run", "../../-rf.TXT"), "/run"), "./-rf.TXT");
  EXPECT_EQ(DeliveredName(ReportFilePath("/run", "a/../R.TXT"), "/run"), "R.TXT");
}

// TR 0 takes REPNN and TR 1 takes REPNT, trimmed of outer blanks. With TR at 2 the title passed in
// comes back unchanged, even when it is empty.
TEST(ReportTitle, ByTransitStateAndKeptForOthers) {
  Settings s;
  s.REPNN = "  NATAL  ";
  s.REPNT = "TRANSIT";
  s.TR = 0;
  EXPECT_EQ(ReportTitle(s, "old"), "NATAL");
  s.TR = 1;
  EXPECT_EQ(ReportTitle(s, "old"), "TRANSIT");
  s.TR = 2;
  EXPECT_EQ(ReportTitle(s, "old"), "old");
  EXPECT_EQ(ReportTitle(s, ""), "");
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// With a first name present, the name is shown in capitals with the first name cut to its initial;
// a surname alone is shown as typed.
TEST(PreparingScreen, LinesNameTheKindTheChartAndTheReader) {
  ChartRecord named, surnameOnly;
  named[1] = "albert";
  named[2] = "Einstein";
  surnameOnly[2] = "Noon Chart";
  struct Case {
    int HTML, WBM, EDITM;
    const ChartRecord* chart;
    const char* first;
    const char* second;
  };
  // HTML 0 and 3 both announce a text report, and EDITM then picks the reader named in the second
  // line. With HTML at 1 it is WBM that decides between the browser line and the file name.
  const Case cases[] = {
      {0, 0, 0, &named, "Preparing Text File Report for A. EINSTEIN...", "Sending Report.txt to Default Lister"},
      {3, 0, 1, &named, "Preparing Text File Report for A. EINSTEIN...", "Sending Report.txt to MS Notepad"},
      {3, 0, 2, &surnameOnly, "Preparing Text File Report for Noon Chart...",
       "Sending Report.txt to MS Win95 Wordpad)"},
      {1, 1, 0, &named, "Preparing Html Report for A. EINSTEIN...", "Sending to Web Browser"},
      {1, 0, 0, &named, "Preparing Html Report for A. EINSTEIN...", "Filename: Report.txt"},
  };
  for (const Case& c : cases) {
    Settings s;
    s.HTML = c.HTML;
    s.WBM = c.WBM;
    s.EDITM = c.EDITM;
    s.REP = "REPORT.TXT";
    const auto lines = PreparingLines(s, *c.chart);
    EXPECT_EQ(lines[0], c.first) << c.HTML << c.EDITM;
    EXPECT_EQ(lines[1], c.second) << c.HTML << c.EDITM;
  }
}

}  // namespace
}  // namespace hs
