// PNG export of the frame through the palette (screenshots, test pictures).
#include <png.h>

#include <string>
#include <vector>

#include "screen_layer.h"
#include "textio.h"

namespace hs {

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

}  // namespace

bool WritePng(const ScreenLayer& screen, const std::string& path) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(kScreenWidth) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::array<std::array<uint8_t, 3>, 16> rgb{};
  for (int a = 0; a < 16; ++a) {
    const auto e = screen.PaletteEntry(a);
    for (int k = 0; k < 3; ++k) rgb[static_cast<size_t>(a)][static_cast<size_t>(k)] = LevelTo8Bit(e[static_cast<size_t>(k)]);
  }
  const auto& frame = screen.Frame();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto& c = rgb[frame[static_cast<size_t>(y * kScreenWidth + x)] & 15];
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x * 3 + k)] = c[static_cast<size_t>(k)];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return WriteFileAtomic(path, out);
}

}  // namespace hs
