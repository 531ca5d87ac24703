#include "tables.h"

#include "textio.h"

namespace hs {

std::string PointCode(int k) { return (k >= 1 && k <= kPointCount) ? kPointCodes.substr(2 * k - 2, 2) : "  "; }
std::string SignCode(int s) { return (s >= 1 && s <= kSignCount) ? kSignCodes.substr(2 * s - 2, 2) : "  "; }
std::string MonthName(int m) { return (m >= 1 && m <= 12) ? kMonthNames.substr(4 * m - 4, 4) : "    "; }
std::string MonthCode(int m) { return (m >= 1 && m <= 12) ? kMonthCodes.substr(3 * m - 3, 2) : "  "; }

template <size_t N>
static void ReadTexts(ItemReader& r, std::array<std::string, N>& a, int count) {
  for (int i = 1; i <= count; ++i) a[static_cast<size_t>(i)] = r.Text();
}

// Integers read into a table whose users rely on a range (the aspect
// finder adds orbs to the angles; colours index the palette): a value
// outside it, or an item that holds no number at all (which would read as
// 0), ends the start-up with a message naming the file and the item.
// firstItem is the item number of entry 1 in the file.
struct IntRange {
  const char* table;
  int firstItem;
  long lo, hi;
};

template <size_t N>
static void ReadInts(ItemReader& r, std::array<int, N>& a, int count, const IntRange& range) {
  for (int i = 1; i <= count; ++i) {
    const std::string where = r.Name() + ": item " + std::to_string(range.firstItem + i - 1) + " (" +
                              range.table + " " + std::to_string(i) + ") is ";
    const std::string item = r.Text();
    if (!HoldsNumber(item)) throw FileError(where + "\"" + item + "\", not a number");
    const long v = RoundHalfEven(ParseLeadingNumber(item));
    if (v < range.lo || v > range.hi)
      throw FileError(where + std::to_string(v) + ", outside " + std::to_string(range.lo) + ".." +
                      std::to_string(range.hi));
    a[static_cast<size_t>(i)] = static_cast<int>(v);
  }
}

void LoadAs1(const std::string& path, SharedTables& t) {
  ItemReader r = ItemReader::Open(path);
  ReadTexts(r, t.PointNames, kPointCount);  // items 1..14
  r.Skip(1);
  ReadTexts(r, t.PointLabels, kPointCount);  // 16..29
  r.Skip(1);
  ReadTexts(r, t.SignNames, kSignCount);  // 31..42
  r.Skip(1);
  ReadInts(r, t.AspectAngles, kAspectKinds, {"AspectAngles", 44, 0, kAspectAngleMax});
  r.Skip(1);
  ReadTexts(r, t.AspectMenuNames, kAspectKinds);  // 59..72
  r.Skip(1);
  ReadTexts(r, t.AspectNames, kAspectKinds);  // 74..87
  r.Skip(1);
  ReadInts(r, t.ASPCOLR, kAspectKinds, {"ASPCOLR", 89, 0, kPaletteMax});
  r.Skip(1);
}

void LoadPatternNames(const std::string& path, SharedTables& t) {
  ItemReader r = ItemReader::Open(path);
  r.Skip(116);
  ReadTexts(r, t.PatternNames, kPatternCount);
}

// Reads the values there are (all four unless lenient). A first-run flag
// that cannot be read, for a damaged or missing file, reads as 1: such a
// start is not a first run, whose import would replace the user's paths.
static MiscValues ReadMiscItems(std::optional<ItemReader> r, bool lenient) {
  MiscValues m;
  m.firstRun() = 1;
  if (!r) return m;
  for (int i = 1; i <= 4; ++i) {
    if (lenient && r->AtEnd()) break;
    const std::string item = r->Text();
    const double number = ParseLeadingNumber(item);
    const long v = RoundHalfEven(number);
    // Only a whole number not below 0 is a first-run flag: 0 as installed,
    // 1 once the first run is done. Anything else is damage and no first
    // run, whose import would replace the user's report and browser paths.
    const bool flag = HoldsNumber(item) && number >= 0 && number == static_cast<double>(v);
    m.v[static_cast<size_t>(i)] = (i == 1 && !flag) ? 1 : v;
  }
  return m;
}

MiscValues ReadMisc(const std::string& path) { return ReadMiscItems(ItemReader::Open(path), false); }

MiscValues ReadMiscLenient(const std::string& path) {
  return ReadMiscItems(ItemReader::TryOpen(path), true);
}

std::string MiscFileText(const MiscValues& m) {
  LineWriter w;
  for (int i = 1; i <= 4; ++i) w.Integer(m.v[static_cast<size_t>(i)]);
  return w.Content();
}

bool WriteMisc(const std::string& path, const MiscValues& m) {
  return static_cast<bool>(WriteDurableFile(path, MiscFileText(m)));
}

}  // namespace hs
