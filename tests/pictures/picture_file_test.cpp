// PCX pictures written from the screen and read back in every layout the
// reader knows, their PNG copies, the GIF of CVTGIF, and damaged files.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gif_file.h"
#include "picture.h"
#include "pictures.h"
#include "png_read.h"
#include "scratch_folder.h"
#include "screen_memory.h"
#include "textio.h"

namespace hs {
namespace {

// A screen of random colours and a palette of its own.
void Scribble(MemoryScreen& screen, unsigned seed) {
  std::mt19937 rng(seed);
  for (int a = 0; a < 16; ++a) screen.SetPalette(a, static_cast<int>(rng() % 64), static_cast<int>(rng() % 64), static_cast<int>(rng() % 64));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // runs as well as noise, so both kinds of RLE codes are written
      const int c = (x / 37 + y / 11) % 3 == 0 ? static_cast<int>(rng() % 16) : (x / 50 + y / 40) % 16;
      screen.PutPixel(x, y, c);
    }
}

int Get16(const std::string& b, size_t at) { return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8; }

// Every area of the picture table and the whole screen.
const PictureArea kAreas[] = {{80, 0, 560, 480},   {90, 10, 550, 470},  {100, 20, 540, 460}, {115, 35, 525, 445},
                              {130, 50, 510, 430}, {140, 60, 500, 420}, {0, 0, 635, 480},    {0, 0, 480, 480}};

TEST(PcxFile, WrittenAndReadBackGivesTheSamePixelsAndPalette) {
  MemoryScreen screen;
  Scribble(screen, 7);
  for (const PictureArea& area : kAreas) {
    const IndexedPicture shot = CaptureScreenArea(screen, area);
    ASSERT_EQ(shot.width, area.Width());
    const std::string pcx = EncodePcx(shot);
    // The header as the format and the layout fix it.
    EXPECT_EQ(static_cast<uint8_t>(pcx[0]), 10);
    EXPECT_EQ(static_cast<uint8_t>(pcx[1]), 5);
    EXPECT_EQ(static_cast<uint8_t>(pcx[2]), 1);
    EXPECT_EQ(static_cast<uint8_t>(pcx[3]), 1);
    EXPECT_EQ(Get16(pcx, 4), 0);
    EXPECT_EQ(Get16(pcx, 8), area.Width() - 1);
    EXPECT_EQ(Get16(pcx, 10), area.Height() - 1);
    EXPECT_EQ(Get16(pcx, 12), area.Width());
    EXPECT_EQ(Get16(pcx, 14), area.Height());
    EXPECT_EQ(static_cast<uint8_t>(pcx[65]), 4);
    EXPECT_EQ(Get16(pcx, 66) % 2, 0);
    for (int a = 0; a < 16; ++a)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(static_cast<uint8_t>(pcx[static_cast<size_t>(16 + 3 * a + k)]),
                  screen.PaletteEntry(a)[static_cast<size_t>(k)] * 4);
    const auto back = DecodePcx(pcx);
    ASSERT_TRUE(back.has_value()) << area.x1;
    EXPECT_TRUE(back->complete);
    EXPECT_EQ(back->colours, 16);
    EXPECT_EQ(back->picture.pixels, shot.pixels) << area.x1 << "," << area.y1;
    EXPECT_EQ(back->picture.palette, shot.palette);
    // Drawn back at the top-left, the screen shows the same.
    MemoryScreen other;
    DrawPicture(other, *back);
    for (int y = 0; y < area.Height(); y += 7)
      for (int x = 0; x < area.Width(); x += 5)
        ASSERT_EQ(other.GetPixel(x, y), screen.GetPixel(area.x1 + x, area.y1 + y)) << x << "," << y;
    for (int a = 0; a < 16; ++a) EXPECT_EQ(other.PaletteEntry(a), screen.PaletteEntry(a));
  }
  // The 640 x 480 pictures the chart program writes are read so.
  EXPECT_EQ(DecodePcx(EncodePcx(CaptureScreenArea(screen, {0, 0, 640, 480})))->method, PcxMethod::k16Colours640x480);
}


// A PNG's bit depth and colour type (bytes 25 and 26 of the file, in its
// IHDR chunk).
std::pair<int, int> PngDepthAndType(const std::string& bytes) {
  if (bytes.size() < 26) return {-1, -1};
  return {static_cast<uint8_t>(bytes[24]), static_cast<uint8_t>(bytes[25])};
}

// Pictures written as PNG palette images (colour type 3: 4 bits a pixel up
// to 16 colours, 8 beyond) read back, pixel for pixel and at every scale,
// as the colours the picture's palette gives them: the screen's 0..63
// levels shown as level x 255 / 63, a file's own levels as they are.
TEST(PngFile, APaletteImageReadsBackAsThePicture) {
  struct Case {
    const char* name;
    int width, height, colours;
    bool levels64;
  };
  const Case cases[] = {
      {"a screen area", 440, 440, 16, true},  {"an odd width", 37, 9, 16, true},
      {"two colours", 16, 4, 2, true},         {"a 256-colour picture", 33, 17, 256, false},
  };
  std::mt19937 rng(3);
  testing_common::ScratchFolder folder("hs_png_palette");
  for (const Case& c : cases) {
    IndexedPicture p;
    p.width = c.width;
    p.height = c.height;
    p.palette.resize(static_cast<size_t>(c.colours));
    for (auto& e : p.palette)
      for (auto& level : e) level = static_cast<uint8_t>(c.levels64 ? (rng() % 64) * 4 : rng() % 256);
    for (int i = 0; i < c.width * c.height; ++i)
      p.pixels.push_back(static_cast<uint8_t>(i % 7 == 0 ? rng() % c.colours : (i / 13) % c.colours));
    for (const int scale : {1, 2, 3}) {
      const std::string what = std::string(c.name) + " at scale " + std::to_string(scale);
      const std::string file = folder.File("P.PNG");
      ASSERT_TRUE(WritePicturePng(p, file, scale, c.levels64, Durability::kRemade)) << what;
      EXPECT_EQ(PngDepthAndType(ReadWholeFile(file).value_or("")), std::make_pair(c.colours <= 16 ? 4 : 8, 3)) << what;
      int w = 0, h = 0;
      const auto rgb = ReadPngRgb(file, w, h);
      ASSERT_EQ(w, c.width * scale) << what;
      ASSERT_EQ(h, c.height * scale) << what;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (size_t k = 0; k < 3; ++k) {
            const uint8_t level = p.palette[p.At(x / scale, y / scale)][k];
            const int want = c.levels64 ? level / 4 * 255 / 63 : level;
            ASSERT_EQ(rgb[static_cast<size_t>((y * w + x) * 3) + k], want) << what << ": " << x << "," << y;
          }
    }
  }
}

TEST(PcxFile, PngBesideItAndTheGifOfCvtgifHoldTheSamePicture) {
  MemoryScreen screen;
  Scribble(screen, 11);
  testing_common::ScratchFolder folder("hs_pict");
  const IndexedPicture shot = CaptureScreenArea(screen, {100, 20, 540, 460});
  ASSERT_TRUE(WriteRemadeFile(folder.File("P.PCX"), EncodePcx(shot)));
  for (const int scale : {1, 2}) {
    ASSERT_TRUE(WritePicturePng(shot, folder.File("P.PNG"), scale, true, Durability::kRemade));
    int w = 0, h = 0;
    const auto rgb = ReadPngRgb(folder.File("P.PNG"), w, h);
    ASSERT_EQ(w, shot.width * scale);
    ASSERT_EQ(h, shot.height * scale);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto level = screen.PaletteEntry(shot.At(x / scale, y / scale));
        for (int k = 0; k < 3; ++k)
          ASSERT_EQ(rgb[static_cast<size_t>((y * w + x) * 3 + k)], LevelTo8Bit(level[static_cast<size_t>(k)])) << x << "," << y;
      }
  }
  // CVTGIF P.PCX writes P.GIF: the same pixels and palette.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string pcx = folder.File("P.PCX");
    ::execl(HS_CVTGIF, "CVTGIF", pcx.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string why;
  const auto gif = ReadGif(folder.File("P.GIF"), &why);
  ASSERT_TRUE(gif.has_value()) << why;
  EXPECT_EQ(gif->width, shot.width);
  EXPECT_EQ(gif->height, shot.height);
  EXPECT_EQ(gif->pixels, shot.pixels);
  EXPECT_EQ(gif->palette, shot.palette);
}

// A PCX file of any layout, encoded without runs.
std::string MakePcx(int width, int height, int bpp, int planes, const std::vector<uint8_t>& lines, int bytesPerLine,
                    const std::vector<std::array<uint8_t, 3>>& palette16 = {}) {
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = static_cast<char>(bpp);
  auto put = [&](size_t at, int v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>(v >> 8);
  };
  put(8, width - 1);
  put(10, height - 1);
  for (size_t i = 0; i < palette16.size() && i < 16; ++i)
    for (size_t k = 0; k < 3; ++k) h[16 + 3 * i + k] = static_cast<char>(palette16[i][k]);
  h[65] = static_cast<char>(planes);
  put(66, bytesPerLine);
  std::string out = h;
  for (uint8_t b : lines) {
    if (b >= 0xC0) out += static_cast<char>(0xC1);
    out += static_cast<char>(b);
  }
  return out;
}

TEST(PcxReader, PicturesFromElsewhereByTheirSize) {
  // 320 x 200, 256 colours, with the palette at the end.
  {
    std::vector<uint8_t> lines(320 * 200);
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<uint8_t>(i % 251);
    std::string pcx = MakePcx(320, 200, 8, 1, lines, 320);
    pcx += static_cast<char>(12);
    for (int i = 0; i < 256; ++i) pcx += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
    const auto d = DecodePcx(pcx);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->method, PcxMethod::k256Colours320);
    EXPECT_EQ(d->colours, 256);
    EXPECT_TRUE(d->complete);
    EXPECT_EQ(d->picture.At(5, 0), 5);
    EXPECT_EQ(d->picture.At(3, 1), (320 + 3) % 251);
    EXPECT_EQ(d->picture.palette[200], (std::array<uint8_t, 3>{200, 55, 100}));
  }
  // 320 x 200, four colours (2 bits a pixel).
  {
    std::vector<uint8_t> lines(80 * 200, 0x1B);  // pixels 0, 1, 2, 3
    const auto d = DecodePcx(MakePcx(320, 200, 2, 1, lines, 80));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->method, PcxMethod::k4Colours320);
    EXPECT_EQ(d->colours, 4);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(d->picture.At(x, 7), x);
  }
  // 720 x 348 monochrome.
  {
    std::vector<uint8_t> lines(90 * 348, 0xA0);
    const auto d = DecodePcx(MakePcx(720, 348, 1, 1, lines, 90));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->method, PcxMethod::kMono720);
    EXPECT_EQ(d->picture.At(0, 0), 1);
    EXPECT_EQ(d->picture.At(1, 0), 0);
    EXPECT_EQ(d->picture.At(2, 0), 1);
    EXPECT_EQ(d->picture.palette[1], (std::array<uint8_t, 3>{255, 255, 255}));
  }
  // 640 x 200 and 640 x 350 in four planes.
  for (const int height : {200, 350}) {
    std::vector<uint8_t> lines(static_cast<size_t>(80 * 4 * height), 0);
    for (int y = 0; y < height; ++y) lines[static_cast<size_t>(y * 320 + 2 * 80)] = 0x80;  // plane 2: colour 4 at x 0
    const auto d = DecodePcx(MakePcx(640, height, 1, 4, lines, 80));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->method, height == 200 ? PcxMethod::k640x200 : PcxMethod::k640x350);
    EXPECT_EQ(d->picture.At(0, height - 1), 4);
    EXPECT_EQ(d->picture.At(1, 0), 0);
  }
  // Other sizes by their planes.
  EXPECT_EQ(DecodePcx(MakePcx(100, 10, 1, 4, std::vector<uint8_t>(14 * 4 * 10), 14))->method, PcxMethod::kPlanes16);
  EXPECT_EQ(DecodePcx(MakePcx(100, 10, 1, 1, std::vector<uint8_t>(14 * 10), 14))->method, PcxMethod::kFourColours);
  EXPECT_EQ(DecodePcx(MakePcx(100, 10, 8, 1, std::vector<uint8_t>(100 * 10), 100))->method, PcxMethod::k256Colours);
}

TEST(PcxReader, DamagedFilesAreDrawnAsFarAsTheyGoOrRefused) {
  MemoryScreen screen;
  Scribble(screen, 3);
  const std::string good = EncodePcx(CaptureScreenArea(screen, {0, 0, 640, 480}));
  // Cut short: the rows that are there, the rest 0.
  {
    const auto d = DecodePcx(std::string_view(good).substr(0, good.size() / 2));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->complete);
    EXPECT_EQ(d->picture.At(3, 2), screen.GetPixel(3, 2));
    EXPECT_EQ(d->picture.At(639, 479), 0);
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string lies = good;
  lies[8] = static_cast<char>(0xFF);
  lies[9] = static_cast<char>(0x7F);  // 32768 wide
  std::string zero = good;
  zero[8] = 0;
  zero[9] = 0;
  zero[4] = 5;  // xmax below xmin
  std::string shortLines = good;
  shortLines[66] = 4;  // 4 bytes a line for a 640-wide picture
  shortLines[67] = 0;
  std::string planes = good;
  planes[65] = 9;
  const Case refused[] = {{"empty", ""},          {"text", "hello, this is no picture at all"},
                          {"header only", good.substr(0, 60)}, {"huge", lies},
                          {"zero size", zero},   {"short lines", shortLines},
                          {"nine planes", planes}};
  for (const Case& c : refused) {
    std::string why;
    EXPECT_FALSE(DecodePcx(c.bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // A run that goes past the end of a line and of the data stays inside.
  {
    std::string runs = MakePcx(16, 2, 1, 1, {}, 2);
    for (int i = 0; i < 4; ++i) runs += std::string{static_cast<char>(0xFF), static_cast<char>(0xFF)};
    const auto d = DecodePcx(runs);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->picture.At(15, 1), 1);
  }
  // A picture larger than the screen is cut at its edge.
  {
    IndexedPicture big;
    big.width = 900;
    big.height = 700;
    big.pixels.assign(900 * 700, 9);
    big.palette.assign(16, {40, 40, 40});
    const auto d = DecodePcx(EncodePcx(big));
    ASSERT_TRUE(d);
    MemoryScreen other;
    DrawPicture(other, *d);
    EXPECT_EQ(other.GetPixel(639, 479), 9);
  }
  // Drawing a file: one line naming it when it is missing or no picture.
  testing_common::ScratchFolder folder("hs_pict");
  ASSERT_TRUE(WriteRemadeFile(folder.File("BAD.PCX"), "not a picture"));
  EXPECT_EQ(DrawPcxFile(screen, folder.File("NONE.PCX"), "NONE.PCX"), "File not found: NONE.PCX");
  EXPECT_EQ(DrawPcxFile(screen, folder.File("BAD.PCX"), "BAD.PCX"), "Not a picture: BAD.PCX");
}

TEST(PictureArea, LaterMatchingLineWins) {
  struct Case {
    double f;
    bool full;
    PictureArea area;
  };
  const Case cases[] = {
      {0.949, false, {80, 0, 560, 480}},   {0.969, false, {80, 0, 560, 480}},  {0.87, false, {90, 10, 550, 470}},
      {0.845, false, {100, 20, 540, 460}}, {0.80, false, {100, 20, 540, 460}}, {0.75, false, {115, 35, 525, 445}},
      {0.745, false, {130, 50, 510, 430}}, {0.70, false, {130, 50, 510, 430}}, {0.699, false, {140, 60, 500, 420}},
      {0.649, false, {140, 60, 500, 420}}, {0.70, true, {0, 0, 635, 480}},     {0.889, true, {0, 0, 635, 480}},
  };
  for (const Case& c : cases) {
    const PictureArea a = ChoosePictureArea(c.f, c.full);
    EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2}), std::vector<int>({c.area.x1, c.area.y1, c.area.x2, c.area.y2}))
        << c.f << (c.full ? " full" : "");
  }
}

TEST(PictureName, OnlyNamesThatStayInTheFolder) {
  for (const char* ok : {"", "SCRN", "WHEEL", "my_chart", "A-1"}) EXPECT_EQ(PictureNameProblem(ok), "") << ok;
  for (const char* bad : {"../x", "/etc/x", "a/b", "..", "a.b", "x y", "TOOLONGNAME", "a*b", "\xE9t\xE9"})
    EXPECT_NE(PictureNameProblem(bad), "") << bad;
}

}  // namespace
}  // namespace hs
