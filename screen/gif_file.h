// gif_file: GIF pictures (giflib) for the programs of the suite: the
// converter CVTGIF, the viewer WINGIF and the pictures drawn at build time.
//
// Owns: writing an indexed picture as a GIF file and reading one back.
// Does not own: the indexed picture (picture.h), PCX.
// Depends on: picture, textio, giflib.
#pragma once

#include <optional>
#include <string>

#include "picture.h"

namespace hs {

// Writes the picture as a GIF 89a file with its palette as the colour
// table (padded to a power of two), as `durability` says (WriteFileAs).
// `transparent` >= 0 marks that palette index as transparent. False with
// `why` set on failure.
bool WriteGif(const IndexedPicture& picture, const std::string& path, Durability durability,
              std::string* why = nullptr, int transparent = -1);

// Reads the first image of a GIF file onto its logical screen (the
// background index where the image does not cover it); nullopt with `why`
// set when the file is missing or no GIF.
std::optional<IndexedPicture> ReadGif(const std::string& path, std::string* why = nullptr);

}  // namespace hs
