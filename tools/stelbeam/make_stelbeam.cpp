// Writes the logo's beam picture STELBEAM.DAT into the given folder.
#include <iostream>

#include "logo.h"
#include "textio.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_stelbeam FOLDER\n";
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/STELBEAM.DAT";
  if (!hs::WriteRemadeFile(path, hs::BeamFileContent(hs::MakeBeamPicture()))) {
    std::cerr << "Cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
