// The chart browser through the real main loop: Get Chart, Load File,
// Recent charts, the LIST DATA panel and stepping through a list.
#include "chart_browser.h"
#include "chart_list.h"
#include "menus.h"
#include "run_fixture.h"
#include "wheel.h"

namespace hs::testing {
namespace {

// Plays whole sessions of the chart program: keys are queued on the memory screen, and the blocks
// given to Check are queued among them. Nothing happens until Run works through the queue, so each
// check sees the state left by the keys typed before it. The tests follow a chart from a list file
// through the browser and the LIST DATA panel into the loaded chart, and on into the recent list
// N91.TXT and the saved position in PNC.DAT. Files are prepared before Run and read again
// afterwards.
constexpr char kEsc[] = "\x1b";

// Adds list files and ways of reading the browser's column to the chart program's fixture.
class BrowserRun : public ChartRun {
 protected:
  // Display names of records 1..n of a list file of the folder.
  std::vector<std::string> NamesOf(const std::string& file) {
    const ChartList list(File(file).string());
    std::vector<std::string> names;
    // Records count from 1, and each must be readable, because the result is dereferenced
    // unchecked.
    for (int r = 1; r <= list.Count(); ++r) names.push_back(DisplayName(*list.ReadNames(r)));
    return names;
  }
  // Searches the whole screen, not just the column. Callers put spaces around short names, since
  // "N1" alone would also match N10 or N11.
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }
  // The item texts of the right-hand column, each trimmed.
  std::vector<std::string> ColumnItems() const {
    // Blank rows are dropped, so an index into the result is not a row number.
    std::vector<std::string> items;
    for (int r = 1; r <= 30; ++r) {
      const std::string t = Trim(screen_.RowText(r, 62, 18));
      if (!t.empty()) items.push_back(t);
    }
    return items;
  }
  // A list file of n records named PERSON01 .. PERSONnn (the charts of N1
  // over again).
  void WriteList(const std::string& file, int n) {
    const ChartList n1(File("N1.TXT").string());
    std::string content;
    for (int r = 1; r <= n; ++r) {
      // Wraps round the source list: with its 12 charts, record 13 takes chart 1 again and record
      // 24 takes chart 12.
      ChartRecord rec = SplitRecordLine(*n1.ReadLine((r - 1) % n1.Count() + 1));
      // The number is padded to two digits, so no name is the beginning of another. Clearing the
      // first name keeps an initial out of the displayed name.
      rec[2] = "PERSON" + std::string(r < 10 ? "0" : "") + std::to_string(r);
      rec[1] = "";
      content += JoinRecordLine(rec) + "\r\n";
    }
    WriteFile(File(file), content);
  }
  void Down(int times) {
    for (int i = 0; i < times; ++i) screen_.TypeExtended(scan::kDown);
  }
};

TEST_F(BrowserRun, GetChartLoadsTheThirdChartOfN1) {
  const std::vector<std::string> names = NamesOf("N1.TXT");
  ASSERT_EQ(names.size(), 12u);
  screen_.Type("g");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("N1 - SET 1"));
    for (const std::string& name : names) EXPECT_TRUE(Shows(" " + name + " ")) << name;
    // The current chart (record 1) is lit; eight blank items and the two
    // paging items follow the names.
    EXPECT_EQ(state_.menus.positions[kChartPageMenu].selection, 1);
    const std::string next = std::string(16, '\xC4') + "\x10";
    const std::string previous = "\x11" + std::string(16, '\xC4');
    EXPECT_TRUE(Shows(next));
    EXPECT_TRUE(Shows(previous));
  });
  // From record 1 two steps down reach record 3. The first Enter opens its LIST DATA panel, and
  // the second one further on takes CONTINUE.
  Down(2);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("LIST DATA"));
    EXPECT_TRUE(Shows("SIGMUND"));
    EXPECT_TRUE(Shows("FREUD"));
    const std::vector<std::string> items = ColumnItems();
    auto has = [&](const std::string& t) { return std::find(items.begin(), items.end(), t) != items.end(); };
    EXPECT_TRUE(has("YEAR   1856")) << ::testing::PrintToString(items);
    EXPECT_TRUE(has("MONTH  May")) << ::testing::PrintToString(items);
    EXPECT_TRUE(has("TIME   06:30"));
    EXPECT_TRUE(has("AM/PM  PM"));
    EXPECT_TRUE(has("CONTINUE"));
    EXPECT_TRUE(has("BACK"));
    // Nothing is loaded before CONTINUE.
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
  });
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 7), "S.FREUD");
    EXPECT_EQ(state_.charts[1][2], "FREUD");
    EXPECT_EQ(state_.charts[1][11], "+49.38");
    // Works out the expected text from the state itself, so this compares the panel with the
    // loaded chart rather than with fixed numbers.
    for (int k = 1; k <= 11; ++k) {
      const std::string expected = FormatLongitude(state_.computed[1].pointLongitudes[k]).PanelText();
      EXPECT_NE(screen_.RowText(k, 61, 20).find(expected), std::string::npos) << "point " << k;
    }
    const auto recent = FileLinesOf(File("N91.TXT"));
    ASSERT_FALSE(recent.empty());
    // Last name and first name take 15 characters each, so the first 30 characters identify the
    // chart.
    EXPECT_EQ(recent[0].substr(0, 30), "FREUD          SIGMUND        ");
    EXPECT_EQ(state_.listPosition.recordNumber, 3);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // PNC.DAT keeps the list, the record and the chart page's item.
  const auto pnc = FileLinesOf(File("PNC.DAT"));
  // Indexes count from 0: entries 14, 15 and 19 are the fifteenth, sixteenth and twentieth lines
  // of the file, the ones that the test of damaged positions overwrites.
  EXPECT_EQ(pnc[0], "SIGMUND");
  EXPECT_EQ(pnc[14], "N1");
  EXPECT_EQ(pnc[15], " 3 ");
  EXPECT_EQ(pnc[19], " 3 ");
}

// A recent list whose line ends were stripped (twelve 118-byte records
// back to back) keeps its twelve charts when a chart is loaded.
TEST_F(BrowserRun, ARecentListWithoutLineEndsKeepsItsChartsWhenAChartIsLoaded) {
  WriteList("N91.TXT", 12);
  const std::string whole = ReadFile(File("N91.TXT"));
  std::string stripped;
  // Steps by the full record with its line end but copies only the characters before it, so the
  // second record moves up from byte 120 to byte 118.
  for (size_t at = 0; at < whole.size(); at += kRecordBytes) stripped += whole.substr(at, kRecordChars);
  WriteFile(File("N91.TXT"), stripped);
  screen_.Type("g");
  Down(2);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.charts[1][2], "FREUD");
    const std::string recent = ReadFile(File("N91.TXT"));
    // Twelve old records and the new one, each with its line end again. Reading the stripped file
    // in steps of 120 would have shifted each record after the first.
    ASSERT_EQ(recent.size(), 13u * kRecordBytes);
    EXPECT_EQ(recent.substr(0, 30), "FREUD          SIGMUND        ");
    // After the new first record comes the old list byte for byte, as it was before stripping.
    EXPECT_EQ(recent.substr(kRecordBytes), whole);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, NextGetChartOpensTheSameListAtTheSamePlace) {
  WriteList("N7.TXT", 30);
  // Load File, N7, set 2, its fourth name: record 24.
  screen_.Type("l");
  screen_.TypeExtended(scan::kHome);
  // The column starts with ">>>" and "<<<", so N1 is the third item and eight steps down from the
  // top reach N7.
  Down(8);
  screen_.Type("\r");
  screen_.TypeExtended(scan::kRight);
  screen_.TypeExtended(scan::kHome);
  // Set 2 starts at record 21, and three steps down make it 24.
  Down(3);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.charts[1][2], "PERSON24");
    EXPECT_EQ(state_.listPosition.listName, "N7");
    EXPECT_EQ(state_.listPosition.recordNumber, 24);
  });
  screen_.Type("q");
  Run();
  Restart();
  // The fourth number is the one the logo program sets to 1, so the restarted program finds the
  // file as it is after the logo.
  SetMiscLine(4, " 1 ");
  screen_.Type("g");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("N7 - SET 2"));
    // The selection counts within the set: record 24 is item 4 of set 2.
    EXPECT_EQ(state_.menus.positions[kChartPageMenu].selection, 4);
  });
  screen_.Type(kEsc);
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, LoadFilePagesAcrossN91ToN100AndOnToN1) {
  // Also looks for one neighbour that must be absent: N11 when the page starts at N1, otherwise
  // the list just before the page, such as N90 for N91.
  auto listsShown = [&](int first) {
    for (int k = first; k < first + 10; ++k) EXPECT_TRUE(Shows(" N" + std::to_string(k) + " ")) << "N" << k;
    EXPECT_FALSE(Shows(" N" + std::to_string(first == 1 ? 11 : first - 1) + " "));
  };
  screen_.Type("l");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("LOAD FILE"));
    EXPECT_TRUE(Shows(">>>"));
    EXPECT_TRUE(Shows("<<<"));
    listsShown(1);
  });
  // Paging back from the first ten lists goes round to the last ten.
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] { listsShown(91); });
  // ">>>" from N91 .. N100 shows N1 .. N10.
  screen_.TypeExtended(scan::kHome);
  screen_.Type("\r");
  screen_.Check([&] { listsShown(1); });
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] { listsShown(11); });
  // "<<<" back.
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] { listsShown(1); });
  screen_.Type(kEsc);
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    // Paging through the lists and leaving with Escape does not change the current list.
    EXPECT_EQ(state_.listPosition.listName, "N1");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, AListOf45ChartsPagesThroughItsThreeSets) {
  WriteList("N3.TXT", 45);
  auto set = [&](int n, int first, int names) {
    // The numbers are copied into the check because it runs later, inside Run, when the parameters
    // of this call are gone.
    screen_.Check([&, n, first, names] {
      EXPECT_TRUE(Shows("N3 - SET " + std::to_string(n)));
      for (int r = first; r < first + names; ++r)
        EXPECT_TRUE(Shows("PERSON" + std::string(r < 10 ? "0" : "") + std::to_string(r))) << "set " << n << " record " << r;
      // The name after the last expected one must not show: PERSON21 for set 1, PERSON46 for set
      // 3.
      EXPECT_FALSE(Shows("PERSON" + std::to_string(first + names))) << "set " << n;
    });
  };
  screen_.Type("l");
  screen_.TypeExtended(scan::kHome);
  Down(4);  // N3
  screen_.Type("\r");
  set(1, 1, 20);
  screen_.TypeExtended(scan::kRight);
  set(2, 21, 20);
  // The paging item does what the arrow does.
  screen_.TypeExtended(scan::kEnd);
  screen_.TypeExtended(scan::kUp);
  screen_.Type("\r");
  set(3, 41, 5);
  // Set 3 is the last of 45 charts, so the right arrow goes round to set 1, and the left arrow
  // after it returns to set 3.
  screen_.TypeExtended(scan::kRight);
  set(1, 1, 20);
  screen_.TypeExtended(scan::kLeft);
  set(3, 41, 5);
  // A blank item of set 3 loads nothing.
  screen_.TypeExtended(scan::kHome);
  // Nine steps down reach item 10, but set 3 holds only records 41 to 45.
  Down(9);
  screen_.Type("\r");
  set(3, 41, 5);
  screen_.Type("x");
  screen_.Check([&] { EXPECT_EQ(state_.charts[1][2], "EINSTEIN"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, AListOfTwelvePagesBetweenSetOneAndAnEmptySetTwo) {
  screen_.Type("g");
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_TRUE(Shows("N1 - SET 2"));
    const std::vector<std::string> items = ColumnItems();
    // Looks in the column only, because the loaded chart shows the same name at the top left of
    // the screen.
    EXPECT_EQ(std::find(items.begin(), items.end(), "A.EINSTEIN"), items.end());
  });
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] { EXPECT_TRUE(Shows("N1 - SET 1")); });
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] { EXPECT_TRUE(Shows("N1 - SET 2")); });
  // The browser is still open, so the run takes two of these keys where a test that has left it
  // takes one.
  screen_.Type("q");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, SteppingPastTheLastRecordLoadsRecordOne) {
  // Presley, record 12 of N1, through Get Chart.
  screen_.Type("g");
  Down(11);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(1, 2, 9), "E.PRESLEY"); });
  // The function keys have consecutive scan codes, so F1 + 2 is F3.
  screen_.TypeExtended(scan::kF1 + 2);  // F3: next
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_EQ(state_.listPosition.recordNumber, 1);
  });
  // Going back from record 1 wraps to the last record, the reverse of the step before.
  screen_.TypeExtended(scan::kF1 + 1);  // F2: previous
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 9), "E.PRESLEY");
    EXPECT_EQ(state_.listPosition.recordNumber, 12);
  });
  screen_.TypeExtended(scan::kF1 + 1);
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 6), "M.KING");
    EXPECT_EQ(state_.listPosition.recordNumber, 11);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// A record that cannot be computed is stepped over both ways, and the
// message line names it.
TEST_F(BrowserRun, SteppingGoesPastARecordThatCannotBeComputed) {
  {
    const ChartList n1(File("N1.TXT").string());
    std::string content;
    for (int r = 1; r <= n1.Count(); ++r) {
      ChartRecord rec = SplitRecordLine(*n1.ReadLine(r));
      // Item 3 is the year; with 0 there, record 2 can be read but not computed.
      if (r == 2) rec[3] = "0";
      content += JoinRecordLine(rec) + "\r\n";
    }
    WriteFile(File("N1.TXT"), content);
  }
  screen_.Check([&] { ASSERT_EQ(state_.listPosition.recordNumber, 1); });
  // From record 1 the step meets record 2, passes over it and stops at 3. The step back from 3
  // passes over it again and stops at 1.
  screen_.TypeExtended(scan::kF1 + 2);  // F3: next
  screen_.Check([&] {
    EXPECT_EQ(state_.listPosition.recordNumber, 3);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Skipped N1 record 2: item 3, the year, is \"0\"");
  });
  screen_.TypeExtended(scan::kF1 + 1);  // F2: previous
  screen_.Check([&] {
    EXPECT_EQ(state_.listPosition.recordNumber, 1);
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Skipped N1 record 2: item 3, the year, is \"0\"");
  });
  // A step with nothing to skip says nothing.
  screen_.TypeExtended(scan::kF1 + 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.listPosition.recordNumber, 12);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// The chart chosen is shown when N91.TXT cannot be updated (its work file
// TMP.TXT cannot be written); the message line names the file.
TEST_F(BrowserRun, ARecentListThatCannotBeUpdatedIsNamed) {
  // A folder of that name cannot be opened for writing by anyone, whereas removed write permission
  // would not stop a run as root.
  fs::create_directory(File("TMP.TXT"));
  const std::string before = ReadFile(File("N91.TXT"));
  screen_.Type("g");
  Down(4);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.listPosition.recordNumber, 5);
    EXPECT_TRUE(state_.chartShown);
    const std::string line = Trim(screen_.RowText(29, 2, 58));
    // Comparing at position 0 asks whether the line begins with this text. What stands between the
    // two parts is left open.
    EXPECT_EQ(line.rfind("Cannot write TMP.TXT", 0), 0u) << line;
    EXPECT_NE(line.find("; N91.TXT unchanged"), std::string::npos) << line;
    EXPECT_EQ(ReadFile(File("N91.TXT")), before);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, RecentChartsListTheChartsLoadedNewestFirst) {
  for (int record : {2, 5}) {
    screen_.Type("g");
    // The browser opens at the current record, so on the second round the selection starts at 2.
    // Home makes the count of steps valid both times.
    screen_.TypeExtended(scan::kHome);
    Down(record - 1);
    screen_.Type("\r");
    screen_.Type("\r");
  }
  screen_.Type("j");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("RECENT CHARTS"));
    std::vector<std::string> items = ColumnItems();
    const auto title = std::find(items.begin(), items.end(), "RECENT CHARTS");
    // Must stop here if the title is missing, since the next line steps one past it.
    ASSERT_NE(title, items.end());
    // Drops everything up to and including the title, so that entry 0 is the newest chart.
    items.erase(items.begin(), title + 1);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "W.CHURCHILL");
    EXPECT_EQ(items[1], "C.JUNG");
    // Twenty items, no paging items.
    EXPECT_FALSE(Shows("\x11" + std::string(16, '\xC4')));
  });
  // One step down is the second newest chart, record 2 of the recent list.
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 6), "C.JUNG");
    // N91 is the current list now, and unchanged: Jung was in it.
    EXPECT_EQ(state_.listPosition.listName, "N91");
    EXPECT_EQ(state_.listPosition.recordNumber, 2);
    // Churchill is still first, so loading a chart from the recent list does not move it to the
    // top.
    EXPECT_EQ(FileLinesOf(File("N91.TXT"))[0].substr(0, 9), "CHURCHILL");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, AMissingListIsCreatedEmpty) {
  ASSERT_FALSE(fs::exists(File("N5.TXT")));
  screen_.Type("l");
  screen_.TypeExtended(scan::kHome);
  // Two paging items and N1 to N4 come before it, hence six steps.
  Down(6);  // N5
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("N5 - SET 1"));
    EXPECT_TRUE(fs::exists(File("N5.TXT")));
    // Opening the list creates its file at once, with no bytes in it, before any chart is saved
    // there.
    EXPECT_EQ(fs::file_size(File("N5.TXT")), 0u);
  });
  screen_.Type("\r");  // a blank item
  screen_.Check([&] { EXPECT_TRUE(Shows("N5 - SET 1")); });
  screen_.Type(kEsc);
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    // Opening a set makes its list the current one even when no chart is loaded from it, unlike
    // paging through the list names.
    EXPECT_EQ(state_.listPosition.listName, "N5");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(BrowserRun, DamagedListPositionsInPncOpenTheFirstSet) {
  struct Case {
    const char* list;
    const char* record;
    // Record 250 lies past the 12 charts, N0 and N150 lie outside N1 to N100, and "../N1" would
    // lead out of the folder. All of them must fall back to the first set of N1.
    const char* title;
  } const cases[] = {{"N1", " 250 ", "N1 - SET 1"}, {"N1", "-3", "N1 - SET 1"}, {"N1", "junk", "N1 - SET 1"},
                     {"N0", " 2 ", "N1 - SET 1"},  {"../N1", " 2 ", "N1 - SET 1"}, {"N150", " 1 ", "N1 - SET 1"}};
  for (const Case& c : cases) {
    Restart();
    // Both position files are damaged alike, so the outcome does not depend on which one the
    // program reads.
    for (const char* f : {"PNC.DAT", "PNCX.DAT"}) {
      SetLine(f, 15, c.list);
      SetLine(f, 16, c.record);
      // The twentieth line holds the chart page's item; 9999 is far more than the page has.
      SetLine(f, 20, "9999");
    }
    SetMiscLine(4, " 1 ");
    screen_.Type("g");
    screen_.Check([&, c] {
      EXPECT_TRUE(Shows(c.title)) << c.list << " " << c.record;
      EXPECT_TRUE(Shows("A.EINSTEIN")) << c.list << " " << c.record;
    });
    screen_.Type(kEsc);
    screen_.Type("q");
    EXPECT_EQ(Run(), 0) << c.list << " " << c.record;
  }
}

TEST_F(BrowserRun, ADamagedListShowsWhatCanBeReadAndKeepsEveryByte) {
  const ChartList n1(File("N1.TXT").string());
  std::string content = *n1.ReadLine(1) + "\r\n";
  // A record with no letter in its name field, one with junk bytes, and a
  // short last record.
  std::string digits = *n1.ReadLine(2);
  // Replaces both name fields, 15 characters each. The display takes the first character of the
  // first name and the whole last name, which gives "6.12345".
  digits.replace(0, 30, "12345          67890          ");
  content += digits + "\r\n";
  std::string junk = *n1.ReadLine(3);
  // Offset 3 falls inside the last name, so of FREUD only "FRE" is left before the junk byte.
  junk[3] = '\x01';
  junk[41] = '\xFF';
  content += junk + "\r\n";
  // The last record stops after 50 characters and has no line end. It must not appear as a chart,
  // which is why its name is looked for below.
  content += n1.ReadLine(4)->substr(0, 50);
  WriteFile(File("N4.TXT"), content);
  screen_.Type("l");
  screen_.TypeExtended(scan::kHome);
  Down(5);  // N4
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("A.EINSTEIN"));
    EXPECT_TRUE(Shows("6.12345"));
    EXPECT_TRUE(Shows("FRE"));
    EXPECT_FALSE(Shows("GANDHI"));
  });
  // The record of junk: its LIST DATA, then CONTINUE: its time field
  // cannot be read, so nothing is loaded.
  Down(2);
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
    EXPECT_TRUE(Shows("This chart's data cannot be read"));
  });
  screen_.Type("q");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // Browsing and the refused load must leave the damaged file as it was, including the short
  // record at its end.
  EXPECT_EQ(ReadFile(File("N4.TXT")), content);
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST_F(BrowserRun, ChartBrowserPictureForTheReadme) {
  screen_.Type("g");
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  // The picture is taken inside the check, so it shows the screen at this point of the session. A
  // failed write fails the test.
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/chart-browser.png")); });
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/list-data.png")); });
  screen_.Type("q");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
