/*
 * Cuts fixed-width names and codes out of packed text constants by 1-based number, and moves
 * numbered tables and four miscellaneous integers between files and memory. Each loader draws on
 * one ItemReader from front to back, so the order of its calls must match the order of items in
 * the file.
 */
#include "tables.h"

#include "textio.h"

namespace hs {

// Codes are packed two characters each, so k = 3 starts at offset 4; a number out of range gives
// two blanks, keeping the width.
std::string PointCode(int k) { return (k >= 1 && k <= kPointCount) ? kPointCodes.substr(2 * k - 2, 2) : "  "; }
std::string SignCode(int s) { return (s >= 1 && s <= kSignCount) ? kSignCodes.substr(2 * s - 2, 2) : "  "; }
std::string MonthName(int m) { return (m >= 1 && m <= 12) ? kMonthNames.substr(4 * m - 4, 4) : "    "; }
// Entries are three characters apart but only two are taken: m = 2 reads offsets 3 and 4.
std::string MonthCode(int m) { return (m >= 1 && m <= 12) ? kMonthCodes.substr(3 * m - 3, 2) : "  "; }

// Fills slots 1..count and leaves slot 0 alone, so count must be below N.
template <size_t N>
static void ReadTexts(ItemReader& r, std::array<std::string, N>& a, int count) {
  for (int i = 1; i <= count; ++i) a[static_cast<size_t>(i)] = r.Text();
}

template <size_t N>
static void ReadInts(ItemReader& r, std::array<int, N>& a, int count) {
  for (int i = 1; i <= count; ++i) a[static_cast<size_t>(i)] = static_cast<int>(r.Integer());
}

void LoadAs1(const std::string& path, SharedTables& t) {
  ItemReader r = ItemReader::Open(path);
  ReadTexts(r, t.PointNames, kPointCount);
  r.Skip(1);
  ReadTexts(r, t.PointLabels, kPointCount);
  r.Skip(1);
  ReadTexts(r, t.SignNames, kSignCount);
  r.Skip(1);
  ReadInts(r, t.AspectAngles, kAspectKinds);
  r.Skip(1);
  ReadTexts(r, t.AspectMenuNames, kAspectKinds);
  r.Skip(1);
  ReadTexts(r, t.AspectNames, kAspectKinds);
  r.Skip(1);
  ReadInts(r, t.ASPCOLR, kAspectKinds);
  r.Skip(1);
}

void LoadPatternNames(const std::string& path, SharedTables& t) {
  ItemReader r = ItemReader::Open(path);
  // The reader only moves forward, so the items ahead of the names are passed over first.
  r.Skip(116);
  ReadTexts(r, t.PatternNames, kPatternCount);
}

MiscValues ReadMisc(const std::string& path) {
  ItemReader r = ItemReader::Open(path);
  MiscValues m;
  for (int i = 1; i <= 4; ++i) m.v[static_cast<size_t>(i)] = r.Integer();
  return m;
}

MiscValues ReadMiscLenient(const std::string& path) {
  MiscValues m;
  auto r = ItemReader::TryOpen(path);
  if (!r) return m;
  // Testing for the end before each read lets a short file keep the defaults in the remaining
  // slots.
  for (int i = 1; i <= 4 && !r->AtEnd(); ++i) m.v[static_cast<size_t>(i)] = r->Integer();
  return m;
}

bool WriteMisc(const std::string& path, const MiscValues& m) {
  LineWriter w;
  for (int i = 1; i <= 4; ++i) w.Integer(m.v[static_cast<size_t>(i)]);
  return w.Commit(path);
}

}  // namespace hs
