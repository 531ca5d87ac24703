// HSLOGO, the logo program: a window on the display, then HSTEL in its
// place, in the current directory.
#include <iostream>

#include "logo.h"
#include "screen_sdl.h"

int main() {
  return hs::LogoMain([] { return std::make_unique<hs::SdlScreen>("HORISTELL", 0, hs::kWindowStateFile); }, hs::SystemLogoContext(),
                      std::cerr);
}
