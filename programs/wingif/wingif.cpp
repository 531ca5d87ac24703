// WINGIF, the suite's picture viewer: WINGIF FILE shows a GIF or PCX
// picture in a window of its own (the top-left 640 x 480 of a larger one),
// until a key or a click; WINGIF --desktop FILE hands the file to the
// desktop's own image viewer (xdg-open) instead. The chart program starts it
// as "WINGIF NAME.PCX" (also where it asked for the viewer through the
// desktop, "WIN WINGIF ...": the same program on this system).
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "gif_file.h"
#include "menus.h"
#include "picture.h"
#include "run_program.h"
#include "screen_sdl.h"
#include "textio.h"

namespace {

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && hs::ToUpper(s.substr(s.size() - tail.size())) == hs::ToUpper(tail);
}

// The picture as the screen draws it: 16-colour pictures bring their
// palette, the others are shown in the nearest of the 16 colours.
std::optional<hs::PcxDecoded> Load(const std::string& file, std::string& why) {
  if (EndsWithNoCase(file, ".gif")) {
    auto gif = hs::ReadGif(file, &why);
    if (!gif) return std::nullopt;
    hs::PcxDecoded d;
    d.colours = gif->palette.size() <= 16 ? 16 : 256;
    gif->palette.resize(d.colours == 16 ? 16 : gif->palette.size(), {0, 0, 0});
    d.picture = std::move(*gif);
    return d;
  }
  const auto bytes = hs::ReadWholeFile(file);
  if (!bytes) {
    why = "File not found: " + file;
    return std::nullopt;
  }
  auto d = hs::DecodePcx(*bytes, &why);
  if (!d) why = "Not a picture: " + file + " (" + why + ")";
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const bool desktop = argc == 3 && std::string(argv[1]) == "--desktop";
  if (argc != 2 && !desktop) {
    std::fprintf(stderr, "usage: WINGIF [--desktop] FILE\n");
    return 2;
  }
  const std::string file = argv[argc - 1];
  if (desktop) {
    const hs::RunOutcome r = hs::RunAndWait("xdg-open", {file});
    if (!r.started) {
      std::fprintf(stderr, "WINGIF: no desktop image viewer (xdg-open) found\n");
      return 1;
    }
    return r.exitCode;
  }
  std::string why;
  const auto picture = Load(file, why);
  if (!picture) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  auto screen = hs::OpenScreen([&] { return std::make_unique<hs::SdlScreen>("WINGIF - " + file, 0); }, std::cerr);
  if (!screen) return 1;
  try {
    hs::MenuState state;
    screen->MouseReset();
    hs::DrawPicture(*screen, *picture);
    screen->MouseShow();
    hs::WaitKeyOrClick(*screen, state);
  } catch (const hs::InputEnded&) {
    // the window was closed: that ends the viewer as a key does
  }
  return 0;
}
