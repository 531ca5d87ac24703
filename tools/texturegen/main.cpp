// texturegen FOLDER: writes the background textures into FOLDER.
#include <cstdio>
#include <string>

#include "textures.h"

// Draws all the textures in memory first, then writes them in order; exits with 2 on a wrong
// argument count, 1 at the first failed write.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texturegen FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The loop keeps the returned vector alive until it ends, so the reference t stays valid.
  for (const hs::tex::Texture& t : hs::tex::AllTextures()) {
    if (!hs::tex::WriteGif(t, folder + "/" + t.fileName)) {
      std::fprintf(stderr, "texturegen: cannot write %s/%s\n", folder.c_str(), t.fileName.c_str());
      // Textures written before the failure stay in the folder.
      return 1;
    }
  }
  return 0;
}
