// HSTEL, the chart program: a window on the display, data files in the
// current directory.
#include <iostream>

#include "screen_sdl.h"
#include "startup.h"

int main() {
  return hs::ChartProgramMain([] { return std::make_unique<hs::SdlScreen>("HORISTELL"); }, "", std::cerr);
}
