// chartin-window: CHARTIN's window, run by CHARTIN when it is started
// without a batch: the chart manager's screens, then HSTEL in its place.
#include <iostream>
#include <string>

#include "chartin.h"
#include "run_program.h"
#include "screen_sdl.h"

int main() {
  return hs::chartin::ChartinMain(
      [] { return std::make_unique<hs::SdlScreen>("HORISTELL - CHARTIN", 0, hs::kWindowStateFile); }, "", std::cerr,
      [](const std::string& dir, const std::string& program) { hs::RunInPlace(dir, program); });
}
