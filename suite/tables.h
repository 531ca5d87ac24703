// tables: the shared code strings and the symbol tables of AS1.DAT, and the
// four values of MISC.DAT.
//
// Owns: PointCodes, SignCodes, MonthNames, MonthCodes; PointNames,
// PointLabels, SignNames, AspectAngles, AspectMenuNames, AspectNames, ASPCOLR
// and PatternNames from AS1.DAT; reading and writing MISC.DAT.
// Does not own: the settings that replace ASPCOLR (prefs), the screen.
// Depends on: textio.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hs {

inline constexpr int kPointCount = 14;   // chart points 1..14
inline constexpr int kSignCount = 12;
inline constexpr int kAspectKinds = 14;  // aspect kinds 1..14
inline constexpr int kPatternCount = 11;

inline const std::string kPointCodes = "SUMOMEVEMAJUSAURNEPLNOASMCVX";
inline const std::string kSignCodes = "ARTAGECALEVILISCSACPAQPI";
inline const std::string kMonthNames = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ";
inline const std::string kMonthCodes = "JA FE MR AP MY JN JL AU SE OC NO DE ";

// Two-letter code of chart point k (1..14), sign s (1..12).
std::string PointCode(int k);
std::string SignCode(int s);
// "Jan " .. "Dec " (4 characters) and "JA" .. "DE" (2 characters).
std::string MonthName(int m);
std::string MonthCode(int m);

// The tables of AS1.DAT, all indexed from 1 (entry 0 unused).
struct SharedTables {
  std::array<std::string, kPointCount + 1> PointNames{};
  std::array<std::string, kPointCount + 1> PointLabels{};
  std::array<std::string, kSignCount + 1> SignNames{};
  std::array<int, kAspectKinds + 1> AspectAngles{};  // hundredths of a degree
  std::array<std::string, kAspectKinds + 1> AspectMenuNames{};
  std::array<std::string, kAspectKinds + 1> AspectNames{};
  std::array<int, kAspectKinds + 1> ASPCOLR{};        // palette numbers
  std::array<std::string, kPatternCount + 1> PatternNames{};
};

inline constexpr long kAspectAngleMax = 18000;  // AspectAngles 0..18000 hundredths
inline constexpr long kPaletteMax = 15;         // ASPCOLR 0..15

// Reads items 1..103 of AS1.DAT (the start-up tables). Throws FileError
// ("File not found: AS1.DAT", "Input past end of file: AS1.DAT"), and
// FileError("AS1.DAT: item 46 (AspectAngles 3) is 2147483647, outside
// 0..18000") for an angle outside 0..18000 or a colour outside 0..15.
void LoadAs1(const std::string& path, SharedTables& t);
// Reads the eleven PatternNames (items 117..127) by skipping 116 items.
void LoadPatternNames(const std::string& path, SharedTables& t);

// MISC.DAT: line 1 first-run flag, lines 2 and 3 carried, line 4 the suite
// token.
struct MiscValues {
  std::array<long, 5> v{};  // 1..4
  long& firstRun() { return v[1]; }
  long& suiteToken() { return v[4]; }
};
// Throws FileError when missing or short. A first-run flag that is not a
// whole number from 0 up (junk, "-5", "0.4") reads as 1, so a damaged file
// never makes a start a first run.
MiscValues ReadMisc(const std::string& path);
// Missing or short values read as 0, a missing or unreadable first-run
// flag as 1 (the logo program's reading).
MiscValues ReadMiscLenient(const std::string& path);
bool WriteMisc(const std::string& path, const MiscValues& m);
// The four lines WriteMisc writes.
std::string MiscFileText(const MiscValues& m);

}  // namespace hs
