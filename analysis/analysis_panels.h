// analysis_panels: the output panel of the analysis screen's items.
//
// Owns: the output panel of every item (rows, columns, colours, the count
// forms), its pages, drawing an item's aspects on the wheel and erasing
// them before the next item, ShowLabelGroup (the labels of XD-LIST.DAT
// with their values), the pattern browser.
// Does not own: the menu, the keys and the remembered place
// (analysis_screen.h), the findings (analysis.h), the wheel and the aspect
// line form (wheel.h).
// Depends on: hs_analysis, hs_wheel, hs_screen.
//
// Layout: the output panel is the box from (492, 268) to (628, 428),
// cleared to colour 0 before each item; its texts stand on text rows
// 18..26 from column 63 (label column 63, count column 76), lists one per
// 16-pixel row from pixel row 269.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "screen_layer.h"
#include "wheel.h"

namespace hs {

// For label k (1-based) of a label group: its text at its row, column 63,
// in its colour; when values[k - 1] is not 0 a blank and the value follow.
// Values past the end of `values` count as 0.
void ShowLabelGroup(ScreenLayer& screen, const std::vector<LabelEntry>& labels, std::span<const int> values);

struct RankedPanel;  // the layout of a distribution's panel

// The output panel over a started screen-mode run of the chart in `view`:
// runs an item (computing and writing its findings) and draws its pages.
class AnalysisPanels {
 public:
  AnalysisPanels(ScreenLayer& screen, GlyphLibrary& glyphs, const ChartView& view, AnalysisRun& run,
                 const AnalysisPaths& paths, bool housesShown);

  // No item shown: nothing drawn on the wheel, the panel cleared.
  void Reset();
  // Erases the aspects drawn for the item before, runs item `index`
  // ((page - 1) * 5 + item, 1..20) and draws the first page of its output.
  void Show(int index);
  // The next (+1) or previous (-1) page of the output shown; false when
  // there is none in that direction.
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

}  // namespace hs
