// wheel: the chart wheel and the panels of the chart screen.
//
// Owns: the wheel geometry (ring radii, cusp and aspect circles, the
// placement of a longitude), the drawing order of a full wheel (rings, tick
// sets, sign glyphs, cusps, house numbers, point glyphs with their spread
// display longitudes, aspect lines and their type-ahead erase), the glyph
// files (ZGL / PGL / AGL sets) and how they are drawn, the side panels
// (point list with retrograde marks, cusp list, orb panel), the aspect list
// (DrawAspectLine; the short 10-line and the full 24-line list), the chart
// titles, the "houses cannot be cast" line, and the shared longitude text
// (FormatLongitude).
// Does not own: computing the chart (astro.h), finding aspects or reading
// orb sets (aspects.h), the Settings and their files (settings.h), the
// house of a longitude (HouseOf, analysis.h), the command menu's pages
// and keys (the main loop builds them as Menu data and runs them with
// RunMenu at ChartMenuFrame()).
// Depends on: screen_layer, menus, settings, tables, aspects, textio.
//
// Screen layout (640 x 480): the wheel fills the square x 0..479; the
// right-hand column x 480..639 (text columns 61..80) holds the point list
// (rows 1..11) or the cusp list (rows 1..12), the command menu (pixel rows
// 194..319), and below it (rows 21..30) the short aspect list or the orb
// panel. With the full list on, the column holds the 24-line list and no
// menu. The chart's name, date and place stand in the wheel square's upper
// left corner, the house system and the aspect selection in its upper right.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aspect_list.h"
#include "chart_record.h"
#include "computed_chart.h"
#include "menus.h"
#include "screen_layer.h"
#include "settings.h"
#include "tables.h"

namespace hs {

// ------------------------------------------------------------- geometry

// Degrees to radians for every wheel position (kept as the wheel has
// always placed its points, not pi / 180 exactly).
inline constexpr double AngleFactor = 0.01745;
inline constexpr int kWheelPoints = 11;  // points drawn on the wheel: 1..11

struct WheelGeometry {
  int centreX = 240, centreY = 240;
  std::array<int, 6> CHWR{};  // ring radii 1..5 (pixels)
  int cuspOuter = 0;          // CHWR[2]: outer end of the cusp lines
  int cuspInner = 0;          // inner end of the cusp lines (by HNMF)
  int aspectRadius = 0;       // the circle the aspect lines end on
  int houseNumberRadius = 0;  // where the house numbers stand
  int signRadius = 0;         // centre line of the sign glyphs
  int pointRadius = 0;        // centre line of the point glyphs (a transit
                              // display: of the transit points)
  int natalRadius = 0;        // a transit display: the natal points' ring
                              // inside the transit band; 0 otherwise
  int pointGlyphSize = 0;     // their cell size (the glyph set's size code)
  int pointMarkLength = 0;    // PDL: marks at the points' true longitudes
  double wheelRotation = 0;   // longitude drawn at the left (9 o'clock)
};

// The inner end of the cusp lines as a fraction of CHWR[1], by HNMF 0..6.
double CuspInnerFactor(int HNMF) noexcept;
// The geometry for the Settings (centre, W[1..5], HNMF, APL, ADL, PPL,
// PDL) and a wheel rotation. CHWR[1] = centreY x W[1] (W[1] held to
// 0.949), CHWR[k] = CHWR[1] x W[k]; all rounded half to even. centreX < 0
// takes the Settings' centre, kept inside the wheel square (x 0..479) of
// the chart screen; a picture of the wheel alone passes its own (320).
// `wheelSizeMax` is the largest W[1] drawn (a picture of the wheel may be
// larger than the chart screen's).
WheelGeometry ComputeWheelGeometry(const Settings& s, double wheelRotation, int centreX = -1,
                                   double wheelSizeMax = kWheelDrawMax) noexcept;
// A transit display: the natal points keep the point ring of the natal
// chart (natalRadius, clear of the house numbers) and the transit points
// get a band of their own just outside the zodiac ring (pointRadius), in
// the same glyph size. TransitBandEdge is the band's outer edge: the wheel
// of a transit display is drawn smaller where that edge would leave the
// wheel square (GeometryFor).
void PlaceTransitRings(WheelGeometry& g) noexcept;
int TransitBandEdge(const WheelGeometry& g) noexcept;
// The titles of a saved picture: colour 1, which the picture layout makes
// black on its light grey.
inline constexpr int kPictureTitleColour = 1;
// The one colour of the transit points' glyphs (the natal points keep
// their own colours).
inline constexpr int kTransitGlyphColour = 14;
// The rotation the Settings ask for: with ASCR 1 the Ascendant (cusp 1
// when houses are shown, else the computed Ascendant), otherwise 0 Aries.
double DefaultWheelRotation(const Settings& s, const ComputedChart& chart) noexcept;
// True when the chart's houses are drawn: a house system is on (HM > 0)
// and the houses could be cast for the place.
bool HousesShown(const Settings& s, const ComputedChart& chart) noexcept;
// False for the cusps the house system leaves out ("4 Angles": 2, 3, 5,
// 6, 8, 9, 11, 12; "Octo": 3, 6, 9, 12).
bool CuspShown(int HM, int k) noexcept;

struct PixelPoint {
  int x = 0, y = 0;
};
// The pixel of longitude L at radius r: angle t = L - wheelRotation (plus
// 360 when negative), x = round(centreX - r cos(t k)), y = round(centreY +
// r sin(t k)), k = AngleFactor.
PixelPoint PlaceLongitude(const WheelGeometry& g, double longitude, double radius) noexcept;
// The same for a drawing angle t (no rotation).
PixelPoint PlaceAngle(const WheelGeometry& g, double angle, double radius) noexcept;

// Display longitudes of points 1..11: crowded points (less than 7 degrees
// to their neighbour, measured on the longitudes in whole hundredths) are
// laid out 7 degrees apart around the middle of their cluster; the others
// keep their own. Clusters that reach each other once laid out are laid out
// again as one, so no two display longitudes end closer than 7 degrees.
// Entries 0 and 12..14 are copied unchanged.
std::array<float, 15> DisplayLongitudes(const std::array<float, 15>& longitudes);
// The same for any set of up to 36 longitudes (a larger set comes back
// as it is), for the outer wheel of a second chart.
std::vector<double> SpreadLongitudes(const std::vector<double>& longitudes);

// ---------------------------------------------------- longitude and house

struct LongitudeText {
  int sign = 1;       // 1..12
  int degrees = 0;    // 0..29
  int minutes = 0;    // 0..59 (a value that rounds to 60 is the next degree)
  std::string degreeText;  // 2 characters, right-aligned
  std::string signCode;    // "AR" .. "PI"
  std::string minuteText;  // 2 characters, right-aligned
  // "15AR23": degrees, sign code, minutes.
  std::string Text() const { return degreeText + signCode + minuteText; }
  // "15" + degree sign + "AR23'" as the panels show it.
  std::string PanelText() const;
};
// Sign s = floor(L / 30) + 1, degrees floor(L - 30 (s - 1)), minutes
// floor(fraction x 60 + 0.5); 60 minutes carry into the next degree (and
// sign). L is first brought into 0..360.
LongitudeText FormatLongitude(double L);

// The house of a longitude (HouseOf) is the one of analysis.h: the
// analysis rules are its users, and one lookup serves the whole program.

// Palette number from a colour string: character k (1-based) holds 64 +
// the palette number; `fallback` when the string is short or the code is
// out of range.
int ColourFromCode(const std::string& codes, int k, int fallback) noexcept;

// ---------------------------------------------------------------- glyphs

// A glyph as an ink mask (non-zero pixels of its image).
struct GlyphMask {
  int w = 0, h = 0;
  std::vector<uint8_t> ink;  // w x h, row by row
  bool Empty() const { return w == 0 || h == 0; }
};
GlyphMask DecodeGlyph(const PlanarImage& image);

// One glyph set: the 12 signs, the 14 points and the 14 aspect kinds of a
// size code, and the cell size of its ZGL size file.
struct GlyphSet {
  std::string code;
  int width = 0, height = 0;
  std::array<GlyphMask, 13> signs{};    // 1..12
  std::array<GlyphMask, 15> points{};   // 1..14
  std::array<GlyphMask, 15> aspects{};  // 1..14
};

inline constexpr int kGlyphSizeMin = 12, kGlyphSizeMax = 32;  // size codes "12" .. "32"
inline constexpr int kSymbolGlyphSize = 14;                  // the aspect list's symbols

// The glyph files of one folder ("ZGL" + code + "-" + n + ".DAT" and so on),
// each set read once on first use. A missing file leaves its glyph empty;
// the wheel then writes the two-letter code in its place.
//
// The library also keeps, for the run, the parts of the wheel drawn with
// its glyphs that do not change from chart to chart (DrawWheelBackground):
// each as a Stamp under a key that holds everything its drawing reads.
class GlyphLibrary {
 public:
  explicit GlyphLibrary(std::string folder);
  const GlyphSet& Set(int size);
  const std::string& Folder() const { return folder_; }

  // The drawing kept under `key`, recorded from `draw` when it is not yet
  // kept: at once with `recordAtOnce`, else only when the key is asked for
  // a second time (null before: the caller draws it itself, so a drawing
  // seen once costs no recording). The last kKeptDrawings used are kept.
  static constexpr size_t kKeptDrawings = 8;
  const Stamp* KeptDrawing(const std::string& key, bool recordAtOnce,
                           const std::function<void(ScreenLayer&)>& draw);
  // Off: every drawing is drawn afresh (the tests compare the two).
  void KeepDrawings(bool on) { keepDrawings_ = on; }

 private:
  struct Kept {
    std::string key;
    Stamp stamp;
    uint64_t lastUse = 0;
  };
  std::string folder_;
  std::map<int, GlyphSet> sets_;
  std::vector<Kept> kept_;
  std::vector<std::string> askedOnce_;  // keys asked for once, newest last
  uint64_t uses_ = 0;
  bool keepDrawings_ = true;
};

// Size code (cell size in pixels) that fits the zodiac ring, and the one
// for the point glyphs.
int SignGlyphSize(const WheelGeometry& g) noexcept;
int PointGlyphSize(const WheelGeometry& g) noexcept;

// Draws the ink of a glyph in `colour`, centred on (cx, cy).
void DrawGlyphCentred(ScreenLayer& screen, const GlyphMask& glyph, int cx, int cy, int colour);

// ------------------------------------------------------------ chart view

// Everything the chart screen shows, by reference.
struct ChartView {
  const Settings& settings;
  const SharedTables& tables;
  const ComputedChart& chart;      // the natal chart (inner wheel)
  const AspectList& aspects;
  double wheelRotation = 0;
  // The second chart of a transit display (outer wheel), or null.
  const ComputedChart* outer = nullptr;
  std::vector<std::string> titleLines;  // upper left: name, date, place (at most 7)
  // Lower left, ending on row 28: the outer wheel's label of a transit
  // display (at most 6 lines).
  std::vector<std::string> lowerTitleLines;
  std::string houseTitle;               // upper right, line 1 (house system)
  std::string selectionTitle;           // upper right, line 2 (aspect selection)
  std::string modeTitle;                // upper right, line 3 (a mode that is on, e.g. southern)
  std::string ephemerisTitle;           // upper right, line 4 (the Precise ephemeris; "" for Classic)
  bool pictureMode = false;             // house numbers in colour 7, titles in
                                        // kPictureTitleColour
  int centreX = -1;                     // -1: the chart screen's wheel centre
  double wheelSizeMax = kWheelDrawMax;  // the largest W[1] drawn
  int listFirst = 1;                    // first aspect-list entry shown
  ChartView(const Settings& s, const SharedTables& t, const ComputedChart& c, const AspectList& a)
      : settings(s), tables(t), chart(c), aspects(a) {}
};

// The geometry of the view's Settings and wheel rotation.
WheelGeometry GeometryFor(const ChartView& view) noexcept;

// Name, date and time, place as the upper left corner shows them.
std::vector<std::string> DefaultTitleLines(const ChartRecord& record);

// ----------------------------------------------------------------- wheel

// The full wheel in its drawing order: the panel behind it, the rings, the
// tick sets, the sign glyphs, the cusps (when houses are shown), the house
// numbers (HNM 1, not for "4 Angles" or "Octo"), the point glyphs at their
// display longitudes, and the aspect lines of view.aspects.
void DrawWheel(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view);

// Steps of DrawWheel, for the screens that redraw one layer.
// The panel behind the wheel (not in a picture), the rings, the tick sets
// and the sign glyphs, as DrawWheelRings, DrawTickSets and DrawSignGlyphs
// draw them one after the other: the rings with the tick sets that stand
// still whatever the rotation come from a drawing the glyph library keeps
// per size and settings, the turning rest from one it keeps per rotation
// once a chart is drawn a second time.
void DrawWheelBackground(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view,
                         const WheelGeometry& g);
void DrawWheelRings(ScreenLayer& screen, MenuState& state, const ChartView& view, const WheelGeometry& g);
// Tick sets 1..5 switched on by DEGM, of DEGR divisions (360, 72, 36 or 12),
// outward from CHWR[2] + 1: lengths DG360, DG5 and DG10 in 1/210 of CHWR[1]
// (a 360 set with DG360 0 or a 72 set with DG5 0 is not drawn; any other
// set whose marks round to 0 pixels leaves one pixel a place), the 12 set
// across the zodiac ring.
void DrawTickSets(ScreenLayer& screen, const Settings& s, const WheelGeometry& g, bool transit);
void DrawSignGlyphs(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const WheelGeometry& g);
// Cusp lines in their HCLC colours, or in colour 0 to erase them.
void DrawCusps(ScreenLayer& screen, const Settings& s, const ComputedChart& chart, const WheelGeometry& g,
               bool erase = false);
// The drawing angle of house k's number: the midpoint of cusps k and
// k + 1, less the wheel rotation when ASCR is 1.
double HouseNumberAngle(const std::array<float, 15>& cusps, int k, int ASCR, double wheelRotation) noexcept;
void DrawHouseNumbers(ScreenLayer& screen, const Settings& s, const ComputedChart& chart, const WheelGeometry& g,
                      bool pictureMode);
// Point glyphs of points 1..11 at their display longitudes on radius
// `radius` (the geometry's point ring when 0), each in its colour (PCOLR)
// or all in `colour` when it is 0 or more.
void DrawPointGlyphs(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const ComputedChart& chart,
                     const WheelGeometry& g, int radius = 0, int colour = -1);

// One line per entry between the partners' longitudes on the aspect
// circle, in the kind's line colour (ASCOLR); in a transit display the
// first end is the transit point. colourOverride >= 0 draws all lines in
// that colour (the analysis screen's lists).
void DrawAspectLines(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g, const AspectList& list,
                     int colourOverride = -1);
// Draws the lines of `list` again in colour 0 (the interior is black), and
// between lines reads a key: the first key read is returned so that the
// caller can act on it (type-ahead), "" when none came.
std::string EraseAspectLines(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g,
                             const AspectList& list);

// ----------------------------------------------------------- side panels

namespace layout {
inline constexpr int kColumnX = 480;        // the right-hand column
inline constexpr int kFirstCol = 61;        // its first text column
inline constexpr int kPointRow = 1;         // point list rows 1..11
inline constexpr int kCuspRow = 1;          // cusp list rows 1..12
inline constexpr int kMenuY = 194;          // command menu: first band top
inline constexpr int kMenuPitch = 18;       //   band pitch, 7 items
inline constexpr int kMenuButtonHeight = 16;
inline constexpr int kLowerRow = 21;        // short list / orb panel rows 21..30
inline constexpr int kShortListLines = 10;
inline constexpr int kFullListRow = 4;      // full list rows 4..27
inline constexpr int kFullListLines = 24;
inline constexpr int kListBase = 60;        // aspect list base column b
inline constexpr int kHousesNotCastRow = 30;
}  // namespace layout

// The command menu's window on the chart screen (geometry, style and
// colours; the main loop adds the items of the page shown).
Menu ChartMenuFrame(int number);

// The point list: PointNames, the position (FormatLongitude, degree and
// minute signs) and "R" for the retrograde points 3..10.
void DrawPointList(ScreenLayer& screen, const ChartView& view);
// The cusp list: "ASC.", "I.C.", "DES.", "M.C." and the numbers, with
// their positions; cusps the system leaves out are blank; nothing when
// houses are not shown.
void DrawCuspList(ScreenLayer& screen, const ChartView& view);
// The orb panel: "ORB SET:" and "#" + the set, the 14 kinds in two
// columns of seven rows (left 1, 14, 8, 10, 6, 2, 13; right 11, 4, 7, 5,
// 3, 9, 12) with their orbs ("8.5"), each in its ASPCOLR colour.
void DrawOrbPanel(ScreenLayer& screen, const ChartView& view, int firstRow = layout::kLowerRow);

// Entry j of the aspect list on pixel row y from base column b: the first
// point's PointNames entry at b + 2, the kind's AspectMenuNames entry at
// b + 5, the second point's PointNames entry at b + 9, the orb's degrees
// at b + 12, the degree sign at b + 14 and the minutes at b + 16, in the
// point and kind colours. With SYM 1 the points are glyphs (12 and 13 keep
// their names); with SYM(2) the kinds are glyphs too, the esoteric kinds
// (3, 5, 7, 9, 12) only with SYM(3).
void DrawAspectLine(ScreenLayer& screen, GlyphLibrary& glyphs, const Settings& s, const SharedTables& tables,
                    const AspectEntry& entry, int y, int b);
// The short list (10 lines from row 21) or, with FULL 1, the full list
// (24 lines from row 4), from entry view.listFirst, with the line of the
// keys that leave it on row 30. An empty list says "No aspects found", in
// By Planet mode with "for " and the chosen point's PointLabels entry.
inline constexpr std::string_view kFullListKeysLine = "- short  Esc menu";
void DrawAspectList(ScreenLayer& screen, GlyphLibrary& glyphs, const ChartView& view);

// The corners of the wheel square: title lines at the upper left (and the
// lower title lines at the lower left), house system and aspect selection
// at the upper right; each line cut where the wheel begins.
void DrawChartTitles(ScreenLayer& screen, const ChartView& view, const WheelGeometry& g);

// The line shown when the houses cannot be cast for the place (row 30 of
// the wheel square).
void DrawHousesNotCastLine(ScreenLayer& screen);

// Which panels the right-hand column shows.
enum class LowerPanel { kAspectList, kOrbPanel, kNone };
struct ChartScreenPanels {
  bool cuspList = false;                       // instead of the point list
  LowerPanel lower = LowerPanel::kAspectList;  // below the menu
};
// The panels for the Settings: the cusp list with HCUSP 1 (houses shown,
// not in full-list mode), the orb panel with AD1 5, nothing below the menu
// with AD1 6 (the analysis screen draws its own), otherwise the aspect list.
ChartScreenPanels PanelsFor(const ChartView& view);

// The whole chart screen but the command menu: the wheel, the right-hand
// column's panel, the point or cusp list, the short aspect list or orb
// panel (or the full list), the titles, and the "houses cannot be cast"
// line when that is so. The main loop then runs the command menu at
// ChartMenuFrame() unless FULL is 1.
void DrawChartScreen(ScreenLayer& screen, MenuState& state, GlyphLibrary& glyphs, const ChartView& view);

}  // namespace hs
