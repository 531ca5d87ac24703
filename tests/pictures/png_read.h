// Reading a PNG back for the picture tests, through libpng's own reader
// (independent of the program's writer).
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hs {

// A PNG file's pixels as RGB, row by row; empty when it cannot be read.
inline std::vector<uint8_t> ReadPngRgb(const std::string& path, int& w, int& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return rgb;
}

}  // namespace hs
