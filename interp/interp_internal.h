// Internals of the interpretation shared by its two phases and its tests.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings.h"

namespace hs::interp {

inline constexpr int kSlots = 28;  // INTP$ characters 2..29

// What a section's findings lines are made of (phase 1).
enum class Findings {
  kNone, kShape, kElements, kQualities, kQuarters, kSigns, kHemisphere,
  kQuadrants, kHouseTypes, kElementHouses, kHouses, kMajorHardSoft,
  kRising, kMcPoints, kOriental, kCutting, kAscendant, kPointSigns,
  kPointHouses, kAspectsByPlanet, kAspectsByOrb, kPatterns,
};

// How phase 2 turns a section's findings into entry codes.
enum class Entries {
  kNoText,      // the section produces no text
  kNone,        // only the general explanation (the introduction)
  kShape,       // the first findings line, trimmed
  kElements,    // the element balance rule
  kQualities,   // the quality balance rule
  kEachLine,    // every findings line is an entry code
  kPatterns,    // every line; printed only when a pattern was found
};

struct Section {
  int code = 0;
  std::string_view key;      // the section file is key + ".TXT"
  std::string_view heading;  // written to INTERP.DAT
  Findings findings = Findings::kNone;
  bool housesOnly = false;   // written only with a house system (HM > 0)
  Entries entries = Entries::kNoText;
  // Pictures: the section's own (up to two) ...
  std::array<std::string_view, 2> pictures{};
  bool longSection = false;  // a design step every few entries
};

// The section of code 1..28; nullptr for the codes that have none (12, 14
// .. 17, 24) and outside 1..28.
const Section* SectionOf(int code) noexcept;
// Every section, in code order.
const std::vector<Section>& AllSections();
// Section code of INTP$ slot t (1..28): character t+1 as code 64 + code;
// 0 for a character outside 65..92 or beyond the text.
int SlotCode(std::string_view INTP, int t) noexcept;

// The element rule over the counts of the four element lines in order:
// the entry codes ("BA" with code + "-NO" for an element that holds no
// planet, or up to two code + "-EM").
std::vector<std::string> ElementEntries(const std::vector<std::string>& lines, int ASMC);
// The quality rule over the three quality lines.
std::vector<std::string> QualityEntries(const std::vector<std::string>& lines, int ASMC);
// The count of a findings line: the number in its last two characters.
int LineCount(std::string_view line);

// Picture names (lower case) of one entry of a section.
std::vector<std::string> EntryPictures(int sectionCode, std::string_view code);

// A text file split into lines at CR LF, LF or a lone CR; the text from a
// DOS end-of-file mark on is dropped.
std::vector<std::string> FileLines(std::string content);

// The parts of one entry of a section file.
struct EntryParts {
  bool found = false;
  std::vector<std::string> title;
  bool hasText = false;
  std::vector<std::string> text;      // the "*I" part
  bool hasKeywords = false;
  std::vector<std::string> keywords;  // the "*K" part
};
// A section file read into lines, with the entry look-up.
class SectionFile {
 public:
  explicit SectionFile(std::vector<std::string> lines);
  // The first three lines (text output's heading block), stopping at an
  // end mark.
  std::vector<std::string> HeadLines(size_t n) const;
  // The general explanation: the lines before the first end mark (or
  // before the first entry, in a file that lacks the mark).
  std::vector<std::string> Explanation() const;
  EntryParts Find(std::string_view code) const;
  bool Empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
  std::unordered_map<std::string, size_t> entries_;  // code -> its "*" line (the first one)
};

// The section file at path, parsed, as the run keeps it: read again only
// when the file changed since (size, times, inode); a missing file is
// empty (and not kept).
std::shared_ptr<const SectionFile> LoadSectionFile(const std::string& path);
// How many times a section file was read and split in this run.
long SectionFileLoads();

}  // namespace hs::interp
