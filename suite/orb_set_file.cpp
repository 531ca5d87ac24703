// PS-ORBS.DAT: fixed 60-byte records of 14 four-character orbs, read only.
#include "orb_set_file.h"

#include <fstream>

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

}  // namespace hs
