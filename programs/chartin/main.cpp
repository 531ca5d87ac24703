// CHARTIN, the chart manager: with arguments a batch (import or export of
// a list, batch.h); without, its window (chartin-window, the program
// beside this one), then HSTEL in its place. A batch never loads the
// window's libraries: this program does not link them.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "batch.h"
#include "run_program.h"
#include "textio.h"

namespace {

// The folder of this program's own file (symbolic links followed).
std::string ProgramFolder() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return ".";
  const std::string path(exe, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = hs::chartin::RunBatch(".", std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *code;
  try {
    hs::RunInPlace(ProgramFolder(), "chartin-window");
  } catch (const hs::FileError& e) {
    std::cerr << "CHARTIN: " << e.what() << "\n";
  }
  return 1;
}
