// analysis_screen: the analysis screen, the chart screen's analysis mode.
//
// Owns: the menu " ANALYSIS n" in the right-hand column with its four
// pages of items (texts as stored, trailing blanks kept), the remembered
// page and item, the page turn both ways, stepping from item to item and
// through the outputs of more than one page.
// Does not own: the output panel of every item and the aspects it draws
// (analysis_panels.h), the findings (analysis.h: every item runs the AnalysisRun
// step the report runs too, and reads back what it wrote), the wheel, the
// aspect line form and the chart screen (wheel.h), the menu machinery
// (menus.h), what g and l do (the chart screen's own keys).
// Depends on: analysis_panels, hs_analysis, hs_wheel (ChartView, the aspect line form, the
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
#include "analysis_panels.h"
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
  void ShowItem(int page, int item) { panels_.Show((page - 1) * kAnalysisItems + item); }
  // The next (+1) or previous (-1) page of the output shown; false when
  // there is none in that direction (the caller moves to another item).
  bool TurnOutput(int direction) { return panels_.TurnOutput(direction); }
  int OutputPage() const { return panels_.OutputPage(); }
  int OutputPages() const { return panels_.OutputPages(); }

 private:
  ScreenLayer& screen_;
  MenuState& menus_;
  GlyphLibrary& glyphs_;
  const ChartView& view_;
  AnalysisRun& run_;
  AnalysisPanels panels_;
};

// The analysis screen of the chart in `view`: opens at `place` (remembered
// across calls by the caller), runs until item 7, "qQxX" or Escape in the
// menu (or "xXqQ" while an item is shown), or g, G, l, L; closes the files.
// `in` is the chart with its aspect list found by orb (ORB_SORT 1).
AnalysisScreenResult RunAnalysisScreen(ScreenLayer& screen, MenuState& menus, GlyphLibrary& glyphs,
                                       const ChartView& view, const AnalysisInput& in, const AnalysisPaths& paths,
                                       bool housesShown, AnalysisPlace& place);

}  // namespace hs
