// CHARTIN: adds a chart to a chart list file or chooses one of its charts,
// then runs the chart program HSTEL in its place.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "batch.h"
#include "entry.h"
#include "run_program.h"
#include "textio.h"

namespace {

// A close from outside (SIGTERM, the terminal gone, Ctrl+C) ends the
// program at once with 0 and without handing over: the files are never
// cut in half, since their writes hold these signals back until done.
extern "C" void EndOnClose(int) { ::_exit(0); }

}  // namespace

int main(int argc, char** argv) {
  if (auto code = hs::chartin::RunBatch(".", std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *code;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) std::signal(sig, EndOnClose);
  hs::chartin::RunEntry(".", std::cin, std::cout);
  try {
    hs::RunInPlace("", "HSTEL");
  } catch (const hs::FileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
