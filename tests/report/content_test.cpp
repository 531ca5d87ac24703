// The lines of the report sections: edge cases of the text report and of
// the HTML wrapping, on the golden charts with changed settings.
#include <algorithm>

#include "report_fixture.h"

namespace hs::test {
namespace {

// Builds reports from charts of the list and checks the lines they are made of. Most tests go
// through ReportOf, where a callback changes the loaded RunState before the report is made; those
// that need exact positions or no title fill a ReportInput through PlainInput and call
// BuildReportContent directly. Either way the content is split into lines, which are then compared
// whole, found by their start or counted.
std::vector<std::string> Lines(const std::string& content) { return SplitLines(content); }

// Compares whole lines, margin and trailing blanks included, so a caller must spell out the
// padding it expects.
bool Holds(const std::vector<std::string>& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
}

// Skips the margin and matches only the start of a line, giving the first hit or npos. A longer
// heading with the same start would match too.
size_t IndexOf(const std::vector<std::string>& lines, std::string_view start) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (TrimLeft(lines[i]).rfind(start, 0) == 0) return i;
  return std::string::npos;
}

ReportResult Einstein(const RunFolder& dir, const std::function<void(RunState&)>& adjust, bool html = false,
                      int houses = 4) {
  return ReportOf(dir.Path(), ListChart(dir.Path(), 1), OptionsFor(dir.Path(), houses, html), adjust);
}

TEST(TextReport, DefaultSectionsHoldSectionsTwoToEightAndNoInterpretation) {
  RunFolder dir;
  const auto r = Einstein(dir, [](RunState& st) { st.path.reportSections = ""; });
  const auto lines = Lines(r.content);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "");
  for (const char* heading : {"NATAL CHART REPORT", "Name:", "POSITIONS IN TROPICAL ZODIAC", "HOUSE CUSPS: Placidus",
                              "CHART ANALYSIS", "PLANETARY ASPECTS - SORTED BY PLANET",
                              "PLANETARY ASPECTS - SORTED BY ORB", "ASPECTS PER PLANET"})
    EXPECT_NE(IndexOf(lines, heading), std::string::npos) << heading;
  EXPECT_EQ(r.content.find("PLANETS IN SIGNS"), std::string::npos);
}

TEST(TextReport, MarginsZeroAndTen) {
  for (const char* margin : {"0", "10"}) {
    RunFolder dir;
    const auto r = Einstein(dir, [&](RunState& st) { st.reportMargin = margin; });
    const auto lines = Lines(r.content);
    // The width comes from MarginWidth itself, so the test shows that the lines follow that
    // function, not which number it returns.
    const std::string blanks(static_cast<size_t>(MarginWidth(margin)), ' ');
    EXPECT_TRUE(Holds(lines, blanks + "POSITIONS IN TROPICAL ZODIAC")) << margin;
    // Every non-empty line starts with the margin; work lines are 55 wide.
    for (const std::string& l : lines) {
      if (l.empty()) continue;
      EXPECT_EQ(l.substr(0, blanks.size()), blanks) << margin << ": " << l;
    }
    const std::string name = lines[IndexOf(lines, "Name:")];
    EXPECT_EQ(name.size(), blanks.size() + 55) << margin;
    EXPECT_EQ(name.substr(blanks.size(), 13), "Name:        ");
  }
}

TEST(TextReport, EverySectionOffLeavesTitleAndBirthData) {
  RunFolder dir;
  // Counted from 1, place 1 is set for text and place 2 for HTML. Place 3 is title and birth data,
  // 4 the wheel, 5 the positions, 6 the cusps, 7 the analysis, and 8 to 10 the aspects by planet,
  // by orb and per planet.
  const auto r = Einstein(dir, [](RunState& st) { st.path.reportSections = "10100000000"; });
  const auto lines = Lines(r.content);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "          " + PadRight("NATAL CHART REPORT", 55));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "          " + PadRight("Name:        ALBERT EINSTEIN", 55));
  // The Born line runs past the work line rather than cut the zone.
  EXPECT_EQ(lines[4], "          Born:        Mar. 14, 1879   at 11:30 AM (-DST)  TZ: -.667");
  EXPECT_EQ(lines[5], "          " + PadRight("Longitude:   10E00    Latitude:  48N24", 55));
  EXPECT_EQ(lines[6], "");
}

// A report input of the Einstein chart without a run: the positions come
// from `computed` as given.
ReportInput PlainInput(const RunFolder& dir, bool html) {
  const RunState st = LoadBatchState(OptionsFor(dir.Path(), 4, html));
  ReportInput in;
  in.settings = st.settings;
  in.tables = st.tables;
  in.chart = ListChart(dir.Path(), 1);
  in.dataDir = dir.Path();
  return in;
}

TEST(TextReport, EmptyTitleWritesNoHeadingAndLongNamesAreCut) {
  RunFolder dir;
  ReportInput in = PlainInput(dir, false);
  in.sections = "10100000000";
  in.chart[1] = std::string(30, 'F');
  in.chart[2] = std::string(30, 'L');
  const auto lines = Lines(BuildReportContent(in, {}, {}, ""));
  // One line fewer than the seven of a titled report: the heading goes, but the empty lines before
  // and after it stay.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "");
  // The name is cut to fill the 55 columns of the work line: 13 for the label, 30 for the first
  // name, 1 blank, which leaves 11 of the 30 letters L.
  EXPECT_EQ(lines[2], "          Name:        " + std::string(30, 'F') + " " + std::string(11, 'L'));
}

TEST(TextReport, SixtyMinutesCanAppear) {
  RunFolder dir;
  ReportInput in = PlainInput(dir, false);
  in.sections = "10101000000";
  // The minutes are rounded on their own, 0.995 * 60 = 59.7 to 60, with no carry into the degrees,
  // so the row stays at 29 degrees of Aries.
  in.computed.pointLongitudes[1] = 29.995f;  // 29 degrees 59.7 minutes of Aries
  const auto lines = Lines(BuildReportContent(in, {}, {}, "T"));
  EXPECT_TRUE(Holds(lines, "          " + PadRight("SUN        29 deg 60 min", 28) + " ARIES" + std::string(16, ' ')));
}

TEST(TextReport, NoHousesMeansNoCuspsNoHouseColumnAndTheOtherItems) {
  RunFolder dir;
  // Zero houses must win over the section string, which asks for the cusps.
  const auto r = ReportOf(dir.Path(), ListChart(dir.Path(), 4), OptionsFor(dir.Path(), 0, false), [](RunState& st) {
    st.path.reportSections = "10101111110";  // position 6 on
  });
  const auto lines = Lines(r.content);
  EXPECT_EQ(IndexOf(lines, "HOUSE CUSPS"), std::string::npos);
  EXPECT_EQ(r.content.find("House "), std::string::npos);
  for (const char* item : {"Planet/Hemisphere", "Planet/Quadrant", "Planet/Hous.Type", "Planet/Elem.House",
                           "Planet/House", "Rising Planets", "Mid-Heaven Planets", "Chart-Asc Ruler"})
    EXPECT_EQ(IndexOf(lines, item), std::string::npos) << item;
  // Slot 5 writes item 10 and slot 17 item 19 instead: both twice.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return TrimLeft(l).rfind("Frequent Aspects", 0) == 0; }),
            2);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return TrimLeft(l).rfind("Ori.Cut.Planets", 0) == 0; }),
            2);
}

TEST(TextReport, HousesThatCannotBeCastCountAsNone) {
  RunFolder dir;
  ChartRecord c = ListChart(dir.Path(), 1);
  c[11] = "+80.00";  // Placidus fails beyond the polar circle
  // House system 4 is still asked for here, so the cusps must go because the calculation fails,
  // not because of the option.
  const auto r = ReportOf(dir.Path(), c, OptionsFor(dir.Path(), 4, false));
  const auto lines = Lines(r.content);
  EXPECT_EQ(IndexOf(lines, "HOUSE CUSPS"), std::string::npos);
  EXPECT_EQ(IndexOf(lines, "Planet/House"), std::string::npos);
}

TEST(TextReport, ChartWithoutAspects) {
  RunFolder dir;
  const auto r = Einstein(dir, [](RunState& st) {
    st.path.reportSections = "10100001110";
    st.settings.orbs.fill(0);
    st.aspectSelection.AspectMask = std::string(14, ' ');
  });
  const auto lines = Lines(r.content);
  const size_t six = IndexOf(lines, "PLANETARY ASPECTS - SORTED BY PLANET");
  ASSERT_NE(six, std::string::npos);
  EXPECT_EQ(lines[six - 1], "");
  EXPECT_EQ(lines[six - 2], "");
  EXPECT_EQ(lines[six + 1], "");
  EXPECT_EQ(lines[six + 2], "          ");  // section 7 starts with a line of margin blanks
  EXPECT_EQ(TrimLeft(lines[six + 3]).rfind("PLANETARY ASPECTS - SORTED BY ORB", 0), 0u);
  const size_t eight = IndexOf(lines, "ASPECTS PER PLANET");
  // One empty line per chart point (ASMC 1 in the installed settings: 13).
  EXPECT_EQ(lines.size() - eight - 2, 13u);
}

TEST(TextReport, AspectsPerPlanetWithoutNodeAndAngles) {
  RunFolder dir;
  const auto r = Einstein(dir, [](RunState& st) {
    st.path.reportSections = "10100000010";
    // Takes the node and the two angles out of the chart points, which brings the 13 groups of the
    // test above down to 10.
    st.settings.ASMC = 0;
  });
  const auto lines = Lines(r.content);
  const size_t eight = IndexOf(lines, "ASPECTS PER PLANET");
  // Each group ends with an empty line, so counting those counts the groups. The search starts two
  // lines on, past the heading and the line after it.
  const long groups = std::count(lines.begin() + static_cast<long>(eight) + 2, lines.end(), std::string());
  EXPECT_EQ(groups, 10);
  EXPECT_EQ(r.content.find("N.NODE"), std::string::npos);
}

// ------------------------------------------------------------------ HTML

TEST(HtmlReport, ChartNamesAreShownAsTextNeverAsMarkup) {
  RunFolder dir;
  ChartRecord c = ListChart(dir.Path(), 1);
  // With no first name the expected text begins right after the label, without the blank that
  // otherwise parts the two names.
  c[1] = "";
  c[2] = "<b>Smith & Co</b>";
  c[8] = "\"Q\" <script>";
  const auto r = ReportOf(dir.Path(), c, OptionsFor(dir.Path(), 4, true), [](RunState& st) {
    st.settings.REPNN = "<i>Title</i>";
  });
  // The page's own tags are written in upper case, so a lower-case tag found here can only have
  // come from the chart or the title.
  EXPECT_EQ(r.content.find("<b>"), std::string::npos);
  EXPECT_EQ(r.content.find("<i>"), std::string::npos);
  EXPECT_EQ(r.content.find("<script>"), std::string::npos);
  EXPECT_NE(r.content.find("Name:        &lt;b&gt;Smith &amp; Co&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(r.content.find("&lt;i&gt;Title&lt;/i&gt;"), std::string::npos);
}

TEST(HtmlReport, LineBreaksFromHspc) {
  // The second value counts lines, not single breaks: the 3 in 30000000 makes one line of three
  // <BR>. The last case has eight 1s but must add only seven lines.
  for (const auto& [hspc, breaks] : std::vector<std::pair<std::string, int>>{
           {"00000000", 0}, {"0x0000000", 0}, {"30000000", 1}, {"02000000", 1}, {"011111111", 7}}) {
    RunFolder dir;
    const auto r = Einstein(dir, [&](RunState& st) { st.settings.HSPC = hspc; }, true);
    const auto lines = Lines(r.content);
    const long runs = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      // An empty line has to be refused here, since its length 0 is a multiple of 4 and the loop
      // below would accept it.
      if (l.empty() || l.size() % 4 != 0) return false;
      for (size_t i = 0; i < l.size(); i += 4)
        if (l.compare(i, 4, "<BR>") != 0) return false;
      return true;
    });
    // Sections 5, 6 and 7 add one "<BR>" line each after their heading.
    EXPECT_EQ(runs - 3, breaks) << hspc;
    if (hspc[0] == '3') {
      EXPECT_TRUE(Holds(lines, "<BR><BR><BR>"));
    }
  }
}

TEST(HtmlReport, WheelWidthFromW1AndPictureTagsWithWb) {
  struct Case {
    float w1;
    const char* width;
  };
  // The widths do not simply rise with W[1]: 0.87 gives 460 and 0.95 gives 480, yet 0.9 between
  // them gives none, and the tag then reads "WIDTH= >".
  for (const Case& c : {Case{0.9f, ""}, Case{0.95f, "480"}, Case{0.87f, "460"}, Case{0.845f, "440"},
                        Case{0.7f, "380"}, Case{0.65f, "360"}}) {
    RunFolder dir;
    ReportInput in = PlainInput(dir, true);
    in.settings.W[1] = c.w1;
    in.settings.WB = 1;
    in.sections = "01011000000";
    // Needed as well as place 4 of the section string: without a picture the wheel section is left
    // out, as the next test shows.
    in.wheelPicture = true;
    const auto lines = Lines(BuildReportContent(in, {}, {}, "T"));
    EXPECT_TRUE(Holds(lines, std::string("<TABLE BORDER=1 CELLSPACING=4 CELLPADDING=0 WIDTH=") + c.width + " >"))
        << c.w1;
    EXPECT_TRUE(Holds(lines, "<IMG SRC=\"wheel.gif\" ALIGN=CENTER  >"));
    const size_t sun = IndexOf(lines, "<IMG SRC=\"psu1.gif\"");
    ASSERT_NE(sun, std::string::npos);
    // The 32 characters run up to the end of SUN. The missing blank before HSPACE is part of the
    // expected output.
    EXPECT_EQ(TrimLeft(lines[sun]).substr(0, 32), "<IMG SRC=\"psu1.gif\"HSPACE=2 >SUN");
  }
}

TEST(HtmlReport, WheelSectionLeftOutWithoutPictureAndInTextReports) {
  RunFolder dir;
  const auto html = Einstein(dir, [](RunState& st) { st.path.reportSections = "01011111110"; }, true);
  // CELLPADDING=0 is the mark of the wheel table, as the test above spells it, so its absence
  // shows that the section was dropped though place 4 asks for it.
  EXPECT_EQ(html.content.find("CELLPADDING=0"), std::string::npos);
  const auto text = Einstein(dir, [](RunState& st) { st.path.reportSections = "10011111110"; }, false);
  EXPECT_EQ(text.content.find("<"), std::string::npos);
}

TEST(HtmlReport, OnlyTitleAndBirthDataMakeOneBoxAndTheBodyTag) {
  RunFolder dir;
  const auto r = Einstein(dir, [](RunState& st) {
    st.path.reportSections = "01100000000";
    st.settings.TEXTR = "";
  }, true);
  const auto lines = Lines(r.content);
  // The line opens a box, so one hit means that title and birth data share a single box.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("<CENTER><BR>")), 1);
  EXPECT_TRUE(Holds(lines, "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" BACKGROUND=\"\" >"));
  EXPECT_EQ(lines.back(), "</B></CENTER></BODY></HTML>");
  EXPECT_EQ(lines[0], "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
}

}  // namespace
}  // namespace hs::test
