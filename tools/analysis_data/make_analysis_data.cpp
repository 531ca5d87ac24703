// make_analysis_data FOLDER: writes XD-DATA.DAT, XD-LIST.DAT and
// PATTERN.DAT as installed into FOLDER (data/ of the source tree).
#include <cstdio>
#include <string>

#include "installed_files.h"
#include "textio.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_analysis_data FOLDER\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const bool ok = hs::WriteRemadeFile(dir + "XD-DATA.DAT", hs::InstalledAnalysisFile()) &&
                  hs::WriteRemadeFile(dir + "XD-LIST.DAT", hs::InstalledLabelFile()) &&
                  hs::WriteRemadeFile(dir + "PATTERN.DAT", hs::InstalledPatternFile());
  if (!ok) std::fprintf(stderr, "make_analysis_data: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
