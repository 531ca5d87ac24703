// The output panel of every analysis item, and the aspects it draws.
#include <algorithm>

#include "analysis_panels.h"
#include "menus.h"
#include "textio.h"

namespace hs {

namespace {

constexpr int kLabelCol = 63;
// Column 76 follows directly on the 13 dashes that Dashed prints from column 63, so label, dashes
// and count form one unbroken line.
constexpr int kCountCol = 76;
constexpr int kPanelX1 = 492, kPanelY1 = 268, kPanelX2 = 628, kPanelY2 = 428;
constexpr int kFrameColour = 5;
constexpr int kFrameX2 = 632;   // right edge of the frame round the panel
constexpr int kColumnFill = 1;  // the right-hand column of the chart screen
constexpr int kListTop = 269;     // first 16-pixel row of the lists
// 269 + 9 * 16 = 413, so a list has ten rows. kAspectsPerPage and the paging of the rulers both
// rest on this.
constexpr int kListBottom = 413;  // last row a list may use
constexpr int kListPitch = 16;
constexpr int kAspectBase = kLabelCol - 2;  // aspect line form: first point at b + 2
constexpr int kPersonalColour = 2, kCollectiveColour = 9;
constexpr int kAspectsPerPage = 10;
// Codes 248 and 196 are the degree sign and the horizontal line of the PC character set (code page
// 437); the casts are needed because plain char may be signed.
constexpr char kDegreeSign = static_cast<char>(248);
constexpr char kBoxLine = static_cast<char>(196);

// Slot k of a text of slots `stride` characters apart, `width` wide.
std::string Slot(std::string_view text, int k, int width, int stride) {
  // For k below 1 the product is negative and wraps to a huge offset; the test on the next line
  // catches that before substr is reached. Slots are 1-based: slot 2 of kElementLabels, 6 wide and
  // 7 apart, starts at offset 7 and reads "EARTH:".
  const size_t from = static_cast<size_t>((k - 1) * stride);
  if (k < 1 || from >= text.size()) return std::string(static_cast<size_t>(width), ' ');
  return PadRight(text.substr(from, static_cast<size_t>(width)), static_cast<size_t>(width));
}
// The slots lie edge to edge here, since the width serves as the stride too. Slot 2 of
// kQualityColours in width 3 is "2  ", which reads as 2; a slot outside the text is blank and
// reads as 0.
int SlotNumber(std::string_view text, int k, int width) {
  return static_cast<int>(RoundHalfEven(ParseLeadingNumber(Slot(text, k, width, width))));
}

// Panel texts as stored.
constexpr std::string_view kElementLabels = "FIRE:  EARTH: AIR:   WATER: ";
// Each slot is 15 characters and a separating blank, so the padding inside the text counts: one
// blank more or less shifts all the slots after it.
constexpr std::string_view kElementSigns = "FIR:   AR LE SA EAR:   TA VI CP AIR:   GE LI AQ WAT:   CA SC PI ";
constexpr std::string_view kQualityLabels = "CARDINAL: FIXED:    MUTUBLE:  ";
constexpr std::string_view kQualityColours = "12 2  13 ";
constexpr std::string_view kQualitySigns = "CAR: AR CA LI CP FIX: TA LE SC AQ MUT: GE VI SA PI ";
constexpr std::string_view kQuarterSigns = "AR-GE CA-VI LI-SA CP-PI ";
// The last slot is one character short; Slot pads it, so group 4 still reads as 9.
constexpr std::string_view kQuadrantColours = "12 2  13 9 ";
constexpr std::string_view kQuadrantHouses = "QD1:  HOUS. 1-3  QD2:  HOUS. 4-6  QD3:  HOUS. 7-9  QD4:  HOUS.10-12 ";
constexpr std::string_view kHouseTypeLabels = "ANGULAR:   SUCCEDENT: CADENT:    ";
constexpr std::string_view kHouseTypeHouses = "ANG.H: 1 4 7 10 SUC.H: 2 5 8 11 CAD.H: 3 6 9 12 ";
constexpr std::string_view kElementHouseLabels = "FIR:1-5-9 : EAR:2-6-10: AIR:3-7-11: WAT.4-8-12: ";
constexpr std::string_view kPatternQualities = "CARDINAL FIXED    MUTABLE  ";
constexpr std::string_view kPatternQualityColours = "LBI";
constexpr std::string_view kPatternElements = "FIRE  EARTH AIR   WATER ";

// Number form: a blank, the digits, a blank.
std::string NumberForm(long n) { return " " + std::to_string(n) + " "; }
std::string BlankAndDigits(long n) { return " " + std::to_string(n); }

// The items in menu order: page (index - 1) / 5 + 1, item (index - 1) % 5 + 1.
enum Item {
  // The numbers are the menu index that Show receives, so the order must follow the menu: index 9
  // is page 2, item 4. HouseBased tests the unbroken run from kHemispheres to kRisingMc (5 to 9),
  // so an item put inside that run counts as house-based.
  kElements = 1, kQualities, kQuarters, kSigns, kHemispheres,
  kQuadrants, kHouseTypes, kHouses, kRisingMc, kOrientalCutting,
  kPersonalTotals, kPersonalList, kAspectTypes, kMajorMinor, kFrequent,
  kSmallestOrbs, kSmallestMajor, kPatternItem, kChartShape, kRulers,
};
// Page 1 item 5 and page 2 items 1..4 count houses.
bool HouseBased(int index) { return index >= kHemispheres && index <= kRisingMc; }

}  // namespace

// The geometry is worked out once here. Drawing and erasing aspect lines both use it, and erasing
// depends on hitting the same pixels that were drawn.
AnalysisPanels::AnalysisPanels(ScreenLayer& screen, GlyphLibrary& glyphs, const ChartView& view, AnalysisRun& run,
                               const AnalysisPaths& paths, bool housesShown)
    : screen_(screen),
      glyphs_(glyphs),
      view_(view),
      run_(run),
      paths_(paths),
      housesShown_(housesShown),
      geometry_(GeometryFor(view)) {}

// Labels and values are paired by position. A value of 0, or none for that label, leaves the label
// without a number, so callers pass 0 for a label that is text alone, and a count that happens to
// be 0 is not printed either.
void ShowLabelGroup(ScreenLayer& screen, const std::vector<LabelEntry>& labels, std::span<const int> values) {
  PointerHidden hidden(screen);
  for (size_t k = 0; k < labels.size(); ++k) {
    const LabelEntry& label = labels[k];
    const int value = k < values.size() ? values[k] : 0;
    std::string text = label.text;
    if (value != 0) text += " " + std::to_string(value);
    // Text rows are 1-based and 16 pixels high, so row 18 starts at pixel 272. The colour comes
    // from the label file and is held to the 16 palette numbers.
    screen.DrawTextOnBackground(16 * (label.row - 1), 63, text, std::clamp(label.colour, 0, 15), 0);
  }
}

// ------------------------------------------------------------- helpers

void AnalysisPanels::Text(int row, int col, std::string_view text, int colour) {
  // This grid puts row 18 at pixel 272, while the lists start at kListTop, 269. The two grids are
  // 3 pixels apart, so one panel should keep to one of them if its lines are to be evenly spaced.
  TextAt(16 * (row - 1), col, text, colour);
}
// Texts stand on the black of the panel (a label covers the dashes it is
// printed over).
void AnalysisPanels::TextAt(int y, int col, std::string_view text, int colour) {
  screen_.DrawTextOnBackground(y, col, text, colour, 0);
}
// The dashes are printed before the label and the count. The label then blacks out the dashes
// under it, and those left over lead the eye to the count.
void AnalysisPanels::Dashed(int row) { Text(row, kLabelCol, std::string(13, '-'), 7); }
void AnalysisPanels::Divider(int row, int colour) { DividerAt(16 * (row - 1), colour); }
// 16 characters from column 63 reach column 78, three columns further than the dashes.
void AnalysisPanels::DividerAt(int y, int colour) { TextAt(y, kLabelCol, std::string(16, kBoxLine), colour); }
void AnalysisPanels::AspectLineAt(int y, const AspectEntry& aspect) {
  DrawAspectLine(screen_, glyphs_, view_.settings, view_.tables, aspect, y, kAspectBase);
}

int AnalysisPanels::SignColour(int sign) const { return ColourFromCode(view_.settings.ZCOLR, sign, 15); }
int AnalysisPanels::HouseColour(int house) const { return ColourFromCode(view_.settings.HTCOLR, house, 15); }
int AnalysisPanels::PointColour(int point) const { return ColourFromCode(view_.settings.PCOLR, point, 15); }
int AnalysisPanels::KindColour(int kind) const {
  // The kind is used as an index into a 1-based table, so it is checked first; a kind out of range
  // and a stored colour outside 0 to 15 both give 15.
  if (kind < 1 || kind > kAspectKinds) return 15;
  const int c = view_.settings.ASPCOLR[static_cast<size_t>(kind)];
  return c >= 0 && c <= 15 ? c : 15;
}
// A point outside the table gives an empty name. Point 0, which stands for no planet in several
// findings, therefore prints nothing instead of reading slot 0.
std::string AnalysisPanels::PointName(int point) const {
  return point >= 1 && point <= kPointCount ? view_.tables.PointNames[static_cast<size_t>(point)] : "";
}
std::string AnalysisPanels::PointLabel(int point) const {
  return point >= 1 && point <= kPointCount ? view_.tables.PointLabels[static_cast<size_t>(point)] : "";
}
// The 3-byte count field of place r of a ranking, as the file holds it.
std::string AnalysisPanels::CountAsStored(long position, int place) const {
  // Place 2 of the quarters is read at 2561 + 20 + 5 = 2586. The field must already be written:
  // the run puts its findings into the file before it returns them, and File() gives the bytes in
  // memory.
  return run_.File().ReadText(position + xd::kStride * (place - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
}

void AnalysisPanels::ClearPanel() {
  PointerHidden hidden(screen_);
  // Text rows 17..27 whole: the rulers item without houses begins on row
  // 17, above the panel, and a list's tenth row is row 27 (pixel rows 413
  // to 428); then the frame above the panel again.
  // A text may run past the panel's right edge into columns 79 and 80
  // (the pattern quality "CARDINAL" at column 73): those columns are
  // cleared too and given back the frame and the column's fill.
  screen_.FillBox(kPanelX1, kPanelY1 - 16, kScreenWidth - 1, kPanelY2 + 3, 0);
  // The black box has just covered the frame and the column fill as well, so these three strips
  // must come after it. They restore the frame above the panel (pixel rows 252 to 267), the frame
  // on its right and the column beyond that.
  screen_.FillBox(kPanelX1, kPanelY1 - 16, kPanelX2, kPanelY1 - 1, kFrameColour);
  screen_.FillBox(kPanelX2 + 1, kPanelY1 - 16, kFrameX2, kPanelY2 + 3, kFrameColour);
  screen_.FillBox(kFrameX2 + 1, kPanelY1 - 16, kScreenWidth - 1, kPanelY2 + 3, kColumnFill);
}

// Draws one aspect by way of a list with a single entry, in slot 1 because the lists are 1-based.
// The aspect and its colour go into drawn_, which is what EraseAspects works from; a line drawn on
// the wheel by another route would stay there.
void AnalysisPanels::DrawAspect(const AspectEntry& aspect, int colour) {
  AspectList one;
  one.count = 1;
  one.entry[1] = aspect;
  DrawAspectLines(screen_, view_, geometry_, one, colour);
  drawn_.push_back({aspect, colour});
}

// Erases by drawing the remembered lines again in colour 0. drawn_ may hold more than one
// AspectList can take, since the pattern item records an aspect once for each occurrence it
// belongs to, so full batches of kMaxAspects are drawn and the list is started again.
void AnalysisPanels::EraseAspects() {
  AspectList list;
  for (const Drawn& d : drawn_) {
    list.entry[static_cast<size_t>(++list.count)] = d.aspect;
    if (list.count == kMaxAspects) {
      DrawAspectLines(screen_, view_, geometry_, list, 0);
      list.count = 0;
    }
  }
  if (list.count > 0) DrawAspectLines(screen_, view_, geometry_, list, 0);
  drawn_.clear();
}

// ------------------------------------------------------ ranked panels

// A panel that shows every place of a ranking, one row each: an optional
// heading (row 18, colour 7), dividers, a dashed line under the label when
// asked, the count at column 76, and a second block of lines (a slot of a
// text per place) in the same order.
struct RankedPanel {
  // Chooses what the group number is looked up in: the sign colours, the house colours or the
  // panel's own colours text. It is the group number and not the place, so a group keeps its
  // colour wherever it ranks.
  enum class ColourBy { kSign, kHouse, kList };
  enum class CountForm {
    kNumber,       // a blank, the digits, a blank
    kBlankDigits,  // a blank and the digits
    kDigits,       // the digits alone
    kStored,       // the 3-character count field as the file holds it
  };
  const char* heading = nullptr;  // nullptr: none
  int dividers[2] = {0, 0};        // rows, 0 for none
  int firstRow = 18;               // row of place 1
  int places = 0;
  bool dashed = false;
  // Called with the group number of the place being drawn, not with the place.
  std::string (*label)(int group) = nullptr;
  ColourBy colourBy = ColourBy::kSign;
  std::string_view colours = {};   // kList: 3-character palette numbers by group
  CountForm count = CountForm::kNumber;
  // Needed for kStored alone. It must be the position of the same ranking that is passed to
  // DrawRanked, or the counts would belong to other groups.
  long storedAt = 0;               // kStored: the ranking's first position
  std::string_view lines = {};     // second block: slot text ("" for none)
  // A width of 0 switches the second block off; DrawRanked tests this field and not the text.
  int lineWidth = 0;
  int firstLineRow = 0;
};

namespace {

using ColourBy = RankedPanel::ColourBy;
using CountForm = RankedPanel::CountForm;

// The trailing blank is printed in black like the label itself and so clears one dash, which sets
// the colon apart from the dashes: "FIRE: " and then seven dashes.
std::string ElementLabel(int k) { return Trim(Slot(kElementLabels, k, 6, 7)) + " "; }
std::string QualityLabel(int k) { return Trim(Slot(kQualityLabels, k, 9, 10)); }
// Quarter 1 becomes "QR1:  AR-GE:", 12 characters in columns 63 to 74, which leaves one column
// free before the count.
std::string QuarterLabel(int k) { return "QR" + std::to_string(k) + ":  " + Trim(Slot(kQuarterSigns, k, 5, 6)) + ":"; }
std::string QuadrantLabel(int k) { return "QUADRANT " + std::to_string(k) + ":"; }
std::string HouseTypeLabel(int k) { return Trim(Slot(kHouseTypeLabels, k, 10, 11)); }
std::string ElementHouseLabel(int k) { return Trim(Slot(kElementHouseLabels, k, 11, 12)); }

// The rows have to fit together by hand: places on 18 to 21, the divider on 22, the sign lines on
// 23 to 26. With another number of places, the divider and firstLineRow must move too.
constexpr RankedPanel kElementsPanel = {.dividers = {22, 0}, .firstRow = 18, .places = 4, .dashed = true,
                                        .label = ElementLabel, .colourBy = ColourBy::kSign,
                                        .count = CountForm::kNumber, .lines = kElementSigns, .lineWidth = 15,
                                        .firstLineRow = 23};
constexpr RankedPanel kQualitiesPanel = {.dividers = {21, 0}, .firstRow = 18, .places = 3, .dashed = true,
                                         .label = QualityLabel, .colourBy = ColourBy::kList,
                                         .colours = kQualityColours, .count = CountForm::kNumber,
                                         .lines = kQualitySigns, .lineWidth = 16, .firstLineRow = 22};
// The counts are printed from the file's 3-byte field, so storedAt has to name the quarters, the
// ranking DrawPage passes with this panel.
constexpr RankedPanel kQuartersPanel = {.firstRow = 18, .places = 4, .label = QuarterLabel,
                                        .colourBy = ColourBy::kSign, .count = CountForm::kStored,
                                        .storedAt = xd::kQuarters};
constexpr RankedPanel kQuadrantsPanel = {.dividers = {22, 0}, .firstRow = 18, .places = 4, .label = QuadrantLabel,
                                         .colourBy = ColourBy::kList, .colours = kQuadrantColours,
                                         .count = CountForm::kDigits, .lines = kQuadrantHouses, .lineWidth = 16,
                                         .firstLineRow = 23};
// Colouring by house works because houses 1, 2 and 3 are themselves angular, succedent and cadent,
// so each type takes the colour of its first house.
constexpr RankedPanel kHouseTypesPanel = {.heading = "HOUSE TYPES:", .dividers = {19, 23}, .firstRow = 20,
                                          .places = 3, .dashed = true, .label = HouseTypeLabel,
                                          .colourBy = ColourBy::kHouse, .count = CountForm::kNumber,
                                          .lines = kHouseTypeHouses, .lineWidth = 15, .firstLineRow = 24};
constexpr RankedPanel kElementHousesPanel = {.heading = "ELEMENT HOUSES:", .dividers = {19, 23}, .firstRow = 20,
                                             .places = 4, .dashed = true, .label = ElementHouseLabel,
                                             .colourBy = ColourBy::kSign, .count = CountForm::kNumber};

}  // namespace

// Draws each place of the ranking at firstRow + place - 1 and its second line at the same offset
// from firstLineRow. If fixed leads the qualities with 5 planets, row 18 shows "FIXED:" and " 5 "
// in colour 2, and row 22 shows "FIX: TA LE SC AQ" in the same colour.
void AnalysisPanels::DrawRanked(const RankedPanel& p, const Ranking& ranking) {
  if (p.heading) Text(18, kLabelCol, p.heading, 7);
  // The dividers come before the places, so a place that shares a row with one is printed over it.
  for (int row : p.dividers)
    if (row > 0) Divider(row);
  // The ranking may hold fewer places than the panel has rows; the smaller number keeps the loop
  // off unused entries, whose item is 0.
  for (int r = 1; r <= std::min(p.places, ranking.size); ++r) {
    const RankEntry& e = ranking.place[static_cast<size_t>(r)];
    const int colour = p.colourBy == ColourBy::kSign    ? SignColour(e.item)  // an element's first sign
                       : p.colourBy == ColourBy::kHouse ? HouseColour(e.item)
                                                        : SlotNumber(p.colours, e.item, 3);
    const int row = p.firstRow + r - 1;
    if (p.dashed) Dashed(row);
    Text(row, kLabelCol, p.label(e.item), colour);
    switch (p.count) {
      case CountForm::kNumber: Text(row, kCountCol, NumberForm(e.count), colour); break;
      case CountForm::kBlankDigits: Text(row, kCountCol, BlankAndDigits(e.count), colour); break;
      case CountForm::kDigits: Text(row, kCountCol, std::to_string(e.count), colour); break;
      case CountForm::kStored: Text(row, kCountCol, CountAsStored(p.storedAt, r), colour); break;
    }
    if (p.lineWidth > 0) Text(p.firstLineRow + r - 1, kLabelCol, Slot(p.lines, e.item, p.lineWidth, p.lineWidth + 1), colour);
  }
}

// ------------------------------------------------------------ the items

void AnalysisPanels::Reset() {
  // The record is dropped without erasing, so this suits a wheel that no longer shows the lines;
  // lines still on the screen could not be erased afterwards. Index 0 matches no item, and the
  // page turning then has nothing of the old item to act on unless outPages_ still allows it.
  drawn_.clear();
  index_ = 0;
  ClearPanel();
}

// The old item's lines must go before RunItem, which draws the new ones and records them in the
// same drawn_. The page numbers are set to 1 first because RunItem changes outPages_ just for the
// items that may need more than one page.
void AnalysisPanels::Show(int index) {
  PointerHidden hidden(screen_);
  EraseAspects();
  index_ = index;
  outPage_ = 1;
  outPages_ = 1;
  RunItem(index_);
  DrawPage();
}

// Turns to another output page of the current item without running it again. False means there is
// no page in that direction, which leaves the caller free to do something else with the key or
// click.
bool AnalysisPanels::TurnOutput(int direction) {
  if (index_ == kPatternItem && direction < 0 && outPage_ > 1) {
    // Back within the same pattern only; its first occurrence stays.
    const size_t b = static_cast<size_t>(outPage_ - 2);
    // Page p shows browse_[p - 2], so b is the entry on display. With patterns 3, 3, 6 on pages 2,
    // 3, 4, a step back from page 3 goes to page 2, while pages 2 and 4 stay put. True is returned
    // in both cases, so the step counts as handled.
    if (b > 0 && browse_[b - 1].pattern == browse_[b].pattern) {
      --outPage_;
      PointerHidden hidden(screen_);
      DrawPage();
    }
    return true;
  }
  const int to = outPage_ + direction;
  if (to < 1 || to > outPages_) return false;
  outPage_ = to;
  PointerHidden hidden(screen_);
  DrawPage();
  return true;
}

// Runs the item and keeps its findings in members, so that DrawPage can draw any page from them
// later. Most lines on the wheel are drawn here and not in DrawPage. House-based items run and are
// written even when no houses are shown; it is DrawPage that leaves their panel empty.
void AnalysisPanels::RunItem(int index) {
  const AspectList& list = run_.Input().aspects;
  // The list's count may exceed the 50 entries it stores, so the loops below run to this clamped
  // number.
  const int count = std::clamp(list.count, 0, kMaxAspects);
  switch (index) {
    case kElements: distribution_ = run_.RunDistribution(Distribution::kElements); break;
    case kQualities: distribution_ = run_.RunDistribution(Distribution::kQualities); break;
    case kQuarters: distribution_ = run_.RunDistribution(Distribution::kQuarters); break;
    case kSigns: distribution_ = run_.RunDistribution(Distribution::kSigns); break;
    case kHemispheres: hemispheres_ = run_.RunHemispheres(); break;
    case kQuadrants: distribution_ = run_.RunDistribution(Distribution::kQuadrants); break;
    case kHouseTypes:
      distribution_ = run_.RunDistribution(Distribution::kHouseTypes);
      // Run even when the second page will not be offered, so both rankings reach the result file.
      elementHouses_ = run_.RunDistribution(Distribution::kElementHouses);
      // House types, then element houses on the next page.
      outPages_ = housesShown_ ? 2 : 1;
      break;
    case kHouses: distribution_ = run_.RunDistribution(Distribution::kHouses); break;
    case kRisingMc: angular_ = run_.RunAngularPoints(); break;
    case kOrientalCutting: orientalCutting_ = run_.RunOrientalCutting(); break;
    case kPersonalTotals:
      personalCollective_ = run_.RunPersonalCollective();
      // Every counted aspect is drawn while counting.
      for (int j = 1; j <= count; ++j) {
        const AspectEntry& e = list.entry[static_cast<size_t>(j)];
        const AspectClass c = ClassOf(e);
        if (c != AspectClass::kNeither) DrawAspect(e, c == AspectClass::kPersonal ? kPersonalColour : kCollectiveColour);
      }
      break;
    case kPersonalList: {
      const PersonalCollectiveList found = ListPersonalCollective(list);
      personalCollectiveList_.clear();
      // Personal aspects come first in list order, then the collective ones, and the pages are cut
      // from this joined list. Nothing is drawn on the wheel yet; each page draws its own ten.
      for (int j : found.personal) personalCollectiveList_.push_back({list.entry[static_cast<size_t>(j)], kPersonalColour});
      for (int j : found.collective)
        personalCollectiveList_.push_back({list.entry[static_cast<size_t>(j)], kCollectiveColour});
      const int n = static_cast<int>(personalCollectiveList_.size());
      // Rounds up: 23 aspects give (23 + 9) / 10 = 3 pages. An empty list gives 0, which is raised
      // to 1 so that page 1 exists.
      outPages_ = std::max(1, (n + kAspectsPerPage - 1) / kAspectsPerPage);
      break;
    }
    case kAspectTypes:
    case kMajorMinor: break;  // the group totals counted at the start
    case kFrequent:
      frequency_ = run_.RunAspectFrequency();
      for (int r = 1; r <= std::min(5, frequency_.size); ++r) {
        const RankEntry& e = frequency_.place[static_cast<size_t>(r)];
        // A kind that occurs once is passed over here and again in DrawFrequentAspects; the two
        // tests must agree, or the wheel would show kinds the panel does not name.
        if (e.count <= 1) continue;
        for (int j = 1; j <= count; ++j)
          if (list.entry[static_cast<size_t>(j)].kind == e.item)
            DrawAspect(list.entry[static_cast<size_t>(j)], KindColour(e.item));
      }
      break;
    case kSmallestOrbs:
      // The aspect list is stored with the smallest orb first, so its first five entries are the
      // answer and there is nothing to run.
      for (int j = 1; j <= std::min(5, count); ++j)
        DrawAspect(list.entry[static_cast<size_t>(j)], KindColour(list.entry[static_cast<size_t>(j)].kind));
      break;
    case kSmallestMajor:
      smallestMajor_ = run_.RunSmallestMajor();
      for (int k = 1; k <= smallestMajor_.size; ++k)
        DrawAspect(smallestMajor_.entry[static_cast<size_t>(k)], KindColour(smallestMajor_.entry[static_cast<size_t>(k)].kind));
      break;
    case kPatternItem: {
      const PatternFindings found = run_.RunPatterns();
      // All occurrences are drawn at once for the list page. An aspect shared by several patterns
      // is drawn for each and ends in the colour of the last one.
      for (int q = 1; q <= kPatterns; ++q)
        for (const PatternOccurrence& o : found.found[static_cast<size_t>(q)])
          for (int j : OccurrenceAspects(q, o, list)) DrawAspect(list.entry[static_cast<size_t>(j)], PatternTable(q).colour);
      // The list and the browser read the file back.
      const auto content = ReadWholeFile(paths_.patternFile);
      // A file that cannot be read counts as empty text: all lines are empty, no pattern is listed
      // and the item has its one list page.
      const auto lines = ParsePatternFile(content ? *content : std::string());
      browse_.clear();
      listedPatterns_.clear();
      listedColours_.clear();
      for (int q = 1; q <= kPatterns; ++q) {
        // A pattern left out here is missing from the browser as well as from the list, although
        // its aspects were drawn above.
        if (!PatternListed(lines, q)) continue;
        listedPatterns_.push_back(view_.tables.PatternNames[static_cast<size_t>(q)]);
        listedColours_.push_back(PatternTable(q).colour);
        for (PatternOccurrence& o : OccurrencesOfLine(q, lines[static_cast<size_t>(q)]))
          browse_.push_back({q, std::move(o)});
      }
      // Page 1 is the list and each occurrence has a page of its own, so three occurrences make
      // four pages.
      outPages_ = 1 + static_cast<int>(browse_.size());
      break;
    }
    // The returned shape is not kept; DrawChartShape reads the two names back from the result file
    // that this call has filled.
    case kChartShape: run_.RunChartShape(); break;
    case kRulers:
      rulers_ = run_.RunRulers();
      PlanRulerPages();
      break;
    default: break;
  }
}

// Draws the current page from the findings RunItem stored. The panel is cleared first, so an item
// that stops early, such as a house-based one without houses, leaves it blank.
void AnalysisPanels::DrawPage() {
  ClearPanel();
  if (HouseBased(index_) && !housesShown_) return;
  switch (index_) {
    case kElements: DrawRanked(kElementsPanel, distribution_.ranking); break;
    case kQualities: DrawRanked(kQualitiesPanel, distribution_.ranking); break;
    case kQuarters: DrawRanked(kQuartersPanel, distribution_.ranking); break;
    case kSigns: DrawCrowded(true); break;
    case kHemispheres: DrawHemispheres(); break;
    case kQuadrants: DrawRanked(kQuadrantsPanel, distribution_.ranking); break;
    case kHouseTypes:
      if (outPage_ == 1) DrawRanked(kHouseTypesPanel, distribution_.ranking);
      else DrawRanked(kElementHousesPanel, elementHouses_.ranking);
      break;
    case kHouses: DrawCrowded(false); break;
    case kRisingMc: DrawRisingMc(); break;
    case kOrientalCutting: DrawOrientalCutting(); break;
    case kPersonalTotals: DrawPersonalCollectiveTotals(); break;
    case kPersonalList: DrawPersonalCollectiveList(outPage_); break;
    case kAspectTypes: DrawAspectTypes(); break;
    case kMajorMinor: DrawMajorMinor(); break;
    case kFrequent: DrawFrequentAspects(); break;
    case kSmallestOrbs: DrawSmallestOrbs(); break;
    case kSmallestMajor: DrawSmallestMajor(); break;
    case kPatternItem:
      if (outPage_ == 1) {
        DrawPatternList();
      } else {
        // Page 1 has the aspects of all patterns on the wheel, and the page before this one those
        // of its own occurrence. Both must go before the single occurrence is drawn.
        EraseAspects();
        DrawOccurrence(browse_[static_cast<size_t>(outPage_ - 2)]);
      }
      break;
    case kChartShape: DrawChartShape(); break;
    case kRulers: DrawRulers(outPage_); break;
    default: break;
  }
}

// ------------------------------------------------------- distributions

// Signs and houses with two or more planets: headings in colour 7 from
// row 18, a divider, then from row 22 each of the five places whose count
// is more than 1; "NONE" when there is none.
void AnalysisPanels::DrawCrowded(bool signs) {
  const std::vector<const char*> headings =
      signs ? std::vector<const char*>{"SIGNS WITH TWO", "OR MORE PLANETS", "PER SIGN:"}
            : std::vector<const char*>{"HOUSES WITH TWO", "OR MORE PLANETS:"};
  for (size_t k = 0; k < headings.size(); ++k) Text(18 + static_cast<int>(k), kLabelCol, headings[k], 7);
  // The divider follows the headings, on row 21 for signs and row 20 for houses, while the entries
  // start on row 22 in both cases.
  Divider(18 + static_cast<int>(headings.size()));
  int row = 22;
  for (int r = 1; r <= std::min(5, distribution_.ranking.size); ++r) {
    const RankEntry& e = distribution_.ranking.place[static_cast<size_t>(r)];
    // Besides dropping groups of one or none, the range test protects the lookup in the 1-based
    // table of 12 sign names.
    if (e.count <= 1 || e.item < 1 || e.item > 12) continue;
    const int colour = signs ? SignColour(e.item) : HouseColour(e.item);
    Dashed(row);
    if (signs) {
      Text(row, kLabelCol, view_.tables.SignNames[static_cast<size_t>(e.item)] + " ", colour);
      // The file is addressed by the place r and not by the screen row, which moves on just for
      // the entries kept.
      Text(row, kCountCol, CountAsStored(xd::kSigns, r), colour);
    } else {
      Text(row, kLabelCol, "HOUSE " + std::to_string(e.item), colour);
      Text(row, kCountCol, BlankAndDigits(e.count), colour);
    }
    ++row;
  }
  // The row has not moved, so no entry was kept.
  if (row == 22) Text(22, kLabelCol, "NONE", 7);
}

void AnalysisPanels::DrawHemispheres() {
  const RankEntry entries[2] = {hemispheres_.first, hemispheres_.second};
  for (int i = 0; i < 2; ++i) {
    const RankEntry& e = entries[i];
    const bool lower = e.item == 1;
    const int colour = lower ? 2 : 9;
    // Each block takes three rows, 18 to 20 and 22 to 24, with the divider on row 21 between them.
    // The dominant hemisphere is in the upper block because it comes first in the findings.
    const int row = 18 + 4 * i;
    Text(row, kLabelCol, std::string(lower ? "LOWER" : "UPPER") + " HEMISPHERE", colour);
    Text(row + 1, kLabelCol, lower ? "(HOUSES 1-6)" : "(HOUSES 7-12)", colour);
    Dashed(row + 2);
    Text(row + 2, kLabelCol, lower ? "LHE:" : "UHE:", colour);
    Text(row + 2, kCountCol, BlankAndDigits(e.count), colour);
    if (i == 0) Divider(21);
  }
}

// ------------------------------------------------ angular and oriental

void AnalysisPanels::DrawRisingMc() {
  const struct {
    const Ranking& points;
    int headRow;
    const char* head;
  } blocks[] = {{angular_.rising, 18, "RISING PLANET(S)"}, {angular_.mc, 23, "MC PLANET(S)"}};
  for (const auto& b : blocks) {
    Text(b.headRow, kLabelCol, b.head, 7);
    // The points are ranked nearest first, so the limit keeps the nearest three. It also keeps the
    // first block on rows 19 to 21, clear of the second heading on row 23.
    for (int k = 1; k <= std::min(3, b.points.size); ++k) {
      const int p = b.points.place[static_cast<size_t>(k)].item;
      Text(b.headRow + k, kLabelCol, PointLabel(p), PointColour(p));
    }
    if (b.points.size == 0) Text(b.headRow + 1, kLabelCol, "NONE", 9);
  }
}

void AnalysisPanels::DrawOrientalCutting() {
  const struct {
    int planet;
    int row;
    const char* head;
  } blocks[] = {{orientalCutting_.oriental, 18, "ORIENTAL PLANET:"}, {orientalCutting_.cutting, 22, "CUTTING PLANET:"}};
  for (const auto& b : blocks) {
    Text(b.row, kLabelCol, b.head, 7);
    Divider(b.row + 1, 9);
    // For planet 0 the label is empty, and just the heading and divider show.
    Text(b.row + 2, kLabelCol, PointLabel(b.planet), PointColour(b.planet));
  }
}

// --------------------------------------------------- aspect statistics

void AnalysisPanels::DrawPersonalCollectiveTotals() {
  // The zeros belong to the second and fourth labels of the group, which are shown without a
  // number. The order must match the label file.
  const int values[] = {personalCollective_.personal, 0, personalCollective_.collective, 0};
  ShowLabelGroup(screen_, run_.LabelGroup(1), values);
}

void AnalysisPanels::DrawPersonalCollectiveList(int page) {
  // Each page replaces the lines of the page before, so the wheel shows just the aspects listed
  // beside it.
  EraseAspects();
  const size_t from = static_cast<size_t>((page - 1) * kAspectsPerPage);
  // The last page may be short: with 23 aspects page 3 runs from index 20 up to 23, end excluded.
  const size_t to = std::min(personalCollectiveList_.size(), from + kAspectsPerPage);
  for (size_t i = from; i < to; ++i) {
    const Drawn& d = personalCollectiveList_[i];
    DrawAspect(d.aspect, d.colour);
    AspectLineAt(kListTop + kListPitch * static_cast<int>(i - from), d.aspect);
  }
}

void AnalysisPanels::DrawAspectTypes() {
  const auto& t = run_.Basics().groupTotals;
  // These four totals and the six in DrawMajorMinor use each of the ten group totals once. The
  // numbers 5 and 9 passed to LabelGroup are also the records at which those groups begin in the
  // label file.
  const int values[] = {t[3], t[6], t[9], t[10]};
  ShowLabelGroup(screen_, run_.LabelGroup(5), values);
}

void AnalysisPanels::DrawMajorMinor() {
  const auto& t = run_.Basics().groupTotals;
  const int values[] = {t[1], t[2], t[4], t[5], t[7], t[8]};
  ShowLabelGroup(screen_, run_.LabelGroup(9), values);
}

void AnalysisPanels::DrawFrequentAspects() {
  Text(18, kLabelCol, "5 MOST FREQUENT", 7);
  Text(19, kLabelCol, "ASPECTS:", 7);
  Divider(20);
  int row = 21;
  for (int r = 1; r <= std::min(5, frequency_.size); ++r) {
    const RankEntry& e = frequency_.place[static_cast<size_t>(r)];
    if (e.count <= 1 || e.item < 1 || e.item > kAspectKinds) continue;
    const int colour = KindColour(e.item);
    Dashed(row);
    // The name is cut to 11 characters, and with the blank it ends at column 74 at the latest,
    // which leaves at least one dash before the count.
    Text(row, kLabelCol, view_.tables.AspectNames[static_cast<size_t>(e.item)].substr(0, 11) + " ", colour);
    Text(row, kCountCol, BlankAndDigits(e.count), colour);
    ++row;
  }
}

// The two smallest-orb items: two heading rows, a divider, the aspects
// (drawn on the wheel when the item ran) one a row below it.
void AnalysisPanels::DrawAspectTable(const char* head1, const char* head2, std::span<const AspectEntry> aspects) {
  Text(18, kLabelCol, head1, 7);
  Text(19, kLabelCol, head2, 7);
  Divider(20);
  // Pixel 16 * 20 = 320 is text row 21, the one under the divider.
  for (size_t k = 0; k < aspects.size(); ++k) AspectLineAt(16 * (20 + static_cast<int>(k)), aspects[k]);
}

void AnalysisPanels::DrawSmallestOrbs() {
  const AspectList& list = run_.Input().aspects;
  const int n = std::min(5, std::clamp(list.count, 0, kMaxAspects));
  // Slot 0 of the entries is unused, so the span starts at 1.
  DrawAspectTable("5 ASPECTS WITH", "SMALLEST ORB:", std::span(list.entry).subspan(1, static_cast<size_t>(n)));
}

void AnalysisPanels::DrawSmallestMajor() {
  DrawAspectTable("5 MAJOR ASPECTS:", "SMALLEST ORB:",
                  std::span(smallestMajor_.entry).subspan(1, static_cast<size_t>(smallestMajor_.size)));
}

// ----------------------------------------------------- aspect patterns

void AnalysisPanels::DrawPatternList() {
  // There are 11 patterns but ten rows. They fit because pattern 8 is not listed together with
  // pattern 4, so the last possible line stands at pixel 413.
  for (size_t i = 0; i < listedPatterns_.size(); ++i)
    TextAt(kListTop + kListPitch * static_cast<int>(i), kLabelCol, listedPatterns_[i], listedColours_[i]);
}

// Draws the occurrence's aspects, then its lines downward, with y moved on before each new row.
// Three points with a quality and an apex take ten rows: the name at 269, a divider, the points at
// 301 to 333, the quality at 365 and the apex label at 413, which is kListBottom. A further row
// would leave the panel.
void AnalysisPanels::DrawOccurrence(const Browse& b) {
  const int q = b.pattern;
  const PatternInfo& info = PatternTable(q);
  const AspectList& list = run_.Input().aspects;
  for (int j : OccurrenceAspects(q, b.occurrence, list)) DrawAspect(list.entry[static_cast<size_t>(j)], info.colour);
  const auto& longitudes = run_.Input().computed.pointLongitudes;
  const auto& cusps = run_.Input().computed.cusps;
  int y = kListTop;
  TextAt(y, kLabelCol, view_.tables.PatternNames[static_cast<size_t>(q)], info.colour);
  DividerAt(y += kListPitch);
  for (int pos = 1; pos <= b.occurrence.size; ++pos) {
    const int p = b.occurrence.point[static_cast<size_t>(pos)];
    const double L = longitudes[static_cast<size_t>(p)];
    const LongitudeText t = FormatLongitude(L);
    y += kListPitch;
    TextAt(y, kLabelCol, PointName(p), PointColour(p));
    TextAt(y, 66, t.degreeText, 3);
    TextAt(y, 69, t.signCode, SignColour(t.sign));
    TextAt(y, 72, t.minuteText, 3);
    if (housesShown_) {
      const int h = HouseOf(L, cusps);
      // The first house carries an "H" one column further left, so the digits of all the houses
      // start in column 77.
      if (pos == 1) TextAt(y, 76, "H" + std::to_string(h), HouseColour(h));
      else TextAt(y, 77, std::to_string(h), HouseColour(h));
    }
  }
  const int quality = OccurrenceQuality(q, b.occurrence, longitudes);
  if (quality > 0 && (q == 3 || q == 6)) {
    DividerAt(y += kListPitch);
    TextAt(y += kListPitch, kLabelCol, "QUALITY:", 3);
    // The quality is 1-based and the letters are 0-based; the test for a value above 0 keeps the
    // index from becoming -1. Quality 3 reads the I, 73 - 64 = colour 9.
    TextAt(y, 73, Trim(Slot(kPatternQualities, quality, 8, 9)), kPatternQualityColours[static_cast<size_t>(quality - 1)] - 64);
  } else if (quality > 0 && q == 7) {
    DividerAt(y += kListPitch);
    TextAt(y += kListPitch, kLabelCol, "ELEMENT:", 3);
    TextAt(y, 74, Trim(Slot(kPatternElements, quality, 5, 6)), SignColour(quality));
  }
  if (info.apex) {
    // Position 1 is the reference point from which the pattern's angles are measured, and that is
    // the point shown as apex.
    const int apex = b.occurrence.point[1];
    DividerAt(y += kListPitch);
    TextAt(y += kListPitch, kLabelCol, "APEX PLANET:", 3);
    TextAt(y += kListPitch, kLabelCol, PointLabel(apex), PointColour(apex));
  }
}

// --------------------------------------------------------- chart shape

void AnalysisPanels::DrawChartShape() {
  const AnalysisFile& f = run_.File();
  // Only the right side is trimmed, because some names are stored with a leading blank that helps
  // to centre them: " BOWL" ends up two blanks in.
  const std::string shape = TrimRight(f.ReadText(xd::kShapeName, xd::kNameWidth));
  const std::string concentration = Trim(f.ReadText(xd::kConcentration, xd::kNameWidth));
  TextAt(272, kLabelCol, " " + shape, 2);
  DividerAt(288);
  // Trimmed on both sides for this test; the text printed below keeps its leading blank.
  if (concentration.empty()) return;
  TextAt(304, kLabelCol, "  WITH", 7);
  TextAt(320, kLabelCol, "  " + TrimRight(f.ReadText(xd::kConcentration, xd::kNameWidth)), 9);
}

// -------------------------------------------------------------- rulers

namespace {
constexpr int kRulersTop = 253;  // the first row; one row lower with houses
// Two conditions: the run must have found the Ascendant ruler, and the screen must be showing
// houses. Planning and drawing both ask here, so they cannot disagree about the layout.
bool RulersWithHouses(const Rulers& r, bool housesShown) { return housesShown && r.withHouses; }
// Rows above the own-sign list: ASC, MC and a divider with houses; the
// Sun-sign ruler and its row; with houses the Ascendant ruler and its row;
// a divider.
int RulerListTop(bool withHouses) {
  // With houses the list starts at 253 + 16 + 128 = 397 and has two rows on page 1; without them
  // it starts at 301 and has eight. The row counts must match what DrawRulers prints above the
  // list.
  return withHouses ? kRulersTop + 16 + 16 * 8 : kRulersTop + 16 * 3;
}
}  // namespace

// Records the first own-sign entry of each page. With houses and five entries, 1 and 2 stand at
// 397 and 413; entry 3 would fall at 429, so it opens page 2 at 269 and the starts are {1, 3}.
// With no entries there is still one page, for the rulers themselves.
void AnalysisPanels::PlanRulerPages() {
  rulerPageStart_.assign(1, 1);
  int y = RulerListTop(RulersWithHouses(rulers_, housesShown_));
  for (int k = 1; k <= rulers_.ownCount; ++k, y += kListPitch) {
    if (y > kListBottom) {
      rulerPageStart_.push_back(k);
      y = kListTop;
    }
  }
  outPages_ = static_cast<int>(rulerPageStart_.size());
}

void AnalysisPanels::DrawRulers(int page) {
  const bool houses = RulersWithHouses(rulers_, housesShown_);
  int y = kListTop;
  if (page == 1) {
    y = houses ? kRulersTop + 16 : kRulersTop;
    // ClearPanel has painted this strip in the frame colour; it is made black because the first
    // line now begins above the panel.
    if (!houses) screen_.FillBox(kPanelX1, y, kPanelX2, kPanelY1 - 1, 0);
    const auto& cusps = run_.Input().computed.cusps;
    // Both helpers capture y by reference and move it down one row themselves, so the order of the
    // calls below is the order on the screen.
    auto angle = [&](const char* label, int colour, double L) {
      const LongitudeText t = FormatLongitude(L);
      TextAt(y, kLabelCol, label, colour);
      TextAt(y, 69, t.degreeText + kDegreeSign, 7);
      TextAt(y, 73, t.signCode, SignColour(t.sign));
      TextAt(y, 76, t.minuteText, 7);
      y += kListPitch;
    };
    auto ruler = [&](const std::string& name, int colour, int sign, int rulerPoint) {
      TextAt(y, kLabelCol, name, colour);
      TextAt(y, 67, SignCode(sign), SignColour(sign));
      TextAt(y, 69, ": ", 7);
      TextAt(y, 72, PointName(rulerPoint), PointColour(rulerPoint));
      y += kListPitch;
    };
    if (houses) {
      angle("ASC.:", 12, cusps[1]);
      angle("M.C.:", 2, cusps[10]);
      DividerAt(y);
      y += kListPitch;
    }
    TextAt(y, kLabelCol, "Sun-Sign Ruler", 7);
    y += kListPitch;
    ruler(PointName(1), PointColour(1), rulers_.sunSign, rulers_.sunRuler);
    if (houses) {
      TextAt(y, kLabelCol, "Chart-Asc Ruler", 7);
      y += kListPitch;
      ruler("ASC", 12, rulers_.ascSign, rulers_.ascRuler);
    }
    DividerAt(y);
    y += kListPitch;
  }
  const int first = rulerPageStart_[static_cast<size_t>(page - 1)];
  // A page ends just before the next page's first entry, and the last page at ownCount. With
  // starts {1, 3} and five entries the pages are 1 to 2 and 3 to 5; with no entries this is 0 and
  // the loop does not run.
  const int last = page < outPages_ ? rulerPageStart_[static_cast<size_t>(page)] - 1 : rulers_.ownCount;
  for (int k = first; k <= last; ++k, y += kListPitch) {
    const OwnSign& o = rulers_.own[static_cast<size_t>(k)];
    TextAt(y, kLabelCol, PointName(o.planet), PointColour(o.planet));
    TextAt(y, 66, " Rules", 7);
    TextAt(y, 73, SignCode(o.sign), SignColour(o.sign));
  }
}

}  // namespace hs
