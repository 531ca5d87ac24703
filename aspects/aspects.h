// aspects: the aspect kinds and aspect selections, the orb sets of
// PS-ORBS.DAT and the aspect finder.
//
// Owns: the twelve named aspect groups and "Specific" (AspectSelection,
// BuildAspectMask, StepSelection), the "By Planet" point mask, reading an
// orb set (LoadOrbSet, StepOrbSet), the orb panel's contents, FindAspects
// and the orb sort of the aspect list.
// Does not own: the Settings that remember the selection and the set
// numbers (settings.h), the aspect list record (aspect_list.h), reading
// PS-ORBS.DAT (orb_set_file.h), any
// drawing (the chart screen draws the wheel lines and the orb panel).
// Depends on: textio and SortTexts (textfile/), the tables, the aspect list
// record and the orb-set reader (suite/).
//
// Angles, separations and orbs are integers in hundredths of a degree.
// Everything here is 1-based: aspect kinds 1..14, chart points 1..14,
// groups 1..12, mask character k at index k - 1 of the text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "aspect_list.h"
#include "orb_set_file.h"
#include "tables.h"

namespace hs {

// ------------------------------------------------------ aspect selections

inline constexpr int kAspectGroups = 12;     // named groups 1..12
inline constexpr int kMaskLength = 14;       // one character per kind
inline constexpr char kInForce = '-';        // the only "in force" mark

// Menu texts of the "ASPECT TYPES" and "SPECIFIC" menus.
inline constexpr std::string_view kAspectTypesMenuTitle = "ASPECT TYPES";
inline constexpr std::string_view kSpecificMenuTitle = "SPECIFIC";
inline constexpr std::string_view kSpecificItem = "Specific";
inline constexpr std::string_view kAspectTypesItem = "Aspect Types";
inline constexpr std::string_view kExitItem = "Exit";

struct AspectGroup {
  std::string_view menuText;  // unpadded; AspectGroupMenuText pads to 14
  std::string_view title;     // shown on the chart screen
  std::string_view mask;      // 14 characters, "-" = kind in force
};

// Group 1..12 ("All Aspects" .. "Septile Type"); an index outside 1..12
// gives group 1.
const AspectGroup& AspectGroupInfo(int index) noexcept;
// The group's menu text padded with blanks to 14 characters.
std::string AspectGroupMenuText(int index);

// The name of kind 1..14 as the "SPECIFIC" menu and the chart screen's
// one-kind title show it ("Conjunction" .. "Opposition"); AS1.DAT's
// AspectMenuNames hold the three-letter forms of the aspect list and the
// orb panel. Empty outside 1..14.
std::string_view AspectKindName(int kind) noexcept;

// True when character k (1..14) of mask is "-". A short mask leaves the
// missing kinds out of force.
bool KindInForce(std::string_view mask, int kind) noexcept;

struct AspectSelection {
  int selectionMode = 1;   // 1 = named group, 2 = one specific kind
  int selectionIndex = 1;  // group 1..12 in mode 1, AspectKind 1..14 in mode 2
  std::string AspectMask = "--------------";
  // Title list filled by BuildAspectMask: group titles 1..12 in mode 1,
  // the kind names (AspectKindName) 1..14 in mode 2 (other entries empty).
  std::array<std::string, kAspectKinds + 1> titles{};
};

// Sets AspectMask and the title list from selectionMode and
// selectionIndex. An index outside its range (or an unknown mode) leaves
// the mask unchanged; the titles are still filled for a known mode.
void BuildAspectMask(AspectSelection& sel, const SharedTables& tables);
// Title selectionIndex of the list (empty when out of range).
std::string SelectionTitle(const AspectSelection& sel);

// direction > 0 steps forward (group 12 -> kind 1, kind 14 -> group 1),
// direction < 0 backward (group 1 -> kind 14, kind 1 -> group 12), 0 does
// nothing; then rebuilds the mask and titles. A selection out of range
// steps from the nearest valid end.
void StepSelection(AspectSelection& sel, int direction, const SharedTables& tables);
// Menu choices: group 1..12 (mode 1) or specific kind 1..14 (mode 2);
// both rebuild the mask. Out-of-range choices change nothing.
void SelectGroup(AspectSelection& sel, int group, const SharedTables& tables);
void SelectKind(AspectSelection& sel, int kind, const SharedTables& tables);

// ------------------------------------------------- "By Planet" point mask

inline constexpr int kPointMaskLength = 13;             // points 1..13
inline constexpr std::string_view kPointMaskBase = "1234567890123";

// "1234567890123" with character point (1..13) replaced by "-"; a point
// outside 1..13 gives the base text unchanged.
std::string PointMask(int point);
// The first point marked "-" in the mask, 0 when none.
int SelectedPoint(std::string_view pointMask) noexcept;
// Steps the chosen point through 1..10 (1..13 when ASMC is 1), wrapping at
// both ends, and returns the new mask. No marked point steps forward to 1
// and backward to the last point.
std::string StepPointMask(std::string_view pointMask, int direction, int ASMC);

// --------------------------------------------------------------- orb sets

// The set number after one step: direction > 0 gives ORBX + 1 (after 50
// comes 1), direction < 0 gives ORBX - 1 (before 1 comes 50).
int StepOrbSetNumber(int ORBX, int direction) noexcept;
// Steps ORBX, stores it in chartKindSet (the caller's NORB, TORB or CORB,
// whichever belongs to the chart shown) and loads it; the result's number
// is the new ORB.SEL. The caller then redraws the orb panel and finds the
// aspects again.
OrbSet StepOrbSet(const std::string& path, int direction, int& ORBX,
                  int& chartKindSet) noexcept;

// Orb panel of the chart screen: a heading and 14 entries in two columns
// of seven rows (left kinds 1, 14, 8, 10, 6, 2, 13; right 11, 4, 7, 5, 3,
// 9, 12). The screen places them (rows 16 pixels apart).
inline constexpr std::string_view kOrbPanelHeading = "ORB SET:";
struct OrbPanelEntry {
  int kind = 0;     // AspectKind
  int column = 0;   // 1 = left, 2 = right
  int row = 0;      // 1..7
  std::string text; // AspectMenuNames entry, a blank, the orb ("8.5")
  int colour = 0;   // palette number from ASPCOLR
};
struct OrbPanel {
  std::string heading = std::string(kOrbPanelHeading);
  std::string setText;  // "#" followed by the set number, e.g. "#1"
  std::array<OrbPanelEntry, kAspectKinds> entries{};  // 0-based, panel order
};
// Orb as whole degrees, a point and the tenths digit: 850 -> "8.5",
// 800 -> "8.0", 25 -> "0.2".
std::string OrbDegreesText(int orb);
OrbPanel BuildOrbPanel(int setNumber, const std::array<int, kAspectKinds + 1>& orbs,
                       const SharedTables& tables,
                       const std::array<int, kAspectKinds + 1>& ASPCOLR);

// ---------------------------------------------------------- aspect finder

enum class AspectMode {
  kNatal,    // pairs (f, i) of one chart, i > f
  kTransit,  // transiting point f (first table) with natal point i (second)
};

// The options that steer the finder (Settings names). The texts are held
// by value (all fit the short-string buffer, so no allocation).
struct AspectOptions {
  AspectMode mode = AspectMode::kNatal;
  int ASMC = 0;      // 1: node and, with houses, AS and MC take part
  int HM = 0;        // house mode; 0 keeps points 11..13 out
  int PLAC = 0;      // 1: "By Planet", first partners from pointMask
  int ORB_SORT = 0;  // 1: sort the list by orb after building it
  std::string AspectMask = "--------------";      // kinds in force
  std::string pointMask = std::string(kPointMaskBase);  // PLC: "-" = chosen
  // Points whose character here is "0" are never first partner in
  // "By Planet" mode; empty = none excluded.
  std::string pointExclude;
};

// Builds the aspect list. first holds the longitudes (degrees, index
// 1..13) of the first partners: the chart in natal mode, the transit
// chart in transit mode; second holds the natal longitudes in transit mode
// and is not read in natal mode. AspectAngles must ascend (AS1.DAT order).
// At most 50 entries, in search order unless ORB_SORT is 1. A pair with a
// non-finite longitude is skipped.
void FindAspects(const std::array<float, kPointCount + 1>& first,
                 const std::array<float, kPointCount + 1>& second,
                 const std::array<int, kAspectKinds + 1>& AspectAngles,
                 const std::array<int, kAspectKinds + 1>& orbs,
                 const AspectOptions& options, AspectList& list) noexcept;
// Natal mode shorthand (first is read for both partners).
void FindAspects(const std::array<float, kPointCount + 1>& longitudes,
                 const std::array<int, kAspectKinds + 1>& AspectAngles,
                 const std::array<int, kAspectKinds + 1>& orbs,
                 const AspectOptions& options, AspectList& list) noexcept;

// Separation of two longitudes (degrees) in hundredths, 0..18000:
// round-half-even of |100 a - 100 b|, folded to the shorter arc.
int Separation(double a, double b) noexcept;

// The orb sort key of entry j: the orb right-aligned in 5 characters and
// the character with code 64 + j.
std::string OrbSortKey(int orb, int j);
// Reorders entries 1..count by ascending orb in the order SortTexts gives
// their OrbSortKey texts: equal orbs keep their order.
void SortAspectsByOrb(AspectList& list);

}  // namespace hs
