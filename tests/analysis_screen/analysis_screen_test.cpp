// The analysis screen through the real main loop: key a and AD1 6 at
// start-up open it; every output page of the four menu pages is compared
// with a reviewed text grid (text and colour of each cell of the menu
// title, the item lit and the output panel); after each item XD-DATA.DAT
// holds what the report-mode run writes in the fields the item owns; the
// pattern browser, the page turn, the keys that leave, and damaged files.
#include <cstdlib>
#include <map>

#include "analysis_screen.h"
#include "analysis_view.h"
#include "chart_fixtures.h"
#include "commands.h"
#include "report.h"
#include "report_screen.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";
constexpr char kEnter[] = "\r";

// The chart without houses of these tests: a rectangle, a T-square, a
// grand trine and a yod among its aspects.
const std::vector<std::string> kPatternChart = {"JOHN",  "SAMPLE", "1940", "1",       "16",     "6.15", "AM",
                                                "ULM",   "WURTTEMBERG", "GERMANY", "+48.24", "-10.00", "-.667"};

// One text row of the right-hand column: its characters (the box line
// 196 as "=", the degree sign as "o") and, after "|", the colour of each
// non-blank cell as a hex digit.
std::string GridRow(const ScreenLayer& s, int row) {
  std::string text, colours;
  for (int c = 61; c <= 80; ++c) {
    const TextCell& cell = s.Cell(row, c);
    char ch = static_cast<char>(cell.ch);
    if (cell.ch == 196) ch = '=';
    if (cell.ch == 248) ch = 'o';
    text += ch;
    colours += cell.ch == ' ' ? '.' : "0123456789ABCDEF"[cell.fg & 15];
  }
  return text + "|" + colours + "\n";
}

// The menu rows whose item text is lit (drawn in colour 0).
int LitItem(const ScreenLayer& s) {
  int k = 0, lit = 0;
  for (int row = 3; row <= 14; ++row) {
    if (Trim(s.RowText(row, 61, 20)).empty()) continue;
    ++k;
    if (s.Cell(row, 63).fg == 0 && s.Cell(row, 63).ch != ' ') lit = k;
  }
  return lit;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \n") == std::string::npos; }

std::string Title(const ScreenLayer& s) { return Trim(s.RowText(2, 61, 20)); }

// The menu title, the item lit and the output panel (rows 17..27).
std::string PanelGrid(const ScreenLayer& s) {
  std::string out = Title(s) + " / item " + std::to_string(LitItem(s)) + "\n";
  for (int r = 17; r <= 27; ++r) out += GridRow(s, r);
  return out;
}

fs::path GoldenPath(const std::string& name) { return fs::path(HS_GOLDEN_DIR) / name; }

// Compares with the reviewed grid (HS_REGENERATE_GOLDEN=1 writes it anew).
void ExpectGolden(const std::string& name, const std::string& actual) {
  if (std::getenv("HS_REGENERATE_GOLDEN")) WriteFile(GoldenPath(name), actual);
  const std::string expected = ReadFile(GoldenPath(name));
  EXPECT_EQ(actual, expected) << "golden grid " << name;
  if (actual != expected) WriteFile(fs::path(HS_PICTURE_DIR) / (name + ".actual"), actual);
}

struct Field {
  long position;
  int width;
};
// The bytes of XD-DATA.DAT each item owns (a ranking place is 8 bytes: the
// number in 2, the count in 3 at +5).
std::vector<Field> Places(long position, int places) {
  std::vector<Field> f;
  for (int r = 0; r < places; ++r) f.push_back({position + 20 * r, 8});
  return f;
}
std::vector<Field> OwnedFields(int page, int item) {
  switch (page * 10 + item) {
    case 11: return Places(xd::kElements, 4);
    case 12: return Places(xd::kQualities, 3);
    case 13: return Places(xd::kQuarters, 4);
    case 14: return Places(xd::kSigns, 5);
    case 15: return Places(xd::kHemispheres, 2);
    case 21: return Places(xd::kQuadrants, 4);
    case 22: {
      auto f = Places(xd::kHouseTypes, 3);
      for (const Field& e : Places(xd::kElementHouses, 4)) f.push_back(e);
      return f;
    }
    case 23: return Places(xd::kHouses, 5);
    case 24: return {{xd::kRisingPoints, 15}, {xd::kMcPoints, 15}};
    case 25: return {{xd::kOrientalPlanet, 2}, {xd::kCuttingPlanet, 2}};
    case 31: return {{xd::kPersonalCount, 2}, {xd::kCollectiveCount, 2}};
    case 33:
    case 34: {
      std::vector<Field> f;
      for (int k = 0; k < 14; ++k) f.push_back({xd::kKindCounts + 20 * k, 2});
      for (int j = 0; j < 10; ++j) f.push_back({xd::kGroupTotals + 20 * j, 2});
      return f;
    }
    case 35: return Places(xd::kKindFrequency, 14);
    case 44: return {{xd::kShapeName, 15}, {xd::kConcentration, 15}};
    case 45: {
      std::vector<Field> f = {{xd::kSunRuler, 15}, {xd::kAscRuler, 15}};
      for (int k = 0; k < xd::kOwnSignSlots; ++k) f.push_back({xd::kOwnSigns + 20 * k, 15});
      return f;
    }
    default: return {};  // 3,2, 4,1 and 4,3 write no field of their own; 4,2 only in screen mode
  }
}
// The chart header every run writes first.
std::vector<Field> HeaderFields() {
  std::vector<Field> f;
  for (int k = 0; k < 13; ++k) f.push_back({xd::kChartItems + 20 * k, 15});
  for (int k = 0; k < 11; ++k) f.push_back({xd::kPointLongitudes + 20 * k, 15});
  for (int k = 0; k < 12; ++k) f.push_back({xd::kCusps + 20 * k, 12});
  f.push_back({xd::kAspectCount, 3});
  for (int k = 0; k < 50; ++k) f.push_back({xd::kAspects + 20 * k, 14});
  return f;
}

class AnalysisScreenRun : public ChartRun {
 protected:
  // The report-mode run of the chart shown, in a folder of its own that
  // starts from the installed XD-DATA.DAT.
  void RunReport() {
    reportDir_ = dir_ / "report";
    fs::create_directories(reportDir_);
    fs::copy_file(File("XD-DATA.DAT"), reportDir_ / "XD-DATA.DAT", fs::copy_options::overwrite_existing);
    RunState copy = state_;
    FindAnalysisAspects(copy);
    ASSERT_EQ(RunAnalysis(AnalysisMode::kReport, AnalysisInputFrom(copy), AnalysisPathsIn(reportDir_.string())),
              AnalysisStatus::kWritten);
  }
  void ExpectFieldsAsReport(int page, int item) {
    const std::string screen = ReadFile(File("XD-DATA.DAT")), report = ReadFile(reportDir_ / "XD-DATA.DAT");
    auto fields = OwnedFields(page, item);
    for (const Field& f : HeaderFields()) fields.push_back(f);
    for (const Field& f : fields) {
      EXPECT_EQ(screen.substr(static_cast<size_t>(f.position - 1), static_cast<size_t>(f.width)),
                report.substr(static_cast<size_t>(f.position - 1), static_cast<size_t>(f.width)))
          << "page " << page << " item " << item << ", byte " << f.position;
    }
    if (page == 4 && item == 3) {
      EXPECT_EQ(ReadFile(File("PATTERN.DAT")), ReadFile(reportDir_ / "PATTERN.DAT"));
    }
  }

  // From the first item of the menu shown, every output page in turn with
  // the forward step key until page 4 item 5 has been passed; each page
  // into the grid, each item's fields checked against the report run.
  void StepThroughAllItems(std::string& grid) {
    screen_.Check([&] { RunReport(); });
    for (int step = 0; step < 60; ++step) {
      screen_.Check([&] {
        if (done_) return;
        const std::string title = Title(screen_);
        const int page = title.empty() ? 0 : title.back() - '0';
        const int item = LitItem(screen_);
        if (page == 1 && item == 1 && !grid.empty()) {
          done_ = true;  // past item 5 of page 4: item 1 of page 1
          return;
        }
        grid += PanelGrid(screen_);
        ExpectFieldsAsReport(page, item);
      });
      screen_.TypeExtended(scan::kRight);
    }
  }

  // The analysis screen opened, page 1 item 1 chosen, every page stepped
  // through; the grid of all pages.
  std::string AllItemsOfTheChart() {
    std::string grid;
    screen_.Type("a");
    Choose(1, 1);  // page 1 item 1
    StepThroughAllItems(grid);
    screen_.Type(kEsc);
    screen_.Type("q");
    screen_.Type("q");
    Run();
    EXPECT_TRUE(done_) << "stepping past page 4 item 5 did not come to page 1 item 1";
    return grid;
  }

  // In the menu: the page turned on `pageTurns` times, then item `item`
  // chosen (from the first item down).
  void Choose(int pageTurns, int item) {
    for (int k = 0; k < pageTurns; ++k) screen_.TypeExtended(scan::kPageDown);
    screen_.TypeExtended(scan::kHome);
    for (int k = 1; k < item; ++k) screen_.TypeExtended(scan::kDown);
    screen_.Type(kEnter);
  }

  fs::path reportDir_;
  bool done_ = false;
};

// ------------------------------------------------------------ the tests

TEST_F(AnalysisScreenRun, KeyAOpensPageFourItemFiveAndQLeavesForTheChartScreen) {
  screen_.Type("a");
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 5);
    EXPECT_EQ(Trim(screen_.RowText(10, 61, 20)), "As Mc & Rulers");
    EXPECT_EQ(state_.settings.AD1, 6);
    EXPECT_EQ(state_.settings.ORB_SORT, 1);
    // The items of page 4 as stored, and the two of every page.
    std::string items;
    for (int row = 3; row <= 14; ++row)
      if (!Trim(screen_.RowText(row, 61, 20)).empty()) items += Trim(screen_.RowText(row, 61, 20)) + ";";
    EXPECT_EQ(items, "Intense Aspect;Intense Major;Aspect Pattern;Chart Pattern;As Mc & Rulers;<<< | >>>;Exit;");
    // Nothing shown yet: the output panel is empty.
    for (int r = 17; r <= 27; ++r) EXPECT_EQ(Trim(screen_.RowText(r, 61, 20)), "") << r;
  });
  screen_.Type("q");
  screen_.Check([&] {
    // The chart screen again, with its list sorted by orb.
    EXPECT_EQ(state_.settings.AD1, 1);
    EXPECT_EQ(state_.settings.ORB_SORT, 1);
    EXPECT_NE(Column(13, 13).find("Orb Sort"), std::string::npos);
    for (int j = 2; j <= state_.aspects.count; ++j) EXPECT_LE(state_.aspects.entry[j - 1].orb, state_.aspects.entry[j].orb);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(AnalysisScreenRun, EveryItemOfAChartWithHousesAsReviewed) {
  ExpectGolden("with-houses.txt", AllItemsOfTheChart());
  EXPECT_GT(state_.settings.HM, 0);
}

TEST_F(AnalysisScreenRun, EveryItemOfAChartWithoutHousesAsReviewed) {
  SetCurrentChart(kPatternChart);
  screen_.Type("h");  // houses off
  ExpectGolden("without-houses.txt", AllItemsOfTheChart());
  EXPECT_EQ(state_.settings.HM, 0);
}

// An aspect line is drawn in `colour`: some pixel within one of the point
// a third of the way along the line has it (the middle of an opposition is
// the wheel's centre, which other oppositions cross too).
bool LineShown(const ScreenLayer& s, const RunState& st, const AspectEntry& a, int colour) {
  const WheelGeometry g = GeometryFor(ChartScreenView(st));
  const auto& L = st.computed[1].pointLongitudes;
  const PixelPoint p = PlaceLongitude(g, L[static_cast<size_t>(a.first)], g.aspectRadius);
  const PixelPoint q = PlaceLongitude(g, L[static_cast<size_t>(a.second)], g.aspectRadius);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (s.GetPixel((2 * p.x + q.x) / 3 + dx, (2 * p.y + q.y) / 3 + dy) == colour) return true;
  return false;
}

TEST_F(AnalysisScreenRun, PatternBrowserShowsEachFigureWithQualityElementApexAndItsAspects) {
  SetCurrentChart(kPatternChart);
  std::array<std::vector<PatternOccurrence>, kPatterns + 1> found;
  auto occurrence = [&](int q) { return found[static_cast<size_t>(q)].at(0); };
  auto expectLines = [&](int q, bool shown) {
    for (int j : OccurrenceAspects(q, occurrence(q), state_.aspects))
      EXPECT_EQ(LineShown(screen_, state_, state_.aspects.entry[static_cast<size_t>(j)], PatternTable(q).colour), shown)
          << "pattern " << q << " aspect " << j;
  };
  auto panel = [&] { return Column(18, 27); };
  screen_.Type("a");
  screen_.TypeExtended(scan::kUp);
  screen_.TypeExtended(scan::kUp);  // item 3, "Aspect Pattern"
  screen_.Type(kEnter);
  screen_.Check([&] {
    const auto lines = ParsePatternFile(ReadFile(File("PATTERN.DAT")));
    for (int q = 1; q <= kPatterns; ++q) found[static_cast<size_t>(q)] = OccurrencesOfLine(q, lines[static_cast<size_t>(q)]);
    ASSERT_EQ(found[6].size(), 1u);  // T-square
    ASSERT_EQ(found[7].size(), 1u);  // grand trine
    EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "RECTANGLE");
    EXPECT_EQ(Trim(screen_.RowText(19, 61, 20)), "T-SQUARE");
    EXPECT_EQ(Trim(screen_.RowText(20, 61, 20)), "GRAND TRINE");
    EXPECT_EQ(Trim(screen_.RowText(21, 61, 20)), "YOD");
    EXPECT_EQ(screen_.Cell(19, 63).fg, 9);
    // The search draws the aspects of every figure found (a line two
    // figures share takes the later one's colour: the rectangle and the
    // T-square share an opposition).
    for (int q : {6, 8}) expectLines(q, true);
  });
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "RECTANGLE");
    expectLines(1, true);
  });
  screen_.TypeExtended(scan::kRight);
  auto tSquare = [&] {
    const std::string text = panel();
    EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "T-SQUARE");
    const PatternOccurrence t = occurrence(6);
    // Its three points from the reference point (the apex), each with
    // its position.
    for (int pos = 1; pos <= 3; ++pos) {
      const int p = t.point[static_cast<size_t>(pos)];
      const LongitudeText lt = FormatLongitude(state_.computed[1].pointLongitudes[static_cast<size_t>(p)]);
      EXPECT_EQ(screen_.RowText(19 + pos, 63, 11),
                PadRight(state_.tables.PointNames[static_cast<size_t>(p)], 3) + lt.degreeText + " " + lt.signCode + " " +
                    lt.minuteText)
          << text;
    }
    EXPECT_EQ(screen_.RowText(24, 63, 8), "QUALITY:");
    EXPECT_EQ(Trim(screen_.RowText(26, 63, 16)), "APEX PLANET:");
    EXPECT_EQ(Trim(screen_.RowText(27, 63, 16)), state_.tables.PointLabels[static_cast<size_t>(t.point[1])]);
    expectLines(6, true);
    expectLines(1, false);  // the rectangle before it is erased
  };
  screen_.Check(tSquare);
  // Back at the first (only) T-square: it stays.
  screen_.TypeExtended(scan::kLeft);
  screen_.Check(tSquare);
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "GRAND TRINE");
    EXPECT_EQ(screen_.RowText(24, 63, 8), "ELEMENT:");
    EXPECT_EQ(Trim(screen_.RowText(24, 74, 6)), "EARTH");
    EXPECT_EQ(panel().find("APEX"), std::string::npos);
    expectLines(7, true);
  });
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "YOD");
    EXPECT_NE(panel().find("APEX PLANET:"), std::string::npos);
    EXPECT_EQ(panel().find("QUALITY"), std::string::npos);
    expectLines(8, true);
  });
  // After the last figure the next item: the chart shape, and the yod's
  // lines are gone.
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 4);
    expectLines(8, false);
  });
  screen_.Type("x");
  screen_.Type("q");
  Run();
}

TEST_F(AnalysisScreenRun, PagesTurnBothWaysAndStepsCrossPages) {
  screen_.Type("a");
  screen_.TypeExtended(scan::kDown);  // item 6, the page turn
  screen_.Type(kEnter);
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 1");  // after 4 comes 1
    EXPECT_EQ(Trim(screen_.RowText(4, 61, 20)), "Elements");
    EXPECT_EQ(LitItem(screen_), 6);
  });
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] { EXPECT_EQ(Title(screen_), "ANALYSIS 4"); });  // before 1 comes 4
  screen_.TypeExtended(scan::kRight);
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] { EXPECT_EQ(Title(screen_), "ANALYSIS 2"); });
  screen_.TypeExtended(scan::kPageUp);
  screen_.TypeExtended(scan::kHome);
  screen_.Type(kEnter);  // page 1 item 1
  screen_.Check([&] { EXPECT_NE(Column(18, 18).find("EARTH"), std::string::npos); });
  // Before item 1 of page 1 comes item 5 of page 4.
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 5);
    EXPECT_NE(Column(17, 27).find("Sun-Sign Ruler"), std::string::npos);
  });
  // The return key goes back to the menu, where Escape leaves.
  screen_.Type(kEnter);
  screen_.TypeExtended(scan::kUp);
  screen_.Type(kEnter);  // item 4, the chart shape, chosen from the menu
  screen_.Check([&] { EXPECT_EQ(LitItem(screen_), 4); });
  screen_.Type(kEsc);
  screen_.Type(kEsc);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.AD1, 1);
    EXPECT_EQ(state_.analysisPage, 4);
    EXPECT_EQ(state_.analysisItem, 4);
  });
  // Opened again: the page and item last shown.
  screen_.Type("a");
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 4);
  });
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.Type(kEnter);  // item 7, Exit
  screen_.Check([&] { EXPECT_EQ(state_.settings.AD1, 1); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// Space and the right button are the backward direction: on "<<< | >>>"
// they turn back a page, and while an item is shown they step back to the
// item before.
TEST_F(AnalysisScreenRun, SpaceAndTheRightButtonTurnBack) {
  screen_.Type("a");
  screen_.TypeExtended(scan::kDown);  // item 6, the page turn
  screen_.Type(" ");
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 3");  // back from 4
    EXPECT_EQ(LitItem(screen_), 6);
    // The right button on the page turn.
    int row = 3;
    while (row < 14 && Trim(screen_.RowText(row, 61, 20)) != "<<< | >>>") ++row;
    screen_.QueueClick(8 * 65, 16 * (row - 1) + 8, 2);
  });
  screen_.Check([&] { EXPECT_EQ(Title(screen_), "ANALYSIS 2"); });
  screen_.TypeExtended(scan::kPageUp);
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.Type(kEnter);  // page 1 item 2, the qualities
  screen_.Check([&] { EXPECT_EQ(LitItem(screen_), 2); });
  screen_.Type(" ");
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 1");
    EXPECT_EQ(LitItem(screen_), 1);
    EXPECT_NE(Column(18, 18).find("EARTH"), std::string::npos);
    screen_.QueueClick(100, 100, 2);
  });
  // Before item 1 of page 1 comes item 5 of page 4.
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 5);
  });
  screen_.Type("q");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// The analysis sorts the aspects by orb and the list stays so: the chart
// screen says so when the user's list was in another order.
TEST_F(AnalysisScreenRun, LeavingSaysTheListIsNowByOrb) {
  screen_.Check([&] { state_.settings.ORB_SORT = 0; });
  screen_.Type("a");
  screen_.Type("q");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.ORB_SORT, 1);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), kOrbSortAfterAnalysisLine);
  });
  // Already by orb: nothing to say.
  screen_.Type("a");
  screen_.Type("q");
  screen_.Check([&] { EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), ""); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(AnalysisScreenRun, KeysThatLeave) {
  // In the menu: q, Q, x, X and Escape back to the chart screen; while an
  // item is shown: x, X, q, Q.
  for (const char* key : {"q", "Q", "x", "X", kEsc}) {
    screen_.Type("a");
    screen_.Type(key);
    screen_.Check([&, key] { EXPECT_EQ(state_.settings.AD1, 1) << key; });
    screen_.Type("a");
    screen_.Type(kEnter);
    screen_.Type(key == std::string(kEsc) ? "x" : key);
    screen_.Check([&, key] {
      EXPECT_EQ(state_.settings.AD1, 1) << key;
      EXPECT_TRUE(state_.chartShown);
      EXPECT_NE(Column(13, 13).find("Orb Sort"), std::string::npos) << key;
    });
  }
  // g and l: the chart screen's own handling of the key, the chart
  // browser and the list files; Escape there comes back to the chart.
  const struct {
    const char* key;
    const char* shows;
  } browsers[] = {{"g", "N1 - SET 1"}, {"L", "LOAD FILE"}};
  for (const auto& b : browsers) {
    screen_.Type("a");
    screen_.Type(b.key);
    screen_.Check([&, b] {
      EXPECT_NE(screen_.ScreenText().find(b.shows), std::string::npos) << b.key;
      EXPECT_EQ(state_.settings.AD1, 1);
    });
    screen_.Type(kEsc);
  }
  screen_.Check([&] { EXPECT_TRUE(state_.chartShown); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(AnalysisScreenRun, AnalysisViewAtStartUpOpensTheScreen) {
  SetLine("PREF-CHT.DAT", 118, " 6 ");  // AD1
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 4");
    EXPECT_EQ(LitItem(screen_), 5);
  });
  screen_.Type("q");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.AD1, 1);
    EXPECT_NE(Column(13, 13).find("Orb Sort"), std::string::npos);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// -------------------------------------------------------- damaged files

TEST_F(AnalysisScreenRun, MissingOrShortLabelFileShowsNoLabels) {
  fs::remove(File("XD-LIST.DAT"));
  screen_.Type("a");
  Choose(3, 1);  // page 3 item 1
  screen_.Check([&] {
    EXPECT_EQ(Title(screen_), "ANALYSIS 3");
    EXPECT_TRUE(Blank(Column(17, 27))) << Column(17, 27);
    // The counts are written all the same.
    EXPECT_NE(Trim(ReadFile(File("XD-DATA.DAT")).substr(xd::kPersonalCount - 1, 2)), "");
  });
  screen_.Type(kEsc);
  screen_.Type(kEsc);
  // Seven records: group 5 keeps its first three labels.
  screen_.Check([&] {
    const std::string list = ReadFile(fs::path(HS_DATA_DIR) / "XD-LIST.DAT");
    WriteFile(File("XD-LIST.DAT"), list.substr(0, 30 * 7));
  });
  screen_.Type("a");
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.Type(kEnter);  // page 3 item 3, the aspect types
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(19, 61, 20)).substr(0, 5), "HARD:");
    EXPECT_EQ(Trim(screen_.RowText(21, 61, 20)).substr(0, 5), "SOFT:");
    EXPECT_EQ(Trim(screen_.RowText(23, 61, 20)).substr(0, 9), "ESOTERIC:");
    EXPECT_TRUE(Blank(Column(24, 27))) << Column(24, 27);
  });
  screen_.Type("x");
  screen_.Type("q");
  Run();
}

TEST_F(AnalysisScreenRun, MissingResultFileIsCreatedAndAPatternFileThatCannotBeWrittenListsNothing) {
  fs::remove(File("XD-DATA.DAT"));
  fs::remove(File("PATTERN.DAT"));
  fs::create_directories(File("PATTERN.DAT"));  // in the way of the file
  screen_.Type("a");
  screen_.TypeExtended(scan::kUp);
  screen_.TypeExtended(scan::kUp);
  screen_.Type(kEnter);  // the aspect patterns
  screen_.Check([&] {
    EXPECT_TRUE(Blank(Column(17, 27))) << Column(17, 27);
    const std::string data = ReadFile(File("XD-DATA.DAT"));
    ASSERT_GE(data.size(), static_cast<size_t>(xd::kAspects));
    EXPECT_EQ(data.substr(xd::kChartItems - 1, 6), "ALBERT");
  });
  // Forward: no figure to browse, the next item.
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] { EXPECT_EQ(LitItem(screen_), 4); });
  screen_.Type("x");
  screen_.Type("q");
  Run();
}

// ------------------------------------------- the screen on its own charts

class AnalysisScreenOnChart : public ChartRun {
 protected:
  // Every page of every item of the chart `in`, as the step keys show them.
  std::string AllPages(const AnalysisInput& in) {
    Prepare();
    LoadPatternNames(File("AS1.DAT").string(), state_.tables);
    MemoryScreen screen;
    GlyphLibrary glyphs(dir_.string());
    ChartView view(state_.settings, state_.tables, in.computed, in.aspects);
    const AnalysisPaths paths = AnalysisPathsIn(dir_.string());
    auto run = AnalysisRun::Start(AnalysisMode::kScreen, in, paths);
    EXPECT_TRUE(run.has_value());
    if (!run) return "";
    AnalysisScreen s(screen, state_.menus, glyphs, view, *run, paths, in.HM > 0);
    s.DrawAfresh();
    std::string all;
    for (int page = 1; page <= kAnalysisPages; ++page)
      for (int item = 1; item <= kAnalysisItems; ++item) {
        s.ShowItem(page, item);
        do {
          all += std::to_string(page) + "," + std::to_string(item) + "\n";
          for (int r = 17; r <= 27; ++r) all += screen.RowText(r, 61, 20) + "\n";
        } while (s.TurnOutput(+1));
      }
    EXPECT_EQ(run->Close(), AnalysisStatus::kWritten);
    return all;
  }
};

TEST_F(AnalysisScreenOnChart, NoAspectsAndEveryPlanetInOneSign) {
  // SU .. PL within Aries, no aspect in the list, no houses.
  const AnalysisInput in = test::ChartWith({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 25});
  const std::string all = AllPages(in);
  auto pageOf = [&](const std::string& head) {
    const size_t at = all.find(head + "\n");
    return at == std::string::npos ? std::string() : all.substr(at, 4 + 11 * 21);
  };
  EXPECT_NE(pageOf("1,1").find("FIRE: ------- 10"), std::string::npos) << pageOf("1,1");
  EXPECT_NE(pageOf("1,4").find("ARIES -------10"), std::string::npos) << pageOf("1,4");
  // The frequent aspects: the headings only; the smallest orbs: no line.
  EXPECT_NE(pageOf("3,5").find("ASPECTS:"), std::string::npos);
  EXPECT_EQ(pageOf("3,5").find("---"), std::string::npos);
  EXPECT_EQ(pageOf("4,1").find("\xF8"), std::string::npos);
  // No figure: the pattern list is empty and has no pages to browse.
  EXPECT_EQ(all.find("4,3\n", all.find("4,3\n") + 1), std::string::npos);
  // House-based items without houses: empty panels.
  for (const char* item : {"1,5", "2,1", "2,2", "2,3", "2,4"}) EXPECT_TRUE(Blank(pageOf(item).substr(4))) << item;
  // The Sun-sign ruler of an Aries Sun is MA, and MA rules Aries.
  EXPECT_NE(pageOf("4,5").find("SU  AR:  MA"), std::string::npos) << pageOf("4,5");
  EXPECT_NE(pageOf("4,5").find("MA  Rules AR"), std::string::npos) << pageOf("4,5");
}

TEST_F(AnalysisScreenOnChart, AnOwnSignListLongerThanThePanelGoesOnOnTheNextPage) {
  // With houses the own-sign list has room for two rows on the first page.
  AnalysisInput in = test::ChartWith({125, 95, 65, 35, 5, 245, 275, 305, 335, 215, 0});
  test::SetEqualHouses(in, 100);
  const std::string all = AllPages(in);
  size_t pages = 0;
  for (size_t at = all.find("4,5\n"); at != std::string::npos; at = all.find("4,5\n", at + 1)) ++pages;
  EXPECT_EQ(pages, 2u) << all.substr(all.find("4,5\n"));
  EXPECT_NE(all.find("Chart-Asc Ruler"), std::string::npos);
}

TEST(AnalysisScreenFiles, FourAnglesAndOctoAreNotAnalysed) {
  test::TempDir dir;
  for (int HM : {1, 2}) {
    AnalysisInput in = test::GoldenChart();
    in.HM = HM;
    MemoryScreen screen;
    MenuState menus;
    GlyphLibrary glyphs(dir.Path());
    Settings settings;
    SharedTables tables;
    ChartView view(settings, tables, in.computed, in.aspects);
    AnalysisPlace place;
    const AnalysisScreenResult r =
        RunAnalysisScreen(screen, menus, glyphs, view, in, AnalysisPathsIn(dir.Path()), true, place);
    EXPECT_EQ(r.end, AnalysisScreenEnd::kNotRun) << HM;
    EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / "XD-DATA.DAT")) << HM;
  }
}

// The pictures of docs/ (written to the test's build folder, and with
// HS_DOCS_DIR set into that folder): the elements, the aspect types and
// the chart shape of the chart with houses, a T-square browsed with its
// figure on the wheel.
TEST_F(AnalysisScreenRun, PicturesOfFourPanels) {
  const char* docs = std::getenv("HS_DOCS_DIR");
  auto picture = [&](const char* name) {
    screen_.Check([&, name] {
      EXPECT_TRUE(WritePng(screen_, (fs::path(HS_PICTURE_DIR) / name).string())) << name;
      if (docs) {
        EXPECT_TRUE(WritePng(screen_, (fs::path(docs) / name).string())) << name;
      }
    });
  };
  screen_.Type("a");
  Choose(1, 1);  // page 1 item 1
  picture("analysis-elements.png");
  screen_.Type(kEsc);
  Choose(2, 3);  // page 3 item 3
  picture("analysis-aspect-types.png");
  screen_.Type(kEsc);
  Choose(1, 4);  // page 4 item 4
  picture("analysis-chart-shape.png");
  screen_.Type(kEsc);
  Choose(0, 3);  // page 4 item 3, the figures found
  screen_.TypeExtended(scan::kRight);  // the first: the T-square
  screen_.Check([&] { EXPECT_EQ(Trim(screen_.RowText(18, 61, 20)), "T-SQUARE"); });
  picture("analysis-aspect-pattern.png");
  screen_.Type("x");
  screen_.Type("q");
  Run();
}

// The analysis screen and the real report path describe a chart alike
// under every house setting: every item of the screen shown, then the
// report's analysis (WriteReport, as the REPORT menu and hsreport run it)
// in a folder of its own from the installed XD-DATA.DAT; the two files
// agree byte for byte, but for the smallest major aspects, which only the
// screen writes (the report leaves the installed bytes). "4 Angles" and
// "Octo" are analysed as a chart without houses on both roads; the Placidus
// chart at 80 N has no houses that can be cast.
TEST_F(AnalysisScreenRun, ScreenAndReportWriteTheSameAnalysisForEveryHouseSetting) {
  struct Case {
    int hm;
    const char* latitude;
  };
  std::vector<Case> cases;
  for (int hm = 0; hm <= 11; ++hm) cases.push_back({hm, "+48.24"});
  cases.push_back({4, "+80.00"});
  for (const Case& c : cases) {
    SCOPED_TRACE("HM " + std::to_string(c.hm) + " at " + c.latitude);
    std::vector<std::string> chart = kPatternChart;
    chart[10] = c.latitude;
    SetCurrentChart(chart);
    fs::copy_file(fs::path(HS_DATA_DIR) / "XD-DATA.DAT", File("XD-DATA.DAT"), fs::copy_options::overwrite_existing);
    if (c.hm == 0) {
      screen_.Type("h");  // houses off (they are on as installed)
    } else {
      screen_.TypeKeys("mh");
      screen_.TypeExtended(scan::kHome);
      for (int k = 1; k < c.hm; ++k) screen_.TypeExtended(scan::kDown);
      screen_.Type(kEnter);
    }
    screen_.Type("a");
    Choose(1, 1);
    bool passed = false;
    for (int step = 0; step < 60; ++step) {
      screen_.TypeExtended(scan::kRight);
      screen_.Check([&] {
        const std::string title = Title(screen_);
        if (!title.empty() && title.back() == '4' && LitItem(screen_) == 5) passed = true;
      });
    }
    std::string screenFile, reportFile;
    screen_.Check([&] {
      EXPECT_EQ(state_.settings.HM, c.hm);
      screenFile = ReadFile(File("XD-DATA.DAT"));
      const fs::path reportDir = dir_ / "report";
      fs::create_directories(reportDir);
      fs::copy_file(fs::path(HS_DATA_DIR) / "XD-DATA.DAT", reportDir / "XD-DATA.DAT",
                    fs::copy_options::overwrite_existing);
      RunState copy = state_;
      copy.dataDir = reportDir.string();
      copy.path.reportSections = "10000010000";  // the analysis only
      ASSERT_EQ(WriteReport(ReportInputOf(copy), (reportDir / "R.TXT").string()).status, ReportStatus::kWritten);
      reportFile = ReadFile(reportDir / "XD-DATA.DAT");
    });
    screen_.Type(kEsc);
    screen_.Type("q");
    screen_.Type("q");
    Run();
    EXPECT_TRUE(passed);
    const std::string installed = ReadFile(fs::path(HS_DATA_DIR) / "XD-DATA.DAT");
    ASSERT_EQ(screenFile.size(), reportFile.size());
    const size_t major = static_cast<size_t>(xd::kSmallestMajor - 1), majorEnd = major + 5 * xd::kStride;
    EXPECT_EQ(reportFile.substr(major, majorEnd - major), installed.substr(major, majorEnd - major));
    screenFile.replace(major, majorEnd - major, installed.substr(major, majorEnd - major));
    for (size_t i = 0; i < screenFile.size(); ++i)
      if (screenFile[i] != reportFile[i]) {
        ADD_FAILURE() << "byte " << i + 1 << ": screen \"" << screenFile.substr(i, 12) << "\" report \""
                      << reportFile.substr(i, 12) << "\"";
        break;
      }
    Restart();
    screen_ = TypingScreen();
    SetMiscLine(4, " 1 ");  // Quit left the suite inactive
  }
}

}  // namespace
}  // namespace hs::testing
