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
#include "commands.h"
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
    screen_.TypeExtended(scan::kPageDown);  // page 1
    screen_.TypeExtended(scan::kHome);
    screen_.Type(kEnter);
    StepThroughAllItems(grid);
    screen_.Type(kEsc);
    screen_.Type("q");
    screen_.Type("q");
    Run();
    EXPECT_TRUE(done_) << "stepping past page 4 item 5 did not come to page 1 item 1";
    return grid;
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

}  // namespace
}  // namespace hs::testing
