// orb_set_file: reading one orb set of PS-ORBS.DAT.
//
// Owns: the record layout of PS-ORBS.DAT (sets of 14 four-character orbs
// in 60-byte records), LoadOrbSet and ParseOrbRecord.
// Does not own: stepping through the sets and the orb panel (aspects.h),
// the set numbers the user chose (settings.h).
// Depends on: textio, tables (kAspectKinds).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tables.h"

namespace hs {

inline constexpr int kMaxOrbSet = 50;        // ORBX 1..50
inline constexpr int kOrbRecordBytes = 60;   // one set in PS-ORBS.DAT
inline constexpr int kOrbFieldBytes = 4;     // orb k at bytes 4k-3 .. 4k

// The orb-set file of the installation.
inline constexpr const char* kOrbFile = "PS-ORBS.DAT";

enum class OrbSetStatus {
  kOk,         // all 14 fields were read (bytes 57..60 may be missing)
  kShort,      // the file ends inside the 14 fields; the missing ones are 0
  kPastEnd,    // the set lies beyond the end of the file: all orbs 0
  kNoFile,     // PS-ORBS.DAT could not be opened: all orbs 0
  kBadNumber,  // set number below 1: all orbs 0
};

struct OrbSet {
  int number = 0;                            // the set read (ORB.SEL)
  std::array<int, kAspectKinds + 1> orbs{};  // orb of kind 1..14, >= 0
  OrbSetStatus status = OrbSetStatus::kNoFile;
};

// Reads set n (1-based) of the orb file at path: record n at byte offset
// (n - 1) x 60, orb k from bytes 4k-3 .. 4k as a decimal number rounded
// half to even. The record is blank-filled before the read, so a set past
// the end of the file (or the missing tail of a short record) gives orbs
// of 0. A negative orb reads as 0. Never throws.
OrbSet LoadOrbSet(const std::string& path, int n) noexcept;
// Decodes one 60-byte record (shorter text = blank-filled).
std::array<int, kAspectKinds + 1> ParseOrbRecord(std::string_view record) noexcept;

}  // namespace hs
