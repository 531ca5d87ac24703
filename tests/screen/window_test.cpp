// The window on a desktop: its first scale, resizing, full screen (F11 and
// Alt+Enter, never seen by the programs) and the state kept for the next
// start, under SDL's dummy video driver (a 1024 x 768 display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "scratch_folder.h"
#include "screen_sdl.h"
#include "sdl_events.h"
#include "textio.h"

namespace hs {
namespace {

// At 2560 x 1400 a scale of 3 would need 1440 rows, so the answer is 2; with 1600 rows it is 3. A
// 5120 x 2880 display could hold 6 but stays at 4.
TEST(ComfortableScale, LargestWholeScaleWithRoomUpToFour) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{1024, 768, 1}, {1366, 728, 1}, {1920, 1050, 2}, {1920, 1080, 2}, {2560, 1400, 2},
                        {2560, 1600, 3}, {3840, 2100, 4}, {5120, 2880, 4}, {800, 500, 1}, {640, 480, 1}};
  for (const Case& c : cases) EXPECT_EQ(ComfortableScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(WindowStateFile, RoundTripAndDamage) {
  testing_common::ScratchFolder folder("hs_window");
  const std::string file = folder.File(kWindowStateFile);
  EXPECT_EQ(ReadWindowState(file).scale, 0);  // none kept yet
  ASSERT_TRUE(WriteWindowState(file, {3, true}));
  // The exact bytes are checked: the scale, then 1 for full screen, each between spaces on a line
  // ended by CR and LF.
  EXPECT_EQ(*ReadWholeFile(file), " 3 \r\n 1 \r\n");
  EXPECT_EQ(ReadWindowState(file).scale, 3);
  EXPECT_TRUE(ReadWindowState(file).fullScreen);
  // Scale 0 stands for "nothing kept". A scale out of range, such as 99, rejects the state even
  // though the second line is well formed.
  for (const char* damaged : {"", "junk\r\n", " 99 \r\n 1 \r\n", "-2\r\n", " 0 \r\n"}) {
    ASSERT_TRUE(WriteRemadeFile(file, damaged));
    EXPECT_EQ(ReadWindowState(file).scale, 0) << damaged;
  }
}

// Opening is a call of its own rather than part of SetUp, so a test can open twice on one state
// file and so act out a restart.
class Window : public ::testing::Test {
 protected:
  void Open(int scale = 0) {
    // The old window has to go before the new one is built. Assigning alone would construct the
    // second screen while the first was still alive.
    screen_.reset();
    try {
      screen_ = std::make_unique<SdlScreen>("HORISTELL", scale, file_);
    } catch (const NoDisplay& e) {
      GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    window_ = SDL_GetWindowFromID(screen_->WindowId());
    ASSERT_NE(window_, nullptr);
  }
  void Key(SDL_Keycode key, Uint16 mod) { ASSERT_TRUE(testing_common::PushKeyDown(screen_->WindowId(), key, mod)); }
  // Order matters here: file_ is built from folder_, and screen_, declared later, is destroyed
  // before the folder is.
  testing_common::ScratchFolder folder_{"hs_window"};
  std::string file_ = folder_.File(kWindowStateFile);
  std::unique_ptr<SdlScreen> screen_;
  SDL_Window* window_ = nullptr;
};

TEST_F(Window, TitleAndFirstScale) {
  Open();
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "HORISTELL");
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The folder is new and holds no state, and Open passes scale 0, so the size has to come from
  // the display.
  const int scale = ComfortableScale(usable.w, usable.h);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 640 * scale);
  EXPECT_EQ(h, 480 * scale);
  EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE);
}

TEST_F(Window, ResizeKeepsAWholeScaleAndIsKept) {
  Open();
  struct Case {
    int w, h, scale;
  };
  // The smaller side decides: 1920 x 1200 holds 3 across but only 2 down, and 700 x 1500 only 1
  // across.
  for (const Case c : {Case{1300, 1000, 2}, Case{1920, 1200, 2}, Case{1950, 1500, 3}, Case{700, 1500, 1}}) {
    SDL_SetWindowSize(window_, c.w, c.h);
    screen_->Idle();
    EXPECT_EQ(screen_->DrawScale(), c.scale) << c.w << "x" << c.h;
    // The frame keeps its aspect: SDL's viewport is 640 x 480 times the scale.
    SDL_Rect view{};
    SDL_RenderGetViewport(SDL_GetRenderer(window_), &view);
    // Multiplying crosswise compares the ratio with 640 to 480 without the rounding of a division.
    EXPECT_EQ(view.w * 480, view.h * 640) << c.w << "x" << c.h;
    // The scale is already in the file while the window is open, not only after it closes.
    EXPECT_EQ(ReadWindowState(file_).scale, c.scale) << c.w << "x" << c.h;
  }
}

TEST_F(Window, F11AndAltEnterSwitchFullScreenAndTheProgramSeesNoKey) {
  Open();
  Key(SDLK_F11, 0);
  // ReadKey carries out the switch while it takes the key from the queue, and returns empty as if
  // nothing had been pressed.
  EXPECT_EQ(screen_->ReadKey(), "");
  EXPECT_TRUE(screen_->FullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_TRUE(ReadWindowState(file_).fullScreen);
  Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(screen_->ReadKey(), "");
  EXPECT_FALSE(screen_->FullScreen());
  EXPECT_FALSE(ReadWindowState(file_).fullScreen);
  // Shift+F11 and a plain Enter are the programs' keys.
  Key(SDLK_F11, KMOD_LSHIFT);
  Key(SDLK_RETURN, 0);
  EXPECT_EQ(screen_->ReadKey(), std::string(1, '\0') + static_cast<char>(133));
  EXPECT_EQ(screen_->ReadKey(), "\r");
  EXPECT_FALSE(screen_->FullScreen());
}

TEST_F(Window, TheNextStartOpensAsTheLastWasLeft) {
  Open();
  Key(SDLK_F11, 0);
  // The switch happens, and is written to the file, only when the queued key is read, so this must
  // come before the second Open.
  screen_->ReadKey();
  Open();
  EXPECT_TRUE(screen_->FullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // A kept scale larger than the display holds opens at what fits.
  ASSERT_TRUE(WriteWindowState(file_, {4, false}));
  Open();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // On a 1024 x 768 display the kept 4 comes down to 1, a window 640 wide.
  EXPECT_EQ(w, 640 * FittingScale(4, usable.w, usable.h));
}

}  // namespace
}  // namespace hs
