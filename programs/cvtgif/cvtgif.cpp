// CVTGIF, the suite's picture converter: CVTGIF NAME.PCX writes NAME.GIF
// beside it, with the same pixels and the same palette. Exit code 0 when
// the GIF was written, 1 with one line on standard error otherwise.
#include <cctype>
#include <cstdio>
#include <string>

#include "gif_file.h"
#include "picture.h"
#include "textio.h"

namespace {

// NAME.PCX -> NAME.GIF, name.pcx -> name.gif, NAME -> NAME.GIF.
std::string GifName(const std::string& pcx) {
  const size_t dot = pcx.rfind('.');
  const size_t slash = pcx.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string base = hasExtension ? pcx.substr(0, dot) : pcx;
  const bool lower = hasExtension && pcx.size() > dot + 1 && std::islower(static_cast<unsigned char>(pcx[dot + 1]));
  return base + (lower ? ".gif" : ".GIF");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: CVTGIF NAME.PCX\n");
    return 2;
  }
  const std::string pcx = argv[1];
  const auto bytes = hs::ReadWholeFile(pcx);
  if (!bytes) {
    std::fprintf(stderr, "File not found: %s\n", pcx.c_str());
    return 1;
  }
  std::string why;
  const auto decoded = hs::DecodePcx(*bytes, &why);
  if (!decoded) {
    std::fprintf(stderr, "Not a picture: %s (%s)\n", pcx.c_str(), why.c_str());
    return 1;
  }
  const std::string gif = GifName(pcx);
  if (!hs::WriteGif(decoded->picture, gif, hs::Durability::kDurable, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  return 0;
}
