// The glyph files of the wheel: a damaged glyph (HS_FUZZ_READER 0) or size
// file (1) of a set, the set loaded and drawn.
#include <filesystem>

#include "fuzz_support.h"
#include "screen_memory.h"
#include "wheel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  const std::string name = HS_FUZZ_READER == 0 ? "ZGL20-1.DAT" : "ZGL20-SZ.DAT";
  hs::fuzz::Put(name, bytes);
  hs::GlyphLibrary glyphs(hs::fuzz::Folder());
  const hs::GlyphSet& set = glyphs.Set(20);
  hs::MemoryScreen screen;
  for (const auto& g : set.signs) hs::DrawGlyphCentred(screen, g, 320, 240, 15);
  for (const auto& g : set.points) hs::DrawGlyphCentred(screen, g, 320, 240, 15);
  for (const auto& g : set.aspects) hs::DrawGlyphCentred(screen, g, 320, 240, 15);
  hs::fuzz::Remove(name);
  return 0;
}
