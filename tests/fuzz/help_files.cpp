// The help viewer's files: RH-COL.DAT (READER 0) and a help text shown in
// the viewer, markup and glyph references included (READER 1).
#include "fuzz_support.h"
#include "help.h"
#include "screen_memory.h"
#include "tables.h"
#include "wheel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
#if HS_FUZZ_READER == 0
  const hs::ViewerColours c = hs::ReadViewerColours(hs::fuzz::Put("RH-COL.DAT", bytes));
  for (int k = 1; k <= 6; ++k)
    if (c.c[static_cast<size_t>(k)] < 0 || c.c[static_cast<size_t>(k)] > 15) __builtin_trap();
#else
  hs::fuzz::Put("HSTEL.TXT", bytes);
  static hs::SharedTables tables;
  static hs::GlyphLibrary glyphs(HS_GLYPH_DIR);
  hs::MemoryScreen screen;
  screen.SetIdleLimit(0.5);
  hs::MenuState menus;
  hs::HelpPlace place{screen, menus, hs::fuzz::Folder(), tables, glyphs, {}};
  // Through the pages and back, in glyph mode, then leave.
  for (const int scan : {80, 80, 79, 71, 61, 81, 73}) screen.QueueExtendedKey(scan);
  screen.QueueKey("\x1b");
  try {
    hs::ShowPassage(place, {"HSTEL.TXT", 1, 81, true});
  } catch (const hs::InputEnded&) {
    // the viewer waited after the keys ran out: bounded, not a finding
  }
#endif
  return 0;
}
