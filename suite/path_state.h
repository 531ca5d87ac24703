// path_state: the state files carried between runs and between the
// programs of the suite, PATH.DAT and PNC.DAT, with their installation
// copies PATHX.DAT and PNCX.DAT.
//
// Owns: the 24 lines of PATH.DAT as named fields, its start-up reading and
// exit writing, the rewrite of single lines (line 9 at start-up, line 18 by
// the chart-entry program); the start-up reading of PNC.DAT (current chart,
// its validity test, the current list and menu positions) and its exit
// writing (chart, positions, aspects, houses); the restore of an empty or
// missing state file from its copy.
// Does not own: the Settings (settings.h), the calculation and the aspect
// finder whose results PNC.DAT records; the caller passes them in.
// Depends on: textio, chart_list, astro/computed_chart.h,
// aspects/aspect_list.h (plain data only).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "aspect_list.h"
#include "chart_record.h"
#include "computed_chart.h"
#include "textio.h"

namespace hs {

inline constexpr int kPathLines = 24;

// File names inside the program's directory.
inline constexpr const char* kPathFile = "PATH.DAT";
inline constexpr const char* kPathCopy = "PATHX.DAT";
inline constexpr const char* kPncFile = "PNC.DAT";
inline constexpr const char* kPncCopy = "PNCX.DAT";

// If path is empty (0 bytes) or missing and copy holds data, path is
// rewritten from copy through a temporary file and a rename. Returns true
// when a restore was made.
bool RestoreFromCopy(const std::string& path, const std::string& copy);

// ---------------------------------------------------------------- PATH.DAT

// One field per line. The member initialisers are the factory state, the
// same as the installed PATH.DAT; a short file keeps them for the lines it
// lacks.
struct PathState {
  std::string line1 = "N1";         // 1: carried unchanged (whole line)
  std::string line2 = "HORISTELL";  // 2: carried unchanged (whole line)
  // 3: written empty, ignored on reading.
  std::array<long, 7> CPM{};        // 4..9: CPM[1..6] (entry 0 unused)
  std::string latitude = "48.24";   // 10: item 11 of the current chart, no leading "+"
  std::string longitude = "-10.00"; // 11: item 12, no leading "+"
  std::string zone = "-.667";       // 12: item 13
  std::array<long, 6> increments{0, 15, 1, 1, 1, 1};  // 13..17: [1..5] minutes, hours, days, months, years
  std::string QX;                   // 18: chart mode code
  long menu15X = 639;               // 19
  long menu15Y = 100;               // 20
  std::string reportSections = "10101111110";  // 21
  long line22 = 0;                  // 22: carried
  long nonPermanent = 0;            // 23: 1 = preference changes are not saved
  long currentChartFlag = 0;        // 24: 1 after the current-chart command
};

// Reads path as far as it goes: lines 1, 2 and 10..12 as whole lines, the
// others with the item reader (numbers: the number at the start, 0 if
// none). Each line is read on its own, so a stray comma cannot shift the
// lines after it. Missing lines keep the values of `start`. A missing file
// gives `start` unchanged.
PathState ReadPathFile(const std::string& path, const PathState& start = {});
// The same over the lines of a PATH.DAT already read; path names it.
PathState ReadPathLines(const std::vector<std::string>& lines, const std::string& path,
                        const PathState& start = {});
// The 24 lines (numbers in the numeric line form, texts as they are).
std::string PathFileText(const PathState& p);
bool WritePathFile(const std::string& path, const PathState& p);

// Start-up: restore dir's PATH.DAT from PATHX.DAT when it is empty or
// missing, then read it.
PathState StartupReadPath(const std::string& dir);

// Start-up keeps the chart mode code of PATH.DAT only when it is "RF" or
// "DN"; any other code becomes "".
std::string KeptModeCode(const std::string& QX);

// Replaces line `line` (1..24) of a PATH.DAT with `text`, keeping every
// other line as it stands, through a temporary file and a rename. A file of
// fewer than 24 lines is first filled out: the lines it has are read and
// the missing ones take the factory values. Used for line 9 (CPM[6] := 2 at
// start-up after a Quit) and line 18 (the chart-entry program's "RF").
// Only a missing PATH.DAT is written afresh: one that exists but cannot be
// read is left as it is, with the message naming it.
FileOutcome RewritePathLine(const std::string& path, int line, const std::string& text);
// Line 9 := CPM[6] in the numeric line form.
FileOutcome RewritePathLine9(const std::string& path, long cpm6);

// ----------------------------------------------------------------- PNC.DAT

// Selection and window position of a remembered menu.
struct MenuSpot {
  long selection = 1;
  long x = 639;
  long y = 70;
  bool operator==(const MenuSpot&) const = default;
};

// The current list and the browser's place in it (PNC.DAT lines 15..22).
struct ListPosition {
  std::string listName = "N1";  // "N1" .. "N100"
  long recordNumber = 1;        // 1..100
  MenuSpot filePage;            // file-page menu (Load File)
  MenuSpot chartPage;           // chart-list menu
  bool operator==(const ListPosition&) const = default;
};

// "N<n>" for a list name whose part after the first character has the
// value n in 1..100; "N1" for anything else ("N0", "N", junk, "N150",
// names holding path characters).
std::string NormalListName(const std::string& name);
// The number n of a normalised list name.
int ListNumber(const std::string& listName);
// The first list of the file page that shows list n: ((n - 1) \ 10) x 10,
// so N37 and N40 give 30 (page N31 .. N40) and N100 gives 90.
int FilePageBase(const std::string& listName);

// What start-up takes from PNC.DAT.
struct PncStartup {
  bool chartValid = false;  // 13 lines present, item 2 begins with a letter
  ChartRecord chart;        // items 1..13 as read (only when chartValid)
  int filePageBase = 0;     // from the list name
};

// Start-up: restores dir's PNC.DAT from PNCX.DAT when empty or missing,
// reads lines 1..13 into the chart and, when it is valid, the list name
// (normalised), record number and both menu positions into `pos`; items
// the file lacks keep the values `pos` had. The computed part of the file
// is not read: the chart is computed again before it is shown.
PncStartup StartupReadPnc(const std::string& dir, ListPosition& pos);
// The same without the restore, for one file.
PncStartup ReadPncFile(const std::string& path, ListPosition& pos);

// Makes `chart` (in-memory form) the current chart of a PNC.DAT and `pos`
// its list position (lines 1..13 and 15..22), keeping every other line. A
// file too short to hold those lines is written afresh with TMM 0 and no
// computed data. The chart program rewrites the computed part on its next
// exit. Used by the chart-entry program after it adds a chart. A PNC.DAT
// that exists but cannot be read is left as it is.
FileOutcome SetPncCurrentChart(const std::string& path, const ChartRecord& chart,
                        const ListPosition& pos);

// House data written after the aspects.
struct PncHouses {
  int HM = 0;             // house system; 0 = no houses (no cusp block)
  int HNM = 0;            // house numbers shown
  int ASCR = 0;           // wheel rotation mode
  float wheelAngle = 0;   // wheel rotation angle, degrees
  float secondAngle = 0;  // second angle of the house data, degrees
  long afterHM = 0;       // the integer written after HM's four 0 lines
};

// The file written on exit: items 1..13 of `chart` (in-memory form), the
// list position, TMM, the longitudes of points 1..11, the aspects 1..count,
// and the house block when HM is not 0.
std::string PncFileText(const ChartRecord& chart, const ListPosition& pos, int TMM,
                        const ComputedChart& computed, const AspectList& aspects,
                        const PncHouses& houses);
bool WritePncFile(const std::string& path, const ChartRecord& chart, const ListPosition& pos,
                  int TMM, const ComputedChart& computed, const AspectList& aspects,
                  const PncHouses& houses);

}  // namespace hs
