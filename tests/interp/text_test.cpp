// Phase 2: the text built from a work file and the section text files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "interp_internal.h"
#include "interp_fixture.h"
#include "textio.h"

namespace hs::test {
namespace {

// A section file with the given entry codes, each titled "Title <code>",
// its text "Text of <code>." and its keywords "keys <code>".
std::string SectionText(const std::string& title, const std::vector<std::string>& codes) {
  std::vector<std::string> lines = {"", title, "", "Explanation of " + title + ".", "@"};
  for (const auto& c : codes) {
    for (const std::string& l : {"*" + c, "Title " + c, std::string("@"), std::string("*I"), "Text of " + c + ".",
                                 std::string("@"), std::string("*K"), "keys " + c, std::string("@")})
      lines.push_back(l);
  }
  return Lines(lines);
}

std::string Work(int code, const std::string& key, const std::vector<std::string>& findings) {
  // Line three is a heading the reports do not show: they print the title of the section file
  // instead. The empty line at the end lets several blocks be joined into one work text.
  std::vector<std::string> lines = {"*" + std::to_string(code), key, "HEADING"};
  lines.insert(lines.end(), findings.begin(), findings.end());
  lines.push_back("");
  return Lines(lines);
}

// The report lines without their margin, empty ones dropped.
std::vector<std::string> Shown(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& l : SplitLines(text))
    if (!Trim(l).empty()) out.push_back(Trim(l));
  return out;
}

class Text : public ::testing::Test {
 protected:
  InterpFolder f;
};

TEST_F(Text, ElementBalanceRule) {
  f.Put("ELEMENTS.TXT", SectionText("ELEMENTS", {"BA", "FI-EM", "EA-EM", "AI-EM", "WA-EM", "FI-NO", "EA-NO", "AI-NO",
                                                "WA-NO"}));
  struct Case {
    std::vector<std::string> lines;
    int ASMC;
    std::vector<std::string> titles;
  };
  // The findings come sorted by count. Three elements level at the top read as balanced even over
  // an empty fourth: 4-4-4-0 gives BA and also names WA-NO. In 5-3-1-1 only the first element is
  // emphasised, in 4-4-2-0 and 6-4-0-0 the second too, and 4-3-2-1 gets no title. The file has -NO
  // entries for all four elements, yet 5-5-0-0 prints none.
  const std::vector<Case> cases = {
      {{"FI 3", "EA 3", "AI 2", "WA 2"}, 0, {"Title BA"}},
      {{"FI 3", "EA 3", "AI 3", "WA 3"}, 1, {"Title BA"}},
      {{"WA 3", "AI 3", "EA 3", "FI 1"}, 0, {"Title BA"}},
      {{"FI 4", "EA 4", "AI 4", "WA 0"}, 0, {"Title BA", "Title WA-NO"}},  // the empty element named
      {{"AI 4", "EA 4", "WA 4", "FI 0"}, 1, {"Title BA", "Title FI-NO"}},
      {{"AI 4", "WA 4", "FI 3", "EA 1"}, 0, {"Title BA"}},
      {{"FI 5", "EA 3", "AI 1", "WA 1"}, 0, {"Title FI-EM"}},
      {{"FI 5", "EA 3", "AI 1", "WA 1"}, 1, {"Title FI-EM"}},
      {{"FI 4", "EA 3", "AI 2", "WA 1"}, 1, {}},
      {{"EA 4", "WA 4", "FI 2", "AI 0"}, 0, {"Title EA-EM", "Title WA-EM"}},
      {{"EA 5", "WA 5", "FI 0", "AI 0"}, 0, {"Title EA-EM", "Title WA-EM"}},
      {{"AI 6", "FI 4", "EA 0", "WA 0"}, 0, {"Title AI-EM", "Title FI-EM"}},
      {{"AI 10", "FI 0", "EA 0", "WA 0"}, 0, {"Title AI-EM"}},
  };
  // With all three parts off an entry prints its title alone and the section title is dropped too,
  // so Shown returns just the titles to compare.
  f.settings.EXPL = f.settings.INTRP = f.settings.KEYW = 0;
  for (const Case& c : cases) {
    f.settings.ASMC = c.ASMC;
    EXPECT_EQ(Shown(f.Text(Work(3, "ELEMENTS", c.lines)).report), c.titles)
        << c.lines[0] << " " << c.lines[1] << " " << c.lines[2] << " " << c.lines[3] << " ASMC " << c.ASMC;
  }
}

TEST_F(Text, QualityBalanceRule) {
  f.Put("QUALITY.TXT", SectionText("QUALITIES", {"BA", "CA-EM", "FI-EM", "MU-EM"}));
  struct Case {
    std::vector<std::string> lines;
    int ASMC;
    std::vector<std::string> titles;
  };
  // A second quality is named only when it ties for first place: 4-4-2 gives two titles but 5-4-1
  // only MU-EM, unlike the elements, where 6-4-0-0 gives two. An uneven 5-4-3 reads as BA, while
  // 4-4-4 gets no title.
  const std::vector<Case> cases = {
      {{"CA 4", "FI 4", "MU 2"}, 0, {"Title CA-EM", "Title FI-EM"}},
      {{"MU 5", "CA 5", "FI 2"}, 1, {"Title MU-EM", "Title CA-EM"}},
      {{"FI 4", "CA 3", "MU 3"}, 0, {"Title BA"}},
      {{"FI 5", "CA 4", "MU 3"}, 1, {"Title BA"}},
      {{"MU 6", "CA 3", "FI 1"}, 0, {"Title MU-EM"}},
      {{"MU 5", "CA 4", "FI 1"}, 0, {"Title MU-EM"}},
      {{"MU 4", "CA 4", "FI 4"}, 1, {}},
      {{"CA 4", "FI 3", "MU 3"}, 1, {"Title BA"}},
  };
  f.settings.EXPL = f.settings.INTRP = f.settings.KEYW = 0;
  for (const Case& c : cases) {
    f.settings.ASMC = c.ASMC;
    EXPECT_EQ(Shown(f.Text(Work(4, "QUALITY", c.lines)).report), c.titles)
        << c.lines[0] << " " << c.lines[1] << " " << c.lines[2] << " ASMC " << c.ASMC;
  }
}

TEST_F(Text, BalancedElementsInHtmlShowTheBalancePicture) {
  f.Put("ELEMENTS.TXT", SectionText("ELEMENTS", {"BA", "FI-EM"}));
  f.settings.HTML = 1;
  f.settings.HIMG = 1;
  f.settings.HCENT = 1;
  f.settings.WB = 0;
  const auto lines = SplitLines(f.Text(Work(3, "ELEMENTS", {"FI 3", "EA 3", "AI 2", "WA 2"})).report);
  const auto at = std::find(lines.begin(), lines.end(), "<IMG SRC=\"ba-elem.gif\">");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "<BR><BR>");
  EXPECT_EQ(*(at + 2), "Title BA");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<IMG SRC=\"elem.gif\">"), lines.end());
}

TEST_F(Text, WithoutInterpretationTheEntriesShowTitleAndKeywords) {
  f.Put("PLA-SIGN.TXT", SectionText("PLANETS", {"SU AR", "MO TA"}));
  f.settings.EXPL = 0;
  f.settings.INTRP = 0;
  f.settings.KEYW = 1;
  // ME GE has no entry in the file and leaves no trace in the report, not even an empty title.
  EXPECT_EQ(Shown(f.Text(Work(23, "PLA-SIGN", {"SU AR", "MO TA", "ME GE"})).report),
            (std::vector<std::string>{"Title SU AR", "keys SU AR", "Title MO TA", "keys MO TA"}));
}

TEST_F(Text, TextOutputHasTheMarginHeadingExplanationAndEntries) {
  f.Put("ASCENDNT.TXT", SectionText("ASCENDANT", {"ARIES", "LEO"}));
  f.job.margin = 4;
  const auto lines = SplitLines(f.Text(Work(22, "ASCENDNT", {"LEO"})).report);
  // Compared without Shown, because the margin is under test: empty lines carry the four spaces
  // too.
  const std::vector<std::string> want = {"    ", "    ASCENDANT", "    ", "    Explanation of ASCENDANT.",
                                         "    ", "    Title LEO", "    Text of LEO.", "    keys LEO"};
  EXPECT_EQ(lines, want);
}

TEST_F(Text, IntroductionComesAfterFiveEmptyLines) {
  f.Put("INTRO1.TXT", SectionText("INTRODUCTION", {}));
  f.job.margin = 0;
  const auto lines = SplitLines(f.Text(Work(1, "INTRO1", {})).report);
  // Six empty lines come out: the five of the introduction and the one that opens the section
  // file. With no findings the report ends after the explanation.
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "", "", "", "", "INTRODUCTION", "", "Explanation of INTRODUCTION."}));
}

TEST_F(Text, OutputFilesTakeTheirPartsAndTheTitles) {
  f.Put("PLA-SIGN.TXT", SectionText("PLANETS", {"SU AR"}));
  // Each of these switches moves its part out of the report into a text of its own. The titles
  // stay in the report and are repeated: the section title heads the explanations, and the entry
  // title heads both the interpretations and the keywords.
  f.settings.EXPLF = f.settings.INTRPF = f.settings.KEYWF = 1;
  f.job.margin = 0;
  const InterpretationText t = f.Text(Work(23, "PLA-SIGN", {"SU AR"}));
  EXPECT_EQ(Shown(t.report), (std::vector<std::string>{"PLANETS", "Title SU AR"}));
  EXPECT_EQ(Shown(t.explanations), (std::vector<std::string>{"PLANETS", "Explanation of PLANETS."}));
  EXPECT_EQ(Shown(t.interpretations), (std::vector<std::string>{"Title SU AR", "Text of SU AR."}));
  EXPECT_EQ(Shown(t.keywords), (std::vector<std::string>{"Title SU AR", "keys SU AR"}));
}

TEST_F(Text, HtmlFrameHeadingTagsAndPictures) {
  f.Put("ASPECTS.TXT", SectionText("ASPECTS", {"SU Cnj MO"}));
  Settings& s = f.settings;
  s.HTML = 1;
  s.HSPC = "000000003";
  s.HCENT = 0;
  s.HSIZE = 3;
  s.HBOLD = 1;
  s.HDCOLR = "#0000AA";
  s.HEADC = "0000011";
  s.TBOLD = 1;
  s.TSIZE = 2;
  s.FONTC = "00000110";
  // Four different colours show which index serves which part: 6 the section title, 7 the entry
  // title, 12 the explanation and 13 the entry text. The keywords take none of them.
  s.FCOLR[6] = "#111111";
  s.FCOLR[7] = "#222222";
  s.FCOLR[12] = "#CCCCCC";
  s.FCOLR[13] = "#DDDDDD";
  s.HIMG = 1;
  s.WB = 1;
  s.EXPL = 1;
  s.KEYW = 1;
  const auto lines = SplitLines(f.Text(Work(26, "ASPECTS", {"SU Cnj MO"})).report);
  // HSIZE 3 comes out as SIZE=+2 on the titles and TSIZE 2 as SIZE=+1 on the texts. Within each
  // title or text the closing tags reverse the order of the opening ones.
  const std::vector<std::string> want = {
      "<BR><BR><BR>", "<CENTER>", "<TABLE BORDER=0 CELLSPACING=5 CELLPADDING=25 WIDTH=480>",
      "<TR ALIGN=LEFT VALIGN=TOP>", "<TD>",
      "<BR>",
      "<FONT SIZE=+2>", "<B>", "<FONT COLOR=#0000AA>", "<FONT COLOR=#111111>", "ASPECTS",
      "<IMG SRC=\"aspects.gif\"HSPACE=2 >", "</FONT>", "</FONT>", "</B>", "</FONT>",
      std::string(55, '_'),
      "<B>", "<FONT SIZE=+1>", "<FONT COLOR=#CCCCCC>", "", "<BR><BR>", "Explanation of ASPECTS.",
      "</FONT>", "</FONT>", "</B>",
      "<FONT SIZE=+2>", "<B>", "<FONT COLOR=#0000AA>", "<FONT COLOR=#222222>", "Title SU Cnj MO",
      "<IMG SRC=\"psu2.gif\"HSPACE=2 ><IMG SRC=\"cnj.gif\"HSPACE=2 ><IMG SRC=\"pmo2.gif\"HSPACE=2 >",
      "</FONT>", "</FONT>", "</B>", "</FONT>",
      "<B>", "<FONT SIZE=+1>", "<FONT COLOR=#DDDDDD>", "Text of SU Cnj MO.", "</FONT>", "</FONT>", "</B>",
      "<B>", "<FONT SIZE=+1>", "<PRE>", "keys SU Cnj MO", "</PRE>", "</FONT>", "</B>",
      "</CENTER></TD></TR></TABLE>"};
  EXPECT_EQ(lines, want);
}

TEST(EntryPictures, NamesBySection) {
  struct Case {
    int section;
    std::string code;
    std::vector<std::string> pictures;
  };
  // A name does not follow from the sign alone: Capricorn is pcp2.gif in section 22 but zcp2.gif
  // in section 23. House numbers lose their padding, so "SU  1" gives h1.gif, and the aspect CON
  // shares cnj.gif with Cnj.
  const std::vector<Case> cases = {
      {2, "FUNNEL-2PH", {"funn.gif"}}, {2, "FAN", {"fan0.gif"}}, {2, "SPLAY", {"splay.gif"}},
      {2, "SEE-SAW", {"see-.gif"}},    {2, "BOWL", {"bowl.gif"}}, {3, "BA", {"ba-elem.gif"}},
      {3, "WA-EM", {"wa-elem.gif"}},   {4, "BA", {"ba-qual.gif"}}, {4, "MU-EM", {"mu-qual.gif"}},
      {22, "CAPRICORN", {"pcp2.gif", "asc.gif"}}, {22, "CANCER", {"zca2.gif", "asc.gif"}},
      {23, "NO CP", {"pno2.gif", "zcp2.gif"}}, {25, "SU  1", {"psu2.gif", "h1.gif"}},
      {25, "PL 12", {"ppl2.gif", "h12.gif"}}, {27, "AS Opp MC", {"pas2.gif", "opp.gif", "pmc2.gif"}},
      {26, "SU CON MO", {"psu2.gif", "cnj.gif", "pmo2.gif"}},
      {28, "GRAND SQUARE", {"gsqr.gif"}}, {28, "T-SQUARE", {"t-sq.gif"}}, {28, "YOD", {"yod.gif"}},
      {28, "PENTAGRAM PART", {"pgra.gif"}}, {28, "SPLIT YOD", {"spli.gif"}},
  };
  for (const Case& c : cases) EXPECT_EQ(interp::EntryPictures(c.section, c.code), c.pictures) << c.code;
}

// ---- the section files kept for the run

// A section file is read and split once for the run, and read again when
// it changes: in place with the same size (a new modification time), by a
// rename (a new file under the name, same size and time), or removed.
TEST_F(Text, SectionFilesAreKeptForTheRunAndReadAgainWhenTheyChange) {
  namespace fs = std::filesystem;
  const std::string path = f.File("ELEMENTS.TXT");
  // The times are set by hand because two writes in quick succession may get the same modification
  // time.
  const auto minutesAgo = [](int minutes) { return fs::file_time_type::clock::now() - std::chrono::minutes(minutes); };
  const std::string work = Work(3, "ELEMENTS", {"FI 3", "EA 3", "AI 2", "WA 2"});
  const auto shownText = [&] {
    // Shown gives section title, explanation, entry title and text in that order, so index 3 is
    // the entry text. Without the section file there are fewer lines, hence the fallback.
    const std::vector<std::string> shown = Shown(f.Text(work).report);
    return shown.size() >= 4 ? shown[3] : std::string("(no entry text)");
  };
  f.Put("ELEMENTS.TXT", SectionText("ELEMENTS", {"BA"}));
  fs::last_write_time(path, minutesAgo(60));
  // The counter runs on through the process, so earlier tests may have raised it; only the
  // difference counts.
  const long loads = interp::SectionFileLoads();
  EXPECT_EQ(shownText(), "Text of BA.");
  EXPECT_EQ(shownText(), "Text of BA.");
  EXPECT_EQ(interp::SectionFileLoads(), loads + 1) << "read once for both reports";

  // In place, the same size, another (old) time.
  {
    std::string text = SectionText("ELEMENTS", {"BA"});
    // Both strings have 11 characters, so the file size cannot give the change away.
    text.replace(text.find("Text of BA."), 11, "Txet fo AB.");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // Has to follow the write, which would set the current time; the stream above closed at the end
  // of its statement.
  fs::last_write_time(path, minutesAgo(30));
  EXPECT_EQ(shownText(), "Txet fo AB.");

  // Another file renamed over it: the same size and time.
  {
    std::string text = SectionText("ELEMENTS", {"BA"});
    text.replace(text.find("Text of BA."), 11, "Renamed in.");
    std::ofstream(path + ".new", std::ios::binary) << text;
  }
  fs::last_write_time(path + ".new", minutesAgo(30));
  fs::rename(path + ".new", path);
  EXPECT_EQ(shownText(), "Renamed in.");

  // Content kept from the earlier reads must not be served for a name that no longer exists.
  fs::remove(path);
  EXPECT_EQ(shownText(), "(no entry text)");
}

// ---- damaged input

TEST_F(Text, MissingSectionFilePrintsNothingButTheRest) {
  f.Put("QUALITY.TXT", SectionText("QUALITIES", {"BA"}));
  const std::string work = Work(3, "ELEMENTS", {"FI 3", "EA 3", "AI 2", "WA 2"}) + Work(4, "QUALITY", {"FI 4", "CA 3", "MU 3"});
  const InterpretationText t = f.Text(work);
  EXPECT_EQ(Shown(t.report), (std::vector<std::string>{"QUALITIES", "Explanation of QUALITIES.", "Title BA",
                                                       "Text of BA.", "keys BA"}));
  // The section without a file is still counted as a section, but it adds nothing to the entries.
  EXPECT_EQ(t.sections, 2);
  EXPECT_EQ(t.entries, 1);
}

TEST_F(Text, DamagedSectionFiles) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> shown;
  };
  const std::string longLine(100000, 'w');
  const std::vector<Case> cases = {
      {"no end mark at all", "\r\nTITLE\r\n\r\nall explanation\r\n*LEO\r\nTitle\r\n",
       {"TITLE", "all explanation", "Title"}},
      {"entry without *I", Lines({"", "T", "", "@", "*LEO", "Leo", "@", "*K", "k", "@", "*ARIES", "Aries", "@", "*I", "aries text", "@"}),
       {"T", "Leo", "k"}},
      {"CR-only lines", "\rT\r\rexpl\r@\r*LEO\rLeo\r@\r*I\rtext\r@\r*K\rkeys\r@\r", {"T", "expl", "Leo", "text", "keys"}},
      {"LF-only lines", "\nT\n\nexpl\n@\n*LEO\nLeo\n@\n*I\ntext\n@\n*K\nkeys\n@\n", {"T", "expl", "Leo", "text", "keys"}},
      {"a line of 100 kB", Lines({"", "T", "", longLine, "@", "*LEO", "Leo", "@", "*I", longLine, "@"}),
       {"T", longLine, "Leo", longLine}},
      {"entry cut after its code", Lines({"", "T", "", "e", "@", "*LEO"}), {"T", "e"}},
      {"empty file", "", {}},
      {"end mark only", "@\r\n", {}},
      {"DOS end mark", Lines({"", "T", "", "e", "@", "*LEO", "Leo", "@"}) + "\x1A*LEO\r\n", {"T", "e", "Leo"}},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file, so the test also relies on a changed file being read
    // again rather than taken from the kept copy.
    f.Put("ASCENDNT.TXT", c.file);
    EXPECT_EQ(Shown(f.Text(Work(22, "ASCENDNT", {"LEO"})).report), c.shown) << c.what;
  }
}

TEST_F(Text, DamagedWorkFiles) {
  f.Put("ASCENDNT.TXT", SectionText("ASC", {"LEO"}));
  const std::vector<std::string> works = {
      "", "*", "*22", "*22\r\nASCENDNT", "*22\r\nASCENDNT\r\nASCENDANT\r\nLEO", "\r\r\r*22\rASCENDNT\rH\rLEO\r",
      "*99\r\nX\r\nY\r\nZ\r\n", "*-3\r\n\r\n", std::string(100000, '*'), "*22\r\n*23\r\n*26\r\n"};
  for (const std::string& w : works) {
    const InterpretationText t = f.Text(w);
    // The section file has a single entry and each work text names it at most once, so a higher
    // count would mean a line was used twice. The bound allows 0 for blocks cut short.
    EXPECT_LE(t.entries, 1) << w.substr(0, 40);
  }
  // The loose bound above would also pass if nothing were read, so a complete block with CR line
  // ends has to give exactly one entry.
  EXPECT_EQ(f.Text("*22\rASCENDNT\rH\rLEO\r").entries, 1);
}

TEST(SectionEntry, CodesBeginningWithThePartLettersOpenEntries) {
  const interp::SectionFile file(interp::FileLines(
      Lines({"", "T", "", "@", "*RECTANGLE", "Rectangle", "@", "*I", "r", "@", "*K", "rk", "@", "*KITE", "Kite", "@",
             "*I", "k", "@", "*K", "kk", "@", "*IDLE", "Idle", "@"})));
  const interp::EntryParts rect = file.Find("RECTANGLE");
  EXPECT_EQ(rect.text, std::vector<std::string>{"r"});
  EXPECT_EQ(rect.keywords, std::vector<std::string>{"rk"});
  const interp::EntryParts kite = file.Find("KITE");
  ASSERT_TRUE(kite.found);
  EXPECT_EQ(kite.title, std::vector<std::string>{"Kite"});
  EXPECT_EQ(kite.keywords, std::vector<std::string>{"kk"});
  const interp::EntryParts idle = file.Find("IDLE");
  EXPECT_TRUE(idle.found && !idle.hasText && !idle.hasKeywords);
}

TEST(SectionEntry, CodeComparison) {
  // The code in the file is trimmed on both sides, the code asked for only at its end, so " SU AR"
  // is not found. Inner spaces count, which keeps "SU  1" apart from "SU 1", and so does case.
  const std::string file = Lines({"", "T", "", "@", "*  SU AR  ", "t", "@", "*SU  1", "t", "@"});
  EXPECT_TRUE(SectionHasEntry(file, "SU AR"));
  EXPECT_TRUE(SectionHasEntry(file, "SU AR   "));
  EXPECT_TRUE(SectionHasEntry(file, "SU  1"));
  EXPECT_FALSE(SectionHasEntry(file, " SU AR"));
  EXPECT_FALSE(SectionHasEntry(file, "SU 1"));
  EXPECT_FALSE(SectionHasEntry(file, "su ar"));
}

// The installed texts say only what the program does: the introduction
// tells that keyword lines follow the texts only with "Keywords" switched
// on (the installed settings have it off), and a balanced 4-4-4-0 chart
// reads "Balanced Elements" with its empty element named, in a text that
// claims no even spread.
TEST_F(Text, InstalledTextsAgreeWithTheSettingsAndTheBalanceRule) {
  // Parsed apart from f.settings, because the fixture switches KEYW on there and the installed
  // value is wanted.
  Settings installed;
  ParseSettings(InstalledFile("PREF-CHT.DAT"), "PREF-CHT.DAT", installed);
  EXPECT_EQ(installed.KEYW, 0);
  const std::string intro = InstalledFile("INTRO1.TXT");
  // Also fails when the file is missing, as InstalledFile then gives an empty text; the check
  // below would pass.
  EXPECT_NE(intro.find("With \"Keywords\" switched on"), std::string::npos);
  EXPECT_EQ(intro.find("The keyword lines after each text"), std::string::npos);
  f.CopyInstalled("ELEMENTS.TXT");
  f.settings.EXPL = 0;
  f.settings.INTRP = 1;
  f.settings.KEYW = 0;
  for (const std::vector<std::string>& lines : {std::vector<std::string>{"FI 4", "EA 4", "AI 4", "WA 0"},
                                                std::vector<std::string>{"FI 4", "EA 4", "AI 3", "WA 1"}}) {
    const std::string text = f.Text(Work(3, "ELEMENTS", lines)).report;
    EXPECT_NE(text.find("Balanced Elements"), std::string::npos) << lines[3];
    EXPECT_EQ(text.find("evenly"), std::string::npos) << lines[3];
    // Compares two truth values: the sentence must be there for WA 0 and absent for WA 1, which is
    // balanced as well but has no empty element.
    EXPECT_EQ(text.find("No Planet in Water") != std::string::npos, lines[3] == "WA 0") << lines[3];
  }
}

}  // namespace
}  // namespace hs::test
