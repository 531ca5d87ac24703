// The background-texture picker on the in-memory screen, driven by typed
// keys (the HTML options that open it come later), over a folder of its
// own.
#include "menus.h"
#include "run_fixture.h"
#include "scratch_folder.h"
#include "texture_picker.h"

namespace hs::testing {
namespace {

// Each test gets its own scratch folder as the data folder, so the picker lists just the files
// that the test puts there. Keys and checks are queued on the screen first; Pick() then runs the
// picker over them.
class PickerRun : public ::testing::Test {
 protected:
  void SetUp() override { state_.dataDir = dir_.Path(); }
  void AddFiles(int n) {
    for (int k = 1; k <= n; ++k) WriteFile(dir_.Fs() / ("!t" + std::to_string(k) + ".gif"), "GIF89a");
  }
  bool Pick() { return RunTexturePicker(screen_, state_); }
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }

  testing_common::ScratchFolder dir_{"hs_picker"};
  TypingScreen screen_;
  RunState state_;
};

TEST_F(PickerRun, NoTexturesShowsBlankItemsAndChoosingOneLeavesNoTexture) {
  state_.settings.TEXTR = "!old.gif";
  screen_.Check([&] {
    EXPECT_TRUE(Shows("BKGD TEXTURE 1"));
    EXPECT_FALSE(Shows("gif"));
    EXPECT_TRUE(Shows(std::string(16, '\xC4') + "\x10"));
    EXPECT_EQ(screen_.PaletteEntry(4), (std::array<uint8_t, 3>{17, 15, 24}));
  });
  // Enter at once takes the first item, which has no file behind it. The picker still returns
  // true, and the old name is replaced by an empty one.
  screen_.Type("\r");
  EXPECT_TRUE(Pick());
  EXPECT_EQ(state_.settings.TEXTR, "");
}

// A set holds 20 names, so 25 files make two: 1 to 20 and 21 to 25.
TEST_F(PickerRun, TheSecondSetOfTwentyFiveShowsFiveNames) {
  AddFiles(25);
  // Expected names are read from the listing, whose entries count from 1, because a text order
  // need not put "!t2.gif" before "!t10.gif".
  const FileListing listing = ListFiles(dir_.Path(), kTexturePattern);
  ASSERT_EQ(listing.Count(), 25);
  screen_.Check([&] {
    for (int e = 1; e <= 20; ++e) EXPECT_TRUE(Shows(" " + listing.names[e] + " ")) << e;
  });
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_TRUE(Shows("BKGD TEXTURE 2"));
    for (int e = 21; e <= 25; ++e) EXPECT_TRUE(Shows(" " + listing.names[e] + " ")) << e;
    EXPECT_FALSE(Shows(" " + listing.names[1] + " "));
  });
  // Past the last set: set 1 again; Left from set 1: the last set.
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] { EXPECT_TRUE(Shows("BKGD TEXTURE 1")); });
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] { EXPECT_TRUE(Shows("BKGD TEXTURE 2")); });
  // Home goes to the first item of set 2, which is entry 21, and Down to the next: 20 + 2 = 22.
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  EXPECT_TRUE(Pick());
  EXPECT_EQ(state_.settings.TEXTR, listing.names[22]);
}

TEST_F(PickerRun, QuitKeysLeaveTheTextureAsItWasAndXRedraws) {
  AddFiles(3);
  state_.settings.TEXTR = "!old.gif";
  screen_.Type("x");
  screen_.Check([&] { EXPECT_TRUE(Shows("BKGD TEXTURE 1")); });
  screen_.Type("q");
  EXPECT_FALSE(Pick());
  EXPECT_EQ(state_.settings.TEXTR, "!old.gif");
  screen_.Type("\x1b");
  EXPECT_FALSE(Pick());
  EXPECT_EQ(state_.settings.TEXTR, "!old.gif");
}

TEST_F(PickerRun, TheInstalledTexturesAreOffered) {
  // Working on copies keeps the installed folder out of the picker's reach.
  for (const auto& e : fs::directory_iterator(HS_GLYPH_DIR))
    if (MatchesPattern(e.path().filename().string(), kTexturePattern)) fs::copy_file(e.path(), dir_.Fs() / e.path().filename());
  screen_.Check([&] {
    for (const char* name : {"!parchmt.gif", "!paper.gif", "!stars.gif", "!marble.gif", "!linen.gif"})
      EXPECT_TRUE(Shows(name)) << name;
  });
  screen_.Type("\r");
  EXPECT_TRUE(Pick());
  const auto listed = ListFiles(dir_.Path(), kTexturePattern).names;
  // Entry 0 of the names is not a file, so a size of 2 means one texture and makes listed[1]
  // valid.
  ASSERT_GE(listed.size(), 2u) << "the generated textures are missing from " << HS_GLYPH_DIR;
  EXPECT_EQ(state_.settings.TEXTR, listed[1]);
}

}  // namespace
}  // namespace hs::testing
