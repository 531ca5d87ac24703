// RH-COL.DAT: the scheme number in the first three characters of record
// 1, and the six palette numbers of the scheme's record.
#include <cctype>

#include "help.h"
#include "textio.h"

namespace hs {

namespace {

// A three-character number field: its digits after leading blanks, -1
// when it holds anything else or is cut short.
int Field(const std::string& bytes, size_t at) {
  if (at + 3 > bytes.size()) return -1;
  const std::string text = Trim(bytes.substr(at, 3));
  if (text.empty()) return -1;
  int v = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
    v = v * 10 + (ch - '0');
  }
  return v;
}

}  // namespace

ViewerColours ReadViewerColours(const std::string& path) {
  ViewerColours colours;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return colours;
  const int scheme = Field(*bytes, 0);
  if (scheme < 1 || scheme > kViewerSchemes) return colours;
  const size_t record = static_cast<size_t>(scheme - 1) * kViewerRecordBytes;
  for (size_t k = 1; k <= 6; ++k) {
    const int v = Field(*bytes, record + 3 * (k - 1));
    if (v >= 0 && v <= 9) colours.c[k] = v;
  }
  return colours;
}

}  // namespace hs
