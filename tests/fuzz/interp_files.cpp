// The interpretation's files: the work file INTERP.DAT as phase 2 reads it,
// (HS_FUZZ_READER 0), and a section text file (PLA-SIGN.TXT, 1) with the
// work file of a chart; text and HTML output by the input's length.
#include <filesystem>

#include "fuzz_support.h"
#include "interp.h"
#include "settings.h"

namespace {

// The installed section files and settings, copied once; the work file of
// the installed chart as phase 1 writes it.
struct Installed {
  hs::Settings settings;
  std::string workText;
  Installed() {
    for (const auto& e : std::filesystem::directory_iterator(HS_DATA_DIR))
      if (e.is_regular_file())
        std::filesystem::copy_file(e.path(), hs::fuzz::PathOf(e.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
    int nonPermanent = 0;
    hs::LoadSettings(settings, hs::SettingsFiles::In(hs::fuzz::Folder()), nonPermanent);
    settings.EXPL = settings.INTRP = settings.KEYW = 1;
    const hs::InterpretationJob job{hs::fuzz::Folder(), 10, true, 0.0};
    hs::SharedTables tables;
    workText = hs::InterpretationWorkText(job, settings, tables, [](int) { return hs::AspectList{}; });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  static Installed installed;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  const hs::InterpretationJob job{hs::fuzz::Folder(), 10, true, 0.0};
  hs::Settings settings = installed.settings;
  settings.HTML = static_cast<int>(size & 1);
  if (HS_FUZZ_READER == 0) {
    (void)hs::BuildInterpretationText(bytes, job, settings);
  } else {
    // Each input puts its own PLA-SIGN.TXT in place of the last one.
    hs::fuzz::Put("PLA-SIGN.TXT", bytes);
    (void)hs::SectionHasEntry(bytes, "SU AR");
    (void)hs::BuildInterpretationText(installed.workText, job, settings);
  }
  return 0;
}
