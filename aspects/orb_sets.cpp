// PS-ORBS.DAT: fixed 60-byte records of 14 four-character orbs, read only.
#include <fstream>

#include "aspects.h"
#include "textio.h"

namespace hs {

std::array<int, kAspectKinds + 1> ParseOrbRecord(std::string_view record) noexcept {
  std::array<int, kAspectKinds + 1> orbs{};
  for (int k = 1; k <= kAspectKinds; ++k) {
    const size_t at = static_cast<size_t>(kOrbFieldBytes * (k - 1));
    if (at >= record.size()) break;  // blank-filled: 0
    double orb = ParseLeadingNumber(record.substr(at, kOrbFieldBytes));
    // A negative orb would make an empty window; an exponent ("9e99") could
    // overflow. Half the circle already admits every separation.
    if (!(orb > 0)) orb = 0;
    if (orb > 18000) orb = 18000;
    orbs[k] = static_cast<int>(RoundHalfEven(orb));
  }
  return orbs;
}

OrbSet LoadOrbSet(const std::string& path, int n) noexcept {
  OrbSet set;
  set.number = n;
  if (n < 1) {
    set.status = OrbSetStatus::kBadNumber;
    return set;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    set.status = OrbSetStatus::kNoFile;
    return set;
  }
  char buffer[kOrbRecordBytes];
  std::streamsize got = 0;
  in.seekg(static_cast<std::streamoff>(n - 1) * kOrbRecordBytes);
  if (in) {
    in.read(buffer, kOrbRecordBytes);
    got = in.gcount();
  }
  set.orbs = ParseOrbRecord(std::string_view(buffer, static_cast<size_t>(got)));
  // Bytes 57..60 are never read, so a last record cut there is still whole.
  set.status = got >= kOrbFieldBytes * kAspectKinds ? OrbSetStatus::kOk
               : got == 0                           ? OrbSetStatus::kPastEnd
                                                    : OrbSetStatus::kShort;
  return set;
}

int StepOrbSetNumber(int ORBX, int direction) noexcept {
  if (direction > 0) return (ORBX >= kMaxOrbSet || ORBX < 1) ? 1 : ORBX + 1;
  if (direction < 0) return (ORBX <= 1 || ORBX > kMaxOrbSet) ? kMaxOrbSet : ORBX - 1;
  return ORBX;
}

OrbSet StepOrbSet(const std::string& path, int direction, int& ORBX,
                  int& chartKindSet) noexcept {
  ORBX = StepOrbSetNumber(ORBX, direction);
  chartKindSet = ORBX;
  return LoadOrbSet(path, ORBX);
}

std::string OrbDegreesText(int orb) {
  if (orb < 0) orb = 0;
  return std::to_string(orb / 100) + "." + std::to_string(orb / 10 % 10);
}

OrbPanel BuildOrbPanel(int setNumber, const std::array<int, kAspectKinds + 1>& orbs,
                       const SharedTables& tables,
                       const std::array<int, kAspectKinds + 1>& ASPCOLR) {
  // Column by column, top to bottom.
  static constexpr std::array<int, kAspectKinds> kPanelKinds{1, 14, 8, 10, 6, 2, 13,
                                                             11, 4, 7, 5, 3, 9, 12};
  OrbPanel panel;
  panel.setText = "#" + std::to_string(setNumber);
  for (int slot = 0; slot < kAspectKinds; ++slot) {
    const int k = kPanelKinds[slot];
    OrbPanelEntry& e = panel.entries[slot];
    e.kind = k;
    e.column = slot / 7 + 1;
    e.row = slot % 7 + 1;
    e.text = tables.AspectMenuNames[k] + " " + OrbDegreesText(orbs[k]);
    e.colour = ASPCOLR[k];
  }
  return panel;
}

}  // namespace hs
