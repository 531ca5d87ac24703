// The background textures: five pictures of 8.3 names that tile, written
// as GIF files that read back pixel for pixel, and installed by the build.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "directory.h"
#include "scratch_folder.h"
#include "textures.h"

namespace hs {
namespace {

using tex::Texture;

// Mean difference of neighbouring pixels across the seam (column size-1
// next to column 0) and inside the picture.
struct Seam {
  double across = 0, inside = 0;
};
Seam Seams(const Texture& t, bool rows) {
  Seam s;
  const int n = t.size;
  auto at = [&](int a, int b) { return rows ? t.pixels[static_cast<size_t>(a * n + b)] : t.pixels[static_cast<size_t>(b * n + a)]; };
  for (int b = 0; b < n; ++b) {
    s.across += std::abs(at(n - 1, b) - at(0, b));
    for (int a = 1; a < n; ++a) s.inside += std::abs(at(a, b) - at(a - 1, b));
  }
  s.across /= n;
  s.inside /= static_cast<double>(n) * (n - 1);
  return s;
}

TEST(Textures, FiveTilingPicturesOfShortNames) {
  const std::vector<Texture> all = tex::AllTextures();
  ASSERT_EQ(all.size(), 5u);
  std::set<std::string> names;
  for (const Texture& t : all) {
    EXPECT_TRUE(MatchesPattern(t.fileName, "!*.gif")) << t.fileName;
    EXPECT_LE(t.fileName.size(), kMaxListedName) << t.fileName;
    names.insert(t.fileName);
    ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.size * t.size));
    // Not one flat colour.
    std::set<uint8_t> levels(t.pixels.begin(), t.pixels.end());
    EXPECT_GT(levels.size(), 8u) << t.fileName;
    // The edges meet as neighbouring pixels do, both ways.
    for (bool rows : {false, true}) {
      const Seam s = Seams(t, rows);
      EXPECT_LE(s.across, 2.5 * s.inside + 2.0) << t.fileName << (rows ? " top/bottom" : " left/right");
    }
  }
  EXPECT_EQ(names.size(), 5u);
  // The same pictures on every build.
  EXPECT_EQ(tex::AllTextures()[2].pixels, all[2].pixels);
}

TEST(Textures, GifFilesReadBackPixelForPixel) {
  testing_common::ScratchFolder dir("hs_textures");
  for (const Texture& t : tex::AllTextures()) {
    const std::string path = dir.File(t.fileName);
    ASSERT_TRUE(tex::WriteGif(t, path)) << t.fileName;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr) << t.fileName;
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << t.fileName;
    ASSERT_EQ(gif->ImageCount, 1);
    EXPECT_EQ(gif->SWidth, t.size);
    EXPECT_EQ(gif->SHeight, t.size);
    const SavedImage& image = gif->SavedImages[0];
    const std::vector<uint8_t> pixels(image.RasterBits, image.RasterBits + t.size * t.size);
    EXPECT_EQ(pixels, t.pixels) << t.fileName;
    ColorMapObject* map = gif->SColorMap;
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 256; i += 51) {
      EXPECT_EQ(map->Colors[i].Red, t.palette[static_cast<size_t>(i)].r) << t.fileName << " " << i;
      EXPECT_EQ(map->Colors[i].Blue, t.palette[static_cast<size_t>(i)].b) << t.fileName << " " << i;
    }
    DGifCloseFile(gif, &error);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
  EXPECT_FALSE(tex::WriteGif(tex::AllTextures()[0], dir.File("missing/!a.gif")));
}

TEST(Textures, TheBuildInstallsThemBesideTheGlyphFiles) {
  const FileListing installed = ListFiles(HS_GENERATED_DIR, "!*.gif");
  std::set<std::string> names(installed.names.begin() + 1, installed.names.end());
  for (const Texture& t : tex::AllTextures()) EXPECT_EQ(names.count(t.fileName), 1u) << t.fileName;
}

}  // namespace
}  // namespace hs
