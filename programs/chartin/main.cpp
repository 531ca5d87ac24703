// CHARTIN, the chart manager: with arguments a batch (import or export of
// a list, batch.h); without, its window, then HSTEL in its place.
#include <iostream>
#include <string>
#include <vector>

#include "batch.h"
#include "chartin.h"
#include "run_program.h"
#include "screen_sdl.h"

int main(int argc, char** argv) {
  if (auto code = hs::chartin::RunBatch(".", std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *code;
  return hs::chartin::ChartinMain(
      [] { return std::make_unique<hs::SdlScreen>("HORISTELL - CHARTIN", 0, hs::kWindowStateFile); }, "", std::cerr,
      [](const std::string& dir, const std::string& program) { hs::RunInPlace(dir, program); });
}
