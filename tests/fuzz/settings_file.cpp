// PREF-CHT.DAT and its backups: the load with its damage test and restore,
// the safe ranges, and the save of what was loaded.
#include <filesystem>

#include "fuzz_support.h"
#include "settings.h"

namespace {

// The installed files beside the fuzzed one (the backup and the factory
// settings, the orb sets, MISC.DAT), copied once.
void Install() {
  static bool done = false;
  if (done) return;
  for (const char* name : {"PREFCHT2.DAT", "PREFCHT3.DAT", "PS-ORBS.DAT", "MISC.DAT", "CURPATH.DAT"})
    std::filesystem::copy_file(std::string(HS_DATA_DIR) + "/" + name, hs::fuzz::PathOf(name),
                               std::filesystem::copy_options::overwrite_existing);
  done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  Install();
  // An odd length damages the backup too.
  const bool backupToo = (size & 1) != 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  hs::fuzz::Put("PREF-CHT.DAT", bytes);
  if (backupToo) hs::fuzz::Put("PREFCHT2.DAT", bytes);
  const hs::SettingsFiles files = hs::SettingsFiles::In(hs::fuzz::Folder());
  hs::Settings s;
  int nonPermanent = 0;
  bool saved = false;
  try {
    const hs::SettingsLoadResult loaded = hs::LoadSettings(s, files, nonPermanent);
    if (s.W[1] < hs::kWheelSizeMin || s.W[1] > hs::kWheelSizeMax || s.ORBX < 1 || s.ORBX > hs::kOrbSetCount)
      __builtin_trap();
    if (s.CHWR[1] < 0 || s.CHWR[1] > s.SCRNX) __builtin_trap();
    // The round trip of what was loaded; settings taken from the installed
    // backup or the factory settings are the same every time, once is enough.
    static bool installedSaved = false;
    const bool fromInstalled = (loaded.restored && !backupToo) || loaded.factory;
    if (!fromInstalled || !installedSaved) {
      installedSaved = installedSaved || fromInstalled;
      s.HNM = 1 - s.HNM;  // a change of the user's: saved
      if (!hs::SaveSettings(s, files, 0)) __builtin_trap();
      hs::Settings again;
      hs::LoadSettings(again, files, nonPermanent);
      if (hs::FormatSettings(again) != hs::FormatSettings(s)) __builtin_trap();
      saved = true;
    }
  } catch (const hs::FileError&) {
  }
  // Every input starts from the installed backup (a save wrote over it).
  if (backupToo || saved)
    std::filesystem::copy_file(std::string(HS_DATA_DIR) + "/PREFCHT2.DAT", hs::fuzz::PathOf("PREFCHT2.DAT"),
                               std::filesystem::copy_options::overwrite_existing);
  return 0;
}
