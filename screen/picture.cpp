#include "picture.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "textio.h"

namespace hs {

namespace {

constexpr size_t kPcxHeaderBytes = 128;
constexpr int kPcxMaxSide = 8192;            // larger sides are taken as a damaged header
constexpr size_t kPcxMaxData = 64u << 20;    // bytes of decoded lines at the most

void Put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

int Get16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

// One plane line, run-length encoded: runs of up to 63 equal bytes; a
// single byte of 0xC0 or more is written as a run of one.
void EncodeLine(std::string& out, const uint8_t* line, size_t n) {
  // At most two bytes a byte of the line.
  const size_t start = out.size();
  out.resize(start + 2 * n);
  char* o = out.data() + start;
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) *o++ = static_cast<char>(0xC0 | run);
    *o++ = static_cast<char>(line[i]);
    i += run;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

// A colour's bits 0..3 in the low bit of bytes 0..3 of a word.
constexpr std::array<uint32_t, 16> kPlaneBits = [] {
  std::array<uint32_t, 16> t{};
  for (uint32_t v = 0; v < 16; ++v) t[v] = (v & 1) | (v >> 1 & 1) << 8 | (v >> 2 & 1) << 16 | (v >> 3 & 1) << 24;
  return t;
}();
// The eight bits of a plane byte, leftmost first, as the low bit of bytes
// 0..7 of a word.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
  std::array<uint64_t, 256> t{};
  for (uint64_t b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) t[b] |= (b >> (7 - i) & 1) << (8 * i);
  return t;
}();

int Distance(const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b) {
  int d = 0;
  for (size_t k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

}  // namespace

IndexedPicture CaptureScreenArea(const ScreenLayer& screen, PictureArea area) {
  area.x1 = std::clamp(area.x1, 0, kScreenWidth);
  area.x2 = std::clamp(area.x2, area.x1, kScreenWidth);
  area.y1 = std::clamp(area.y1, 0, kScreenHeight);
  area.y2 = std::clamp(area.y2, area.y1, kScreenHeight);
  IndexedPicture p;
  p.width = area.Width();
  p.height = area.Height();
  p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  const auto& frame = screen.Frame();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.pixels[static_cast<size_t>(y * p.width + x)] =
          frame[static_cast<size_t>((area.y1 + y) * kScreenWidth + area.x1 + x)] & 15;
  p.palette.resize(16);
  for (int a = 0; a < 16; ++a) {
    const auto e = screen.PaletteEntry(a);
    for (size_t k = 0; k < 3; ++k) p.palette[static_cast<size_t>(a)][k] = static_cast<uint8_t>(e[k] * 4);
  }
  return p;
}

std::string EncodePcx(const IndexedPicture& p) {
  const int bytesPerLine = ((p.width + 15) / 16) * 2;  // whole 16-bit words
  std::string out;
  out += static_cast<char>(10);  // ZSoft
  out += static_cast<char>(5);   // version 5
  out += static_cast<char>(1);   // run-length encoded
  out += static_cast<char>(1);   // 1 bit a pixel in each plane
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, std::max(0, p.width - 1));
  Put16(out, std::max(0, p.height - 1));
  Put16(out, p.width);   // the resolution fields hold the picture's size
  Put16(out, p.height);
  for (int a = 0; a < 16; ++a)
    for (size_t k = 0; k < 3; ++k)
      out += static_cast<char>(static_cast<size_t>(a) < p.palette.size() ? p.palette[static_cast<size_t>(a)][k] : 0);
  out += '\0';
  out += static_cast<char>(4);  // planes
  Put16(out, bytesPerLine);
  Put16(out, 1);  // colour palette
  out.append(kPcxHeaderBytes - out.size(), '\0');
  out.reserve(out.size() + static_cast<size_t>(p.height) * static_cast<size_t>(bytesPerLine) * 2);
  const size_t n = static_cast<size_t>(bytesPerLine);
  std::vector<uint8_t> planes(4 * n);
  for (int y = 0; y < p.height; ++y) {
    std::fill(planes.begin(), planes.end(), 0);
    const uint8_t* row = &p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width)];
    // Eight pixels at a time: each colour's four bits, one a byte of a
    // word, shifted into their bit of the group.
    for (int x0 = 0; x0 < p.width; x0 += 8) {
      uint32_t word = 0;
      const int last = std::min(8, p.width - x0);
      for (int i = 0; i < last; ++i) word |= kPlaneBits[row[x0 + i] & 15] << (7 - i);
      const size_t at = static_cast<size_t>(x0 >> 3);
      for (size_t plane = 0; plane < 4; ++plane) planes[plane * n + at] = static_cast<uint8_t>(word >> (8 * plane));
    }
    for (size_t plane = 0; plane < 4; ++plane) EncodeLine(out, &planes[plane * n], n);
  }
  return out;
}

std::optional<PcxDecoded> DecodePcx(std::string_view b, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<PcxDecoded> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (b.size() < kPcxHeaderBytes || static_cast<uint8_t>(b[0]) != 10 || static_cast<uint8_t>(b[2]) > 1)
    return refuse("not a PCX picture");
  const int bpp = static_cast<uint8_t>(b[3]);
  const int x1 = Get16(b, 4), y1 = Get16(b, 6), x2 = Get16(b, 8), y2 = Get16(b, 10);
  const int planes = static_cast<uint8_t>(b[65]);
  const int bytesPerLine = Get16(b, 66);
  const bool encoded = static_cast<uint8_t>(b[2]) == 1;
  if (x2 < x1 || y2 < y1) return refuse("picture size of zero");
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  if (width > kPcxMaxSide || height > kPcxMaxSide) return refuse("picture too large");
  const bool layoutKnown = (planes >= 1 && planes <= 4 && bpp == 1) || (planes == 1 && (bpp == 2 || bpp == 4 || bpp == 8));
  if (!layoutKnown) return refuse("picture layout not supported");
  if (bytesPerLine * 8 < width * bpp) return refuse("line length shorter than the picture");
  const size_t scanBytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(planes);
  if (scanBytes * static_cast<size_t>(height) > kPcxMaxData) return refuse("picture too large");

  PcxDecoded d;
  // The method by the picture's size, then its planes.
  if (width == 320) d.method = bpp == 8 ? PcxMethod::k256Colours320 : PcxMethod::k4Colours320;
  else if (width == 720) d.method = PcxMethod::kMono720;
  else if (width == 640 && height == 200) d.method = PcxMethod::k640x200;
  else if (width == 640 && height <= 350) d.method = PcxMethod::k640x350;
  else if (width == 640 && height <= 480) d.method = PcxMethod::k16Colours640x480;
  else if (planes > 1) d.method = PcxMethod::kPlanes16;
  else if (bpp <= 2) d.method = PcxMethod::kFourColours;
  else d.method = PcxMethod::k256Colours;
  d.colours = 1 << std::min(8, bpp * planes);

  // The lines: runs may cross plane and line ends (some writers do); the
  // data that is missing at the end leaves zeros.
  std::vector<uint8_t> data(scanBytes * static_cast<size_t>(height), 0);
  size_t in = kPcxHeaderBytes, outPos = 0;
  // A 256-colour palette (0x0C and 768 bytes) closes the file, not the data.
  size_t end = b.size();
  const bool palette256 = bpp == 8 && planes == 1 && b.size() >= kPcxHeaderBytes + 769 &&
                          static_cast<uint8_t>(b[b.size() - 769]) == 12;
  if (palette256) end = b.size() - 769;
  while (outPos < data.size() && in < end) {
    uint8_t v = static_cast<uint8_t>(b[in++]);
    size_t run = 1;
    if (encoded && v >= 0xC0) {
      run = v & 0x3F;
      if (in >= end) break;
      v = static_cast<uint8_t>(b[in++]);
    }
    run = std::min(run, data.size() - outPos);
    std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(outPos), run, v);
    outPos += run;
  }
  d.complete = outPos >= data.size();

  IndexedPicture& p = d.picture;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* scan = &data[static_cast<size_t>(y) * scanBytes];
    uint8_t* row = &p.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
    if (bpp == 1) {
      // A byte of each plane gives eight pixels.
      for (int x0 = 0; x0 < width; x0 += 8) {
        uint64_t eight = 0;  // pixel i in byte i
        for (int plane = 0; plane < planes; ++plane)
          eight |= kSpreadBits[scan[static_cast<size_t>(plane * bytesPerLine + x0 / 8)]] << plane;
        const int last = std::min(8, width - x0);
        for (int i = 0; i < last; ++i) row[x0 + i] = static_cast<uint8_t>(eight >> (8 * i));
      }
      continue;
    }
    const int perByte = 8 / bpp;
    for (int x = 0; x < width; ++x) {
      const int shift = 8 - bpp * (x % perByte + 1);
      row[x] = static_cast<uint8_t>(scan[static_cast<size_t>(x / perByte)] >> shift & ((1 << bpp) - 1));
    }
  }

  // The palette.
  const size_t n = static_cast<size_t>(d.colours);
  p.palette.assign(n, {0, 0, 0});
  if (n == 256) {
    for (size_t i = 0; i < 256; ++i)
      for (size_t k = 0; k < 3; ++k)
        p.palette[i][k] = palette256 ? static_cast<uint8_t>(b[b.size() - 768 + 3 * i + k]) : static_cast<uint8_t>(i);
  } else {
    bool any = false;
    for (size_t i = 0; i < std::min<size_t>(n, 16); ++i)
      for (size_t k = 0; k < 3; ++k) {
        p.palette[i][k] = static_cast<uint8_t>(b[16 + 3 * i + k]);
        any = any || p.palette[i][k] != 0;
      }
    if (!any && n == 2) p.palette = {{0, 0, 0}, {255, 255, 255}};
    if (!any && n == 4) p.palette = {{0, 0, 0}, {0, 170, 170}, {170, 0, 170}, {170, 170, 170}};
  }
  return d;
}

void DrawPicture(ScreenLayer& screen, const PcxDecoded& d) {
  const IndexedPicture& p = d.picture;
  std::array<int, 256> colourOf{};
  if (d.colours == 16) {
    // The picture's own palette comes with it.
    for (int a = 0; a < 16; ++a) {
      const auto& e = p.palette[static_cast<size_t>(a)];
      screen.SetPalette(a, e[0] / 4, e[1] / 4, e[2] / 4);
      colourOf[static_cast<size_t>(a)] = a;
    }
  } else {
    std::array<std::array<uint8_t, 3>, 16> shown{};
    for (int a = 0; a < 16; ++a) {
      const auto e = screen.PaletteEntry(a);
      for (size_t k = 0; k < 3; ++k) shown[static_cast<size_t>(a)][k] = LevelTo8Bit(e[k]);
    }
    for (size_t i = 0; i < p.palette.size(); ++i) {
      int best = 0, bestDistance = INT_MAX;
      for (int a = 0; a < 16; ++a) {
        const int dist = Distance(p.palette[i], shown[static_cast<size_t>(a)]);
        if (dist < bestDistance) {
          best = a;
          bestDistance = dist;
        }
      }
      colourOf[i] = best;
    }
  }
  screen.MouseHide();
  const int w = std::min(p.width, kScreenWidth), h = std::min(p.height, kScreenHeight);
  std::vector<uint8_t> row(static_cast<size_t>(std::max(w, 0)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = static_cast<uint8_t>(colourOf[p.At(x, y)]);
    screen.PutPixels(0, y, row.data(), w);
  }
  screen.MouseShow();
}

std::string DrawPcxFile(ScreenLayer& screen, const std::string& path, const std::string& name) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return "File not found: " + name;
  const auto decoded = DecodePcx(*bytes);
  if (!decoded) return "Not a picture: " + name;
  DrawPicture(screen, *decoded);
  return "";
}

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// The PNG of packed rows of palette indices (`rowBytes` each, `height` of
// them). Apart, so that nothing of the caller lives across libpng's longjmp.
std::optional<std::string> PalettePng(const std::vector<png_byte>& rows, size_t rowBytes, png_uint_32 width,
                                      png_uint_32 height, int depth, const std::vector<png_color>& colours) {
  std::string out;
  out.reserve(rows.size() / 8);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  // Rows of palette indices gain nothing from the prediction filters; runs
  // of one colour are what there is to compress, quickly.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::optional<std::string> EncodePng(const IndexedPicture& p, int scale, bool levels64) {
  if (p.width <= 0 || p.height <= 0 || scale < 1 ||
      p.pixels.size() < static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
    return std::nullopt;
  // The palette holds an entry for every index the pixels use (black for
  // those the picture's palette lacks, as a viewer would show them).
  const uint8_t highest = *std::max_element(p.pixels.begin(), p.pixels.end());
  const size_t entries = std::max<size_t>(std::min<size_t>(p.palette.size(), 256), static_cast<size_t>(highest) + 1);
  std::vector<png_color> colours(entries, png_color{0, 0, 0});
  for (size_t i = 0; i < p.palette.size() && i < entries; ++i) {
    auto level = [&](size_t k) {
      return levels64 ? LevelTo8Bit(static_cast<uint8_t>(p.palette[i][k] / 4)) : p.palette[i][k];
    };
    colours[i] = png_color{level(0), level(1), level(2)};
  }
  const int depth = entries <= 16 ? 4 : 8;
  const size_t s = static_cast<size_t>(scale);
  const size_t width = static_cast<size_t>(p.width) * s, height = static_cast<size_t>(p.height) * s;
  const size_t rowBytes = depth == 4 ? (width + 1) / 2 : width;
  std::vector<png_byte> rows(rowBytes * height);
  std::vector<uint8_t> wide(width + 1, 0);  // one row at its scale (and a pad pixel)
  const size_t pictureWidth = static_cast<size_t>(p.width);
  for (size_t y = 0; y < height; y += s) {
    const uint8_t* src = &p.pixels[y / s * pictureWidth];
    png_byte* row = &rows[y * rowBytes];
    if (depth == 4 && s == 2) {
      // Each pixel twice: one byte of two halves alike.
      for (size_t x = 0; x < pictureWidth; ++x) row[x] = static_cast<png_byte>(src[x] * 0x11);
    } else {
      if (s == 1) {
        std::copy_n(src, width, wide.begin());
      } else {
        for (size_t x = 0; x < width; ++x) wide[x] = src[x / s];
      }
      if (depth == 8) {
        std::copy_n(wide.begin(), width, row);
      } else {
        // Two pixels a byte, the left one in the high half.
        for (size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<png_byte>(wide[2 * i] << 4 | wide[2 * i + 1]);
      }
    }
    // The other rows of a scaled pixel row are the same.
    for (size_t k = 1; k < s; ++k) std::copy_n(row, rowBytes, row + k * rowBytes);
  }
  return PalettePng(rows, rowBytes, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colours);
}

bool WritePicturePng(const IndexedPicture& p, const std::string& path, int scale, bool levels64,
                     Durability durability) {
  const std::optional<std::string> png = EncodePng(p, scale, levels64);
  return png && static_cast<bool>(WriteFileAs(durability, path, *png));
}

}  // namespace hs
