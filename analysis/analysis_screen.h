// analysis_screen: the analysis screen, the chart screen's analysis mode.
//
// Owns: the menu " ANALYSIS n" in the right-hand column with its four
// pages of items (texts as stored, trailing blanks kept), the remembered
// page and item, the page turn both ways, stepping from item to item and
// through the outputs of more than one page, the output panel of every
// item (rows, columns, colours, the count forms), drawing an item's aspects
// on the wheel and erasing them before the next item, ShowLabelGroup (the
// labels of XD-LIST.DAT with their values), the pattern browser.
// Does not own: the findings (analysis.h: every item runs the AnalysisRun
// step the report runs too, and reads back what it wrote), the wheel, the
// aspect line form and the chart screen (wheel.h), the menu machinery
// (menus.h), what g and l do (the chart screen's own keys).
// Depends on: hs_analysis, hs_wheel (ChartView, the aspect line form, the
// longitude text, the colour strings), hs_menus, hs_screen.
//
// Layout: the menu is a box from (488, 4) to (632, 228) in colour 5; the
// output panel is the box from (492, 268) to (628, 428), cleared to colour
// 0 before each item; its texts stand on text rows 18..26 from column 63
// (label column 63, count column 76), lists one per 16-pixel row from
// pixel row 269.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "menus.h"
#include "screen_layer.h"
#include "wheel.h"

namespace hs {

inline constexpr int kAnalysisPages = 4;
inline constexpr int kAnalysisItems = 5;  // items 1..5 of a page run analysis items
inline constexpr int kAnalysisPageTurnItem = 6;
inline constexpr int kAnalysisExitItem = 7;

// The page (1..4) and item (1..5) the screen shows or last showed; the
// first entry opens page 4, item 5.
struct AnalysisPlace {
  int page = 4;
  int item = 5;
};

// The menu text of item 1..7 on page 1..4, exactly as stored.
std::string_view AnalysisItemText(int page, int item) noexcept;

// How the analysis screen ended.
enum class AnalysisScreenEnd {
  kExit,      // item 7, a key of "qQxX" or Escape: back to the chart screen
  kChartKey,  // g, G, l or L: the chart screen acts on the key
  kNotRun,    // house system "4 Angles" or "Octo": nothing written or shown
};
struct AnalysisScreenResult {
  AnalysisScreenEnd end = AnalysisScreenEnd::kExit;
  std::string key;  // the key of kChartKey
};

// For label k (1-based) of a label group: its text at its row, column 63,
// in its colour; when values[k - 1] is not 0 a blank and the value follow.
// Values past the end of `values` count as 0.
void ShowLabelGroup(ScreenLayer& screen, const std::vector<LabelEntry>& labels, std::span<const int> values);

struct RankedPanel;  // the layout of a distribution's panel

// One analysis screen over a started screen-mode run: draws the screen,
// runs the items and draws their output pages. RunAnalysisScreen drives it
// with the keys; the benchmark drives it directly.
class AnalysisScreen {
 public:
  // view: the chart shown (its aspects are not drawn: the wheel shows the
  // aspects of the item shown); run: a screen-mode run of the same chart,
  // its input's aspect list found by orb. housesShown: the chart's houses
  // are cast, so the house-based items show their panels.
  AnalysisScreen(ScreenLayer& screen, MenuState& menus, GlyphLibrary& glyphs, const ChartView& view,
                 AnalysisRun& run, const AnalysisPaths& paths, bool housesShown);

  // The chart screen afresh with the wheel free of aspect lines, the menu
  // box, the empty output panel; the aspect totals counted and written
  // again.
  void DrawAfresh();
  // The menu of `page` with `highlighted` lit (and its title).
  Menu MenuOf(int page) const;
  void DrawMenu(int page, int highlighted);

  // Erases the aspects drawn for the item before, runs item (page, item)
  // (computing and writing its findings) and draws the first page of its
  // output.
  void ShowItem(int page, int item);
  // The next (+1) or previous (-1) page of the output shown; false when
  // there is none in that direction (the caller moves to another item).
  bool TurnOutput(int direction);
  int OutputPage() const { return outPage_; }
  int OutputPages() const { return outPages_; }

 private:
  struct Browse {
    int pattern = 0;
    PatternOccurrence occurrence;
  };
  struct Drawn {
    AspectEntry aspect;
    int colour = 0;
  };

  // Output pages.
  void DrawPage();
  void ClearPanel();
  void EraseAspects();
  void DrawAspect(const AspectEntry& aspect, int colour);

  // Panel texts: on text row `row`, or on pixel row y.
  void Text(int row, int col, std::string_view text, int colour);
  void TextAt(int y, int col, std::string_view text, int colour);
  void Dashed(int row);
  void Divider(int row, int colour = 13);
  void DividerAt(int y, int colour = 13);
  void AspectLineAt(int y, const AspectEntry& aspect);
  int SignColour(int sign) const;
  int HouseColour(int house) const;
  int PointColour(int point) const;
  int KindColour(int kind) const;
  std::string PointName(int point) const;
  std::string PointLabel(int point) const;
  std::string CountAsStored(long position, int place) const;

  // The items' runs and pages.
  void RunItem(int index);
  void DrawRanked(const RankedPanel& panel, const Ranking& ranking);
  void DrawCrowded(bool signs);
  void DrawHemispheres();
  void DrawRisingMc();
  void DrawOrientalCutting();
  void DrawPersonalCollectiveTotals();
  void DrawPersonalCollectiveList(int page);
  void DrawAspectTypes();
  void DrawMajorMinor();
  void DrawFrequentAspects();
  void DrawAspectTable(const char* head1, const char* head2, std::span<const AspectEntry> aspects);
  void DrawSmallestOrbs();
  void DrawSmallestMajor();
  void DrawPatternList();
  void DrawOccurrence(const Browse& b);
  void DrawChartShape();
  void DrawRulers(int page);
  void PlanRulerPages();

  ScreenLayer& screen_;
  MenuState& menus_;
  GlyphLibrary& glyphs_;
  const ChartView& view_;
  AnalysisRun& run_;
  AnalysisPaths paths_;
  bool housesShown_;
  WheelGeometry geometry_;

  int index_ = 0;  // item shown: (page - 1) * 5 + item, 0 for none
  int outPage_ = 1, outPages_ = 1;
  std::vector<Drawn> drawn_;
  // Findings of the item shown.
  DistributionResult distribution_;
  DistributionResult elementHouses_;
  HemisphereSplit hemispheres_;
  AngularPoints angular_;
  OrientalCutting orientalCutting_;
  PersonalCollective personalCollective_;
  std::vector<Drawn> personalCollectiveList_;
  Ranking frequency_;
  SmallestMajor smallestMajor_;
  std::vector<Browse> browse_;
  std::vector<std::string> listedPatterns_;
  std::vector<int> listedColours_;
  Rulers rulers_;
  std::vector<int> rulerPageStart_;  // first own-sign entry of each page
};

// The analysis screen of the chart in `view`: opens at `place` (remembered
// across calls by the caller), runs until item 7, "qQxX" or Escape in the
// menu (or "xXqQ" while an item is shown), or g, G, l, L; closes the files.
// `in` is the chart with its aspect list found by orb (ORB_SORT 1).
AnalysisScreenResult RunAnalysisScreen(ScreenLayer& screen, MenuState& menus, GlyphLibrary& glyphs,
                                       const ChartView& view, const AnalysisInput& in, const AnalysisPaths& paths,
                                       bool housesShown, AnalysisPlace& place);

}  // namespace hs
