// Pictures from elsewhere: a PCX file (READER 0) or a GIF file (READER 1)
// read and drawn onto the screen as the chart program and WINGIF do.
#include "fuzz_support.h"
#include "gif_file.h"
#include "picture.h"
#include "screen_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  static hs::MemoryScreen screen;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
#if HS_FUZZ_READER == 0
  // Each input is decoded and drawn once: the file path of the chart
  // program (DrawPcxFile) is the same decoder and drawing, so it runs for
  // the inputs that are refused, to give its message.
  std::string why;
  if (const auto d = hs::DecodePcx(bytes, &why)) {
    const auto& p = d->picture;
    if (p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) __builtin_trap();
    if (p.palette.size() < static_cast<size_t>(std::min(d->colours, 256))) __builtin_trap();
    hs::DrawPicture(screen, *d);
    // What the chart program writes (16 colours) reads back as it was.
    if (d->colours == 16) {
      const auto again = hs::DecodePcx(hs::EncodePcx(p));
      if (!again || again->picture.pixels != p.pixels) __builtin_trap();
    }
  } else {
    if (why.empty()) __builtin_trap();
    if (hs::DrawPcxFile(screen, hs::fuzz::Put("IN.PCX", bytes), "IN.PCX") != "Not a picture: IN.PCX") __builtin_trap();
  }
#else
  std::string why;
  if (auto gif = hs::ReadGif(hs::fuzz::Put("IN.GIF", bytes), &why)) {
    if (gif->pixels.size() != static_cast<size_t>(gif->width) * static_cast<size_t>(gif->height)) __builtin_trap();
    for (uint8_t v : gif->pixels)
      if (v >= gif->palette.size()) __builtin_trap();
    hs::PcxDecoded d;
    d.colours = 256;
    gif->palette.resize(256, {0, 0, 0});
    d.picture = std::move(*gif);
    hs::DrawPicture(screen, d);
  }
#endif
  return 0;
}
