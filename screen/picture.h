// picture: picture files of the screen: the PCX pictures the chart screen
// is saved as, and PNG copies of them.
//
// Owns: the PCX format (ZSoft version 5, run-length encoded: written with
// 4 bit-planes of 1 bit; read in every common layout), the indexed
// picture that the programs pass between the screen and the files (PCX,
// PNG here; GIF in CVTGIF), and drawing a picture file onto the screen.
// Does not own: when pictures are made or shown, the picture layout of the
// chart screen (the chart program's picture commands), GIF (CVTGIF).
// Depends on: screen_layer, textio, libpng.
//
// Areas are half-open: x1 <= x < x2, y1 <= y < y2, as the picture layout
// table gives them; parts outside the screen are left out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_layer.h"
#include "textio.h"

namespace hs {

struct PictureArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int Width() const { return x2 - x1; }
  int Height() const { return y2 - y1; }
};

// A picture of palette indices. The palette holds 8-bit levels as the
// file gives them (a PCX header palette of the screen: level x 4).
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;                   // width x height, row by row
  std::vector<std::array<uint8_t, 3>> palette;   // 2, 4, 16 or 256 entries
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The area of the screen as a 16-colour picture with the screen palette
// (levels x 4, as the PCX header carries them). The area is cut to the
// screen.
IndexedPicture CaptureScreenArea(const ScreenLayer& screen, PictureArea area);

// A 16-colour picture as a PCX file: version byte 5, RLE, 1 bit a pixel in
// 4 planes, window 0..width-1 x 0..height-1, the resolution fields holding
// width and height, the first 16 palette entries in the header.
std::string EncodePcx(const IndexedPicture& picture);

// How a PCX file was read (by the picture's size first, then its planes).
enum class PcxMethod {
  k256Colours320,   // width 320, 8 bits a pixel
  k4Colours320,     // width 320, otherwise
  kMono720,         // width 720
  k640x200,
  k640x350,
  k16Colours640x480,
  kPlanes16,        // other sizes: more than one plane
  kFourColours,     // other sizes: 1 plane of 1 or 2 bits
  k256Colours,      // other sizes: 1 plane of 8 bits
};

struct PcxDecoded {
  IndexedPicture picture;
  PcxMethod method = PcxMethod::k16Colours640x480;
  int colours = 16;        // 2, 4, 16 or 256
  bool complete = true;    // false: the data ended early; the rows read are kept
};
// Decodes a PCX file; nullopt with `why` set when it is none or cannot be
// shown (no header, zero or huge size, an unknown layout). Pixels the data
// does not reach are 0.
std::optional<PcxDecoded> DecodePcx(std::string_view bytes, std::string* why = nullptr);

// Draws a PCX file with its top-left corner at the screen's top-left, cut
// at the screen's edge. A 16-colour picture brings its palette (header
// levels / 4) to the screen; other pictures are drawn in the screen colour
// nearest to each of theirs. "" when drawn, else the one-line message
// ("File not found: NAME.PCX", "Not a picture: NAME.PCX").
std::string DrawPcxFile(ScreenLayer& screen, const std::string& path, const std::string& name);
// The same for a decoded picture.
void DrawPicture(ScreenLayer& screen, const PcxDecoded& decoded);

// A picture as a PNG palette image (4 bits a pixel for up to 16 colours,
// else 8), each pixel `scale` x `scale` pixels, written for speed (no
// filter, zlib level 1 in runs). `levels64`: the palette holds 0..63
// levels x 4 (a picture of the screen), shown as the screen shows them
// (level x 255 / 63); else the palette's own 8-bit values. nullopt when the
// picture is empty or libpng fails.
std::optional<std::string> EncodePng(const IndexedPicture& picture, int scale, bool levels64);
// The same written to `path` as `durability` says (a saved picture is the
// user's; a report's picture is made again).
bool WritePicturePng(const IndexedPicture& picture, const std::string& path, int scale, bool levels64,
                     Durability durability);

}  // namespace hs
