/*
 * Converts between an indexed picture in memory and GIF files through giflib. WriteGif encodes
 * into a string by way of a callback and hands the bytes to WriteFileAs only after giflib has
 * closed the stream without error, so a failed encoding never reaches the target file. ReadGif
 * loads the file, lays its first image on a canvas the size of the logical screen and copies out
 * indices and palette. Both report failure through the return value, with the reason in the
 * optional why.
 */
#include "gif_file.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "textio.h"

namespace hs {

namespace {

std::string GifReason(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "GIF error " + std::to_string(code);
}

// The output callback of giflib: UserData is the string passed to EGifOpen. Returning anything but
// the full length would count as a write error.
int AppendToString(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  return length;
}

}  // namespace

bool WriteGif(const IndexedPicture& p, const std::string& path, Durability durability, std::string* why,
              int transparent) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (p.width <= 0 || p.height <= 0 || p.width > 65535 || p.height > 65535) return fail("picture size of zero");
  // A GIF colour table holds a power of two between 2 and 256 entries: 5 colours give 8, an empty
  // palette gives 2. The surplus entries are filled with black below.
  int entries = 2;
  while (entries < static_cast<int>(p.palette.size()) && entries < 256) entries *= 2;
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
  if (!gif) return fail("cannot write " + path + ": " + GifReason(error));
  ColorMapObject* map = GifMakeMapObject(entries, nullptr);
  for (int i = 0; i < entries; ++i) {
    const bool has = static_cast<size_t>(i) < p.palette.size();
    map->Colors[i].Red = has ? p.palette[static_cast<size_t>(i)][0] : 0;
    map->Colors[i].Green = has ? p.palette[static_cast<size_t>(i)][1] : 0;
    map->Colors[i].Blue = has ? p.palette[static_cast<size_t>(i)][2] : 0;
  }
  bool ok = true;
  // Transparency belongs to GIF 89a. The version has to be set before the screen descriptor,
  // because that call writes the file header.
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, p.width, p.height, GifBitSize(entries), 0, map) == GIF_OK;
  if (ok && transparent >= 0 && transparent < entries) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(p.width));
  for (int y = 0; ok && y < p.height; ++y) {
    // An index beyond the table is drawn as its last entry: with 16 entries, 200 becomes 15.
    for (int x = 0; x < p.width; ++x) line[static_cast<size_t>(x)] = std::min<int>(p.At(x, y), entries - 1);
    ok = EGifPutLine(gif, line.data(), p.width) == GIF_OK;
  }
  // Read now, because EGifCloseFile frees gif.
  const int lastError = gif->Error;
  GifFreeMapObject(map);
  // The close call stands first so that it runs even after a failure; it also writes the trailer,
  // without which bytes is incomplete.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  if (!ok) return fail("cannot write " + path + ": " + GifReason(lastError ? lastError : error));
  if (const FileOutcome written = WriteFileAs(durability, path, bytes); !written) return fail(written.message);
  return true;
}

std::optional<IndexedPicture> ReadGif(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<IndexedPicture> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (::access(path.c_str(), R_OK) != 0) return fail("File not found: " + path);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return fail("Not a picture: " + path);
  // The 8192 limit on each side keeps the pixel buffer at 64 MiB or less.
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 || gif->SHeight <= 0 ||
      gif->SWidth > 8192 || gif->SHeight > 8192) {
    DGifCloseFile(gif, &error);
    return fail("Not a picture: " + path);
  }
  IndexedPicture p;
  p.width = gif->SWidth;
  p.height = gif->SHeight;
  const SavedImage& image = gif->SavedImages[0];
  // The image's own colour table takes precedence over the global one.
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  const int background = gif->SBackGroundColor;
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), static_cast<uint8_t>(background));
  if (map)
    for (int i = 0; i < map->ColorCount; ++i)
      p.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  if (p.palette.empty()) p.palette = {{0, 0, 0}, {255, 255, 255}};
  const GifImageDesc& d = image.ImageDesc;
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) {
      const int px = d.Left + x, py = d.Top + y;
      // An image may reach beyond the logical screen; the part outside is dropped.
      if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
      const uint8_t v = image.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
      p.pixels[static_cast<size_t>(py) * static_cast<size_t>(p.width) + static_cast<size_t>(px)] =
          static_cast<uint8_t>(std::min<size_t>(v, p.palette.size() - 1));
    }
  // image, map and d all point into gif, so it is closed only after everything has been copied.
  DGifCloseFile(gif, &error);
  return p;
}

}  // namespace hs
