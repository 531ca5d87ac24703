// textures: the background pictures of the HTML report, drawn from seeded
// noise so every build gives the same files.
//
// Owns: the five textures (parchment, paper, starfield, marble, linen) as
// 8-bit indexed pictures with their palettes, and writing a picture as a
// GIF file with giflib.
// Does not own: where the files are listed or used (the texture picker,
// the HTML report).
// Depends on: giflib.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hs::tex {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// A square indexed picture that tiles: its right edge meets its left and
// its bottom its top without a seam.
struct Texture {
  std::string fileName;  // "!parchmt.gif": the "!" marks a background
  int size = 0;
  std::vector<uint8_t> pixels;  // size x size palette indices, row by row
  std::array<Rgb, 256> palette{};
};

inline constexpr int kTextureSize = 128;

// The five textures, in a fixed order.
std::vector<Texture> AllTextures();

// Writes the picture as a GIF (87a-compatible, one image, 256 colours)
// through a temporary file and a rename. False on failure.
bool WriteGif(const Texture& t, const std::string& path);

}  // namespace hs::tex
