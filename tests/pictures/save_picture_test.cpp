// Page 4 of the chart screen through the real main loop: Save Chart, Save
// as..., Print Chart, Chart & Data and P/S Options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "gif_file.h"
#include "picture.h"
#include "png_read.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

class PictureRun : public ChartRun {
 protected:
  void SetUp() override {
    ChartRun::SetUp();
    fs::create_symlink(HS_CVTGIF, File("CVTGIF"));
  }
  // Page 4, item `item` highlighted, then chosen.
  void ChoosePage4(int item) {
    for (int i = 0; i < 3; ++i) screen_.TypeExtended(scan::kPageDown);
    screen_.TypeExtended(scan::kHome);
    for (int i = 1; i < item; ++i) screen_.TypeExtended(scan::kDown);
  }
  // The picture settings of PREF-CHT.DAT (lines 205..209).
  void SetPictureSettings(int SCRPIC, int SYSPRN, int SCRCOL, int SCRFRM, int WHLDAT) {
    int line = 205;
    for (int v : {SCRPIC, SYSPRN, SCRCOL, SCRFRM, WHLDAT}) SetLine("PREF-CHT.DAT", line++, " " + std::to_string(v) + " ");
  }
  // The screen without its message line (row 29).
  struct Shot {
    std::vector<uint8_t> frame;
    std::string text;
  };
  Shot Take() const {
    Shot s{screen_.Frame(), ""};
    for (int r = 1; r <= kTextRows; ++r)
      if (r != 29) s.text += screen_.RowText(r) + "\n";
    for (int y = 16 * 28; y < 16 * 29; ++y)
      for (int x = 0; x < kScreenWidth; ++x) s.frame[static_cast<size_t>(y * kScreenWidth + x)] = 0;
    return s;
  }
  void TypeName(const std::string& name) {
    for (char c : name) screen_.Type(std::string(1, c));
    screen_.Type("\r");
  }
};

TEST_F(PictureRun, SaveAsWritesThePictureFilesAndTheChartScreenComesBack) {
  Shot before;
  ChoosePage4(2);
  screen_.Check([&] { before = Take(); });
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(29, 2, 12), "SAVE PIC AS:"); });
  TypeName("MyWheel");
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 40)), "Saved MyWheel.PCX, GIF and PNG");
    const Shot after = Take();
    EXPECT_EQ(after.text, before.text);
    EXPECT_TRUE(after.frame == before.frame) << "the chart screen differs after the picture";
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // Natal W(1) .7 raised to .75: the fourth line of the area table.
  const auto pcx = DecodePcx(ReadFile(File("MyWheel.PCX")));
  ASSERT_TRUE(pcx);
  EXPECT_EQ(pcx->picture.width, 410);
  EXPECT_EQ(pcx->picture.height, 410);
  // The frame in colour 1 (black while the picture is made), the print
  // colours: white inside the wheel, grey 7 around it.
  EXPECT_EQ(pcx->picture.At(0, 0), 1);
  EXPECT_EQ(pcx->picture.At(3, 3), 7);
  EXPECT_EQ(pcx->picture.palette[1], (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(pcx->picture.palette[0], (std::array<uint8_t, 3>{252, 252, 252}));
  const auto gif = ReadGif(File("MyWheel.GIF").string());
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->pixels, pcx->picture.pixels);
  EXPECT_EQ(gif->palette, pcx->picture.palette);
  // Beside it the PNGs at the picture's size and at twice that, pixel for
  // pixel the PCX's in its colours.
  for (const auto& [name, scale] : {std::pair{"MyWheel.PNG", 1}, {"MyWheel-2X.PNG", 2}}) {
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ReadPngRgb(File(name).string(), w, h);
    ASSERT_EQ(w, 410 * scale) << name;
    ASSERT_EQ(h, 410 * scale) << name;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (size_t k = 0; k < 3; ++k)
          ASSERT_EQ(rgb[static_cast<size_t>((y * w + x) * 3) + k],
                    pcx->picture.palette[pcx->picture.At(x / scale, y / scale)][k] / 4 * 255 / 63)
              << name << " " << x << "," << y;
  }
  EXPECT_TRUE(fs::exists(File("ORIG.PCX")));
  fs::copy_file(File("MyWheel.PNG"), fs::path(HS_PICTURE_DIR) / "saved-picture.png",
                fs::copy_options::overwrite_existing);
}

TEST_F(PictureRun, WithoutGifTheProgramShowsThePictureAndWaits) {
  SetPictureSettings(0, 0, 1, 1, 0);
  ChoosePage4(2);
  screen_.Type("\r");
  TypeName("");  // the empty name is SCRN
  screen_.Check([&] {
    // The picture at the top-left of a screen of colour 7, waiting.
    EXPECT_EQ(screen_.GetPixel(0, 0), 1);
    EXPECT_EQ(screen_.GetPixel(600, 470), 7);
    EXPECT_EQ(Trim(screen_.RowText(1)), "");
    EXPECT_TRUE(fs::exists(File("SCRN.PCX")));
  });
  screen_.Type(" ");
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 40)), "Saved SCRN.PCX and PNG");
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(fs::exists(File("SCRN.GIF")));
  EXPECT_TRUE(fs::exists(File("SCRN.PNG")));
}

// The viewer refuses the picture: what it says comes to the message line,
// naming the file as the user knows it, instead of to a terminal.
TEST_F(PictureRun, TheViewersRefusalIsShownOnTheMessageLine) {
  WriteFile(File("WINGIF"), "#!/bin/sh\necho \"Not a picture: $1 (no image data)\" >&2\nexit 1\n");
  fs::permissions(File("WINGIF"), fs::perms::owner_all);
  SetPictureSettings(1, 1, 1, 1, 0);
  ChoosePage4(2);
  screen_.Type("\r");
  TypeName("MyWheel");
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Not a picture: MyWheel.PCX (no image data)");
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(PictureRun, SaveChartUsesTheKeptNameAndChartAndDataTakesTheWholeScreen) {
  ChoosePage4(4);
  screen_.Type("\r");  // Chart & Data on
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.WHLDAT, 1);
    EXPECT_NE(Column(13, 20).find(std::string("Chart & Data ") + static_cast<char>(17)), std::string::npos);
  });
  screen_.TypeExtended(scan::kHome);
  screen_.Type("\r");  // Save Chart: SCRNAME$ is WHEEL
  screen_.Check([&] { EXPECT_EQ(Trim(screen_.RowText(29, 2, 40)), "Saved WHEEL.PCX, GIF and PNG"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  const auto pcx = DecodePcx(ReadFile(File("WHEEL.PCX")));
  ASSERT_TRUE(pcx);
  EXPECT_EQ(pcx->picture.width, 635);
  EXPECT_EQ(pcx->picture.height, 480);
  EXPECT_EQ(FileLinesOf(File("PREF-CHT.DAT"))[208], " 1 ");  // WHLDAT kept
  // The titles in black on the light grey, the frame clear of them.
  int black = 0, light = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 8; x < 8 * 14; ++x) {
      black += pcx->picture.At(x, y) == 1;
      light += pcx->picture.At(x, y) == 14 || pcx->picture.At(x, y) == 15;
    }
  EXPECT_GT(black, 0);
  EXPECT_EQ(light, 0);
  EXPECT_EQ(pcx->picture.palette[1], (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(pcx->picture.At(300, 20), 7);
  fs::copy_file(File("WHEEL.PNG"), fs::path(HS_PICTURE_DIR) / "chart-and-data.png", fs::copy_options::overwrite_existing);
}

TEST_F(PictureRun, NamesThatLeaveTheFolderAreRefused) {
  ChoosePage4(2);
  screen_.Type("\r");
  TypeName("../x");
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "A picture name holds only letters, digits, - and _");
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "x.PCX"));
}

TEST_F(PictureRun, PrnSaveOptionsSwitchesAndExit) {
  ChoosePage4(5);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_NE(screen_.ScreenText().find("PRN/SAVE OPTIONS"), std::string::npos);
    EXPECT_NE(screen_.ScreenText().find(std::string("Screen as GIF ") + static_cast<char>(17)), std::string::npos);
  });
  screen_.TypeExtended(scan::kHome);
  screen_.Type("\r");  // Screen as PCX
  screen_.Check([&] { EXPECT_EQ(state_.settings.SCRPIC, 0); });
  for (int i = 0; i < 2; ++i) screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");  // Color on White off
  screen_.Check([&] { EXPECT_EQ(state_.settings.SCRCOL, 0); });
  screen_.TypeExtended(scan::kEnd);
  screen_.Type("\r");  // Exit
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FileLinesOf(File("PREF-CHT.DAT"))[204], " 0 ");
  EXPECT_EQ(FileLinesOf(File("PREF-CHT.DAT"))[206], " 0 ");
}

// PATH for the run, put back afterwards.
class PathVariable {
 public:
  explicit PathVariable(const std::string& value) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathVariable() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST_F(PictureRun, PrintChartGoesToThePrintQueueOrSaysThereIsNone) {
  // A print queue of our own that keeps what it was given.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  WriteFile(bin / "lp", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + (dir_ / "lp-args").string() + "\"\n");
  fs::permissions(bin / "lp", fs::perms::owner_all);
  {
    PathVariable path(bin.string() + ":/usr/bin:/bin");
    ChoosePage4(3);
    screen_.Type("\r");
    screen_.Check([&] { EXPECT_EQ(Trim(screen_.RowText(29, 2, 40)), "Chart sent to the printer"); });
    screen_.Type("q");
    EXPECT_EQ(Run(), 0);
  }
  EXPECT_EQ(ReadFile(dir_ / "lp-args"), "-t\nHORISTELL chart\n" + File("PRINT.PNG").string() + "\n");
  EXPECT_TRUE(fs::exists(File("PRINT.PNG")));
}

TEST_F(PictureRun, PrintChartWithoutAPrintQueueSaysSo) {
  PathVariable none((dir_ / "empty").string());
  ChoosePage4(3);
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "No printer: the print queue (lp) is not installed"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
