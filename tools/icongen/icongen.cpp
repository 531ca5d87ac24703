// icongen: draws the program's icon, a chart wheel round the Sun's sign,
// as PNG files in the sizes desktops ask for and as a BMP for the window.
//
// Writes into <output folder>:
//   horistell-<n>.png   n = 16 22 24 32 48 64 128 256 (RGBA, transparent corners)
//   HSICON.BMP          the 64-pixel icon, 32-bit with alpha, for the window
//
// The picture is drawn at eight times its size and averaged down, so edges
// are smooth at every size.
//
// Usage: icongen <png folder> <bmp folder>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kNight{0.09, 0.13, 0.33, 1.0};   // the wheel's face
constexpr Rgba kGold{0.98, 0.80, 0.25, 1.0};    // rings, spokes, the Sun
constexpr Rgba kSky{0.55, 0.78, 0.95, 1.0};     // the inner ring

// The colour of the icon at a point of the unit square (0..1, y down).
Rgba Sample(double x, double y) {
  const double dx = x - 0.5, dy = y - 0.5;
  const double r = std::hypot(dx, dy);
  constexpr double kPi = 3.14159265358979323846;
  if (r > 0.48) return {};
  if (r > 0.43) return kGold;                     // outer ring
  if (r > 0.41) return kNight;
  if (r > 0.38) return kSky;                      // sign ring edge
  if (r < 0.155 && r > 0.115) return kGold;       // the Sun: a circle ...
  if (r < 0.045) return kGold;                    // ... and its centre
  if (r > 0.17 && r < 0.38) {
    // twelve house lines
    const double a = std::atan2(dy, dx);
    const double step = kPi / 6;
    const double off = std::remainder(a, step);
    if (std::fabs(off) * r < 0.012) return kGold;
  }
  return kNight;
}

std::vector<uint8_t> Draw(int n) {
  constexpr int kSub = 8;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Rgba sum;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const Rgba c = Sample((x + (sx + 0.5) / kSub) / n, (y + (sy + 0.5) / kSub) / n);
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      const double a = sum.a / (kSub * kSub);
      auto level = [&](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      p[0] = level(sum.a > 0 ? sum.r / sum.a : 0);
      p[1] = level(sum.a > 0 ? sum.g / sum.a : 0);
      p[2] = level(sum.a > 0 ? sum.b / sum.a : 0);
      p[3] = level(a);
    }
  return px;
}

bool WritePng(const std::string& path, int n, const std::vector<uint8_t>& px) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(n), static_cast<png_uint_32>(n), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < n; ++y) png_write_row(png, &px[static_cast<size_t>(y) * n * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A 32-bit BMP with a version 4 header (bit masks with alpha), bottom-up.
bool WriteBmp(const std::string& path, int n, const std::vector<uint8_t>& px) {
  const uint32_t header = 14 + 108, size = header + static_cast<uint32_t>(n * n * 4);
  std::string s = "BM";
  Put32(s, size);
  Put32(s, 0);
  Put32(s, header);
  Put32(s, 108);
  Put32(s, static_cast<uint32_t>(n));
  Put32(s, static_cast<uint32_t>(n));
  Put16(s, 1);
  Put16(s, 32);
  Put32(s, 3);  // BI_BITFIELDS
  Put32(s, static_cast<uint32_t>(n * n * 4));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, 0x00FF0000u);  // red
  Put32(s, 0x0000FF00u);  // green
  Put32(s, 0x000000FFu);  // blue
  Put32(s, 0xFF000000u);  // alpha
  Put32(s, 0x73524742u);  // "sRGB"
  s.append(48, '\0');     // end points and gamma, unused with sRGB
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      s += static_cast<char>(p[2]);
      s += static_cast<char>(p[1]);
      s += static_cast<char>(p[0]);
      s += static_cast<char>(p[3]);
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icongen <png folder> <bmp folder>\n");
    return 2;
  }
  const std::string pngDir = argv[1], bmpDir = argv[2];
  for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const auto px = Draw(n);
    const std::string path = pngDir + "/horistell-" + std::to_string(n) + ".png";
    if (!WritePng(path, n, px)) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
    if (n == 64 && !WriteBmp(bmpDir + "/HSICON.BMP", n, px)) {
      std::fprintf(stderr, "icongen: cannot write %s/HSICON.BMP\n", bmpDir.c_str());
      return 1;
    }
  }
  return 0;
}
