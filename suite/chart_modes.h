// chart_modes: the chart mode codes QX that the chart screen leaves with,
// as PATH.DAT and PREF-CHT.DAT keep them.
//
// Owns: the ChartMode values, the text each is stored as, and which of
// them compute the same chart again with a changed setting.
// Does not own: what the main loop does for each mode (its dispatch table
// in main_loop.cpp), the keys that set them (the key table of
// commands.cpp), the files that store the text (path_state, settings).
// Depends on: the C++ standard library only.
#pragma once

#include <string>
#include <string_view>

namespace hs {

enum class ChartMode {
  kNone,              // ""    the main menu
  kMainMenu,          // "MM"  key sequence m m, x, Esc (and any unknown code)
  kEntered,           // "RF"  a chart just entered by CHARTIN (PATH.DAT)
  kCurrent,           // "CP"  key c, menu Current: chart of the present moment
  kNewTime,           // "NT"  key n, menu New Time
  kCurrentTransit,    // "CT"  key c while transits are shown
  kImmediate,         // "IM"  chart entry: as "CP"
  kGetChart,          // "G"   key g
  kLoadFile,          // "L"   key l
  kRecentCharts,      // "RC"  key j, menu Recent Files
  kReport,            // "RP"  key r, menu Report
  kNewChart,          // "DN"  key d
  kNewChartByPrefix,  // "MD"  key sequence m d
  kNewChartMN,        // "MN"  New Chart
  kNewChartFC,        // "FC"  New Chart
  kQuit,              // "EX"  key q
  kHousesSwitched,    // "HO"  key h
  kHouseNumbers,      // "HMN" key 3
  kRotation,          // "HMR" key 1, w / W
  kWheelStyle,        // "HMA" keys 2, backquote
  kAspectInset,       // "HMD" key 4
  kPointMarks,        // "HMP" key 5
  kPointInset,        // "HMPP" key 6
  kAspectCircle,      // "HMAP" key 7
  kTicks,             // "DG"  keys 8, 9, 0
  kTransits,          // "CIR" key T or /
  kSouthern,          // "ZS"  key z
  kHouseMenu,         // "MH"  Houses command, key sequence m h
  kHouseMenuAgain,    // "MHC" the house menu opened again over its own window
  kSavePicture,       // "PIC" menu Save Chart: the picture under its kept name
  kSavePictureAs,     // "PICA" menu Save as...: the picture under a typed name
  kPrintChart,        // "PRC" menu Print Chart
  kPrnSaveOptions,    // "PSO" menu P/S Options: PRN/SAVE OPTIONS
  kNextChart,         // "NX"  F3: the next record of the current list
  kPreviousChart,     // "PV"  F2: the previous record of the current list
  kSynastry,          // "SYN" key y, menu Synastry: a second person's chart round the natal one
  kProgressed,        // "PRG" key e, menu Progressed: the progressed chart of a date
  kSolarReturn,       // "SRT" key i, menu Solar Return: the solar return of a year
};

struct ChartModeCode {
  ChartMode mode;
  std::string_view text;  // as stored in PATH.DAT and PREF-CHT.DAT
  bool redraw;            // the same chart again, with a changed setting
};

inline constexpr ChartModeCode kChartModeCodes[] = {
    {ChartMode::kNone, "", false},
    {ChartMode::kMainMenu, "MM", false},
    {ChartMode::kEntered, "RF", false},
    {ChartMode::kCurrent, "CP", false},
    {ChartMode::kNewTime, "NT", false},
    {ChartMode::kCurrentTransit, "CT", false},
    {ChartMode::kImmediate, "IM", false},
    {ChartMode::kGetChart, "G", false},
    {ChartMode::kLoadFile, "L", false},
    {ChartMode::kRecentCharts, "RC", false},
    {ChartMode::kReport, "RP", false},
    {ChartMode::kNewChart, "DN", false},
    {ChartMode::kNewChartByPrefix, "MD", false},
    {ChartMode::kNewChartMN, "MN", false},
    {ChartMode::kNewChartFC, "FC", false},
    {ChartMode::kQuit, "EX", false},
    {ChartMode::kHousesSwitched, "HO", true},
    {ChartMode::kHouseNumbers, "HMN", true},
    {ChartMode::kRotation, "HMR", true},
    {ChartMode::kWheelStyle, "HMA", true},
    {ChartMode::kAspectInset, "HMD", true},
    {ChartMode::kPointMarks, "HMP", true},
    {ChartMode::kPointInset, "HMPP", true},
    {ChartMode::kAspectCircle, "HMAP", true},
    {ChartMode::kTicks, "DG", true},
    {ChartMode::kTransits, "CIR", true},
    {ChartMode::kSouthern, "ZS", true},
    {ChartMode::kHouseMenu, "MH", false},
    {ChartMode::kHouseMenuAgain, "MHC", false},
    {ChartMode::kSavePicture, "PIC", false},
    {ChartMode::kSavePictureAs, "PICA", false},
    {ChartMode::kPrintChart, "PRC", false},
    {ChartMode::kPrnSaveOptions, "PSO", false},
    {ChartMode::kNextChart, "NX", false},
    {ChartMode::kPreviousChart, "PV", false},
    {ChartMode::kSynastry, "SYN", false},
    {ChartMode::kProgressed, "PRG", false},
    {ChartMode::kSolarReturn, "SRT", false},
};

// The stored text of a mode.
constexpr std::string_view ModeText(ChartMode mode) noexcept {
  for (const ChartModeCode& c : kChartModeCodes)
    if (c.mode == mode) return c.text;
  return {};
}

// The mode of a stored text; a text of no mode is the main menu's, as the
// main loop treats it.
constexpr ChartMode ModeOf(std::string_view QX) noexcept {
  for (const ChartModeCode& c : kChartModeCodes)
    if (c.text == QX) return c.mode;
  return ChartMode::kMainMenu;
}

inline bool IsMode(std::string_view QX, ChartMode mode) noexcept { return QX == ModeText(mode); }
inline void SetMode(std::string& QX, ChartMode mode) { QX = std::string(ModeText(mode)); }

// True for the codes after which the same chart is computed again with a
// changed setting (the houses are not restored for them).
constexpr bool RedrawMode(std::string_view QX) noexcept {
  for (const ChartModeCode& c : kChartModeCodes)
    if (c.text == QX) return c.redraw;
  return false;
}

}  // namespace hs
