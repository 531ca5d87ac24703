// analysis_file: the fixed-position result file XD-DATA.DAT and its layout.
//
// Owns: the byte positions and widths of every field of the analysis
// result file, writing a field (trimmed decimal text or name, left-aligned,
// cut to its width) and reading one back.
// Does not own: what the findings are (analysis.h), the labels the file
// carries as installed (data/XD-DATA.DAT, tools/analysis_data).
// Depends on: textio (hs_textio).
//
// Positions are 1-based byte positions of the file. The file is read whole
// when opened; Commit writes back in place only the bytes from the first to
// the last one changed, so the file is never truncated or replaced and the
// texts it carries as installed (the line labels of the report) are never
// at risk: an interrupted write leaves some fields of the earlier run, which
// the next run overwrites. Bytes a run does not write keep what the file
// held before; a file that has to grow is filled with blanks up to the field
// written. A missing file is created by Commit.
#pragma once

#include <string>
#include <string_view>

namespace hs {

// Layout of XD-DATA.DAT. r counts places in a ranking from 1; a ranking
// entry is the group number in 2 bytes and its count in 3 bytes at +5.
namespace xd {
inline constexpr long kStride = 20;            // distance of repeated entries
inline constexpr long kChartItems = 81;        // item f at 81 + 20(f-1), 15 bytes
inline constexpr int kChartItemWidth = 15;
inline constexpr long kListName = 401;         // 4 bytes
inline constexpr long kListRecord = 411;       // 3 bytes
inline constexpr long kPointLongitudes = 541;  // point i at 541 + 20(i-1), 15 bytes
inline constexpr int kLongitudeWidth = 15;
inline constexpr long kOrbSort = 1621;         // 3 bytes each
inline constexpr long kSelection = 1681;
inline constexpr long kOrbSet = 1741;
inline constexpr long kHouseSystem = 1821;
inline constexpr int kSettingWidth = 3;
inline constexpr long kCusps = 1901;           // cusp i at 1901 + 20(i-1), 12 bytes
inline constexpr int kCuspWidth = 12;
inline constexpr long kShapeName = 2201;       // 15 bytes, stored as listed
inline constexpr long kConcentration = 2221;   // 15 bytes
inline constexpr int kNameWidth = 15;
inline constexpr long kElements = 2301;        // 4 places
inline constexpr long kQualities = 2441;       // 3 places
inline constexpr long kQuarters = 2561;        // 4 places
inline constexpr long kSigns = 2701;           // 5 places
inline constexpr long kHemispheres = 2861;     // 2 places (dominant first)
inline constexpr long kQuadrants = 2961;       // 4 places
inline constexpr long kHouseTypes = 3101;      // 3 places
inline constexpr long kHouses = 3221;          // 5 places
inline constexpr long kElementHouses = 4681;   // 4 places
inline constexpr long kRankCountOffset = 5;
inline constexpr int kRankItemWidth = 2;
inline constexpr int kRankCountWidth = 3;
inline constexpr long kRisingPoints = 3361;    // 15 bytes blanked, point k at +3(k-1)
inline constexpr long kMcPoints = 3421;
inline constexpr int kAngularFieldWidth = 15;
inline constexpr int kAngularPointStep = 3;
inline constexpr int kAngularPointWidth = 2;
inline constexpr int kAngularPointsMax = 5;    // entries that fit the blanked field
inline constexpr long kOrientalPlanet = 3481;  // 2 bytes
inline constexpr long kCuttingPlanet = 3484;   // 2 bytes
inline constexpr long kPersonalCount = 3541;   // 2 bytes
inline constexpr long kCollectiveCount = 3544; // 2 bytes
inline constexpr long kKindCounts = 3601;      // kind k at 3601 + 20(k-1), 2 bytes
inline constexpr long kGroupTotals = 3921;     // total j at 3921 + 20(j-1), 2 bytes
inline constexpr int kCountWidth = 2;
inline constexpr long kKindFrequency = 4341;   // 14 places
inline constexpr long kSmallestMajor = 4821;   // 5 aspect entries
inline constexpr int kSmallestMajorCount = 5;
inline constexpr long kAspectCount = 6061;     // 3 bytes
inline constexpr long kAspects = 6101;         // aspect i at 6101 + 20(i-1)
inline constexpr int kAspectSlots = 50;
// An aspect entry: 14 bytes blanked, then first point, kind, second point
// and orb, 3 bytes each at +0, +3, +6, +9.
inline constexpr int kAspectEntryWidth = 14;
inline constexpr int kAspectFieldWidth = 3;
inline constexpr long kSunRulerLabel = 7201;   // 15 bytes, installed text
inline constexpr long kSunRuler = 7221;        // 15 bytes blanked, " n"
inline constexpr long kAscRulerLabel = 7261;   // 15 bytes, installed text
inline constexpr long kAscRuler = 7281;        // 15 bytes blanked, " n"
inline constexpr long kOwnSignLabel = 7321;    // 15 bytes, installed text
inline constexpr long kOwnSigns = 7341;        // entry k at 7341 + 20(k-1)
inline constexpr int kOwnSignSlots = 10;
inline constexpr long kOwnSignSignOffset = 4;  // sign number at +4
inline constexpr int kLabelWidth = 15;
// Every field lies within the first 15 bytes of a 20-byte cell; the
// installed file ends each cell with CR LF so it reads as a text file.
inline constexpr long kInstalledSize = 7600;
}  // namespace xd

class AnalysisFile {
 public:
  // Reads the file at path; a missing file starts empty (it is created by
  // Commit). One that exists but cannot be read is never written.
  static AnalysisFile Open(const std::string& path);
  // A file held in memory only (Commit writes to path).
  AnalysisFile(std::string path, std::string bytes);

  // Integer: decimal digits (a minus sign when negative), left-aligned,
  // padded with blanks, cut to width (1234 in 3 bytes keeps "123").
  void WriteInt(long pos, int width, long value);
  // Longitude or cusp: the shortest decimal text of the single-precision
  // value, at most 7 significant digits, no "0" before the point.
  void WriteReal(long pos, int width, double value);
  // Name: leading blanks removed, left-aligned, padded or cut to width.
  void WriteName(long pos, int width, std::string_view text);
  // The bytes exactly as given (names stored with their leading blank).
  void WriteRaw(long pos, std::string_view bytes);
  void Blank(long pos, int width);
  // The ruler slots: width blanks, then the number in the numeric form
  // with its leading blank (" 5", " 10").
  void WriteBlankedNumber(long pos, int width, long value);
  void WriteSignedNumber(long pos, long value);

  // width bytes from pos; bytes past the end of the file read as blanks.
  std::string ReadText(long pos, int width) const;
  // The ordinary decimal reading: "5  " is 5, an all-blank field 0.
  double ReadNumber(long pos, int width) const;
  long ReadInt(long pos, int width) const;

  // Writes the changed bytes back in place (creating a missing file). False
  // when the file could not be read when opened, or cannot be opened or
  // written. The file is made again by every analysis, so it is not flushed
  // to the disk (a batch of reports flushes its folder once at its end).
  bool Commit();

  const std::string& Bytes() const { return bytes_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string bytes_;
  size_t dirtyFrom_ = std::string::npos;  // changed bytes [dirtyFrom_, dirtyTo_)
  size_t dirtyTo_ = 0;
  bool unreadable_ = false;
};

}  // namespace hs
