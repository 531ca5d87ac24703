// The window backend: its key translation, and, under SDL's dummy video
// driver, the events of a window as ReadKey and MouseState give them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "screen_sdl.h"
#include "sdl_events.h"

namespace hs {
namespace {

// A literal such as "\0H" would end at its zero byte when turned into a std::string, so the zero
// is built by count and the scan code appended. Codes above 127, such as 133 for F11, keep their
// bit pattern through the cast to char.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Makes key strings readable in failures, since they hold zero bytes and control characters.
// Reading each byte as unsigned char prints 133 as 133, even where char is signed. Ext(72) becomes
// "[0 72]" and the empty string "[]".
std::string Shown(const std::string& k) {
  std::string s;
  for (unsigned char c : k) s += (s.empty() ? "" : " ") + std::to_string(c);
  return "[" + s + "]";
}

// One row: a key with its SDL modifier bits, and the exact bytes a program should receive. An
// empty text means that the key gives nothing.
struct KeyCase {
  SDL_Keycode key;
  Uint16 mod;
  std::string text;
};

// Modifiers select another code for function keys: F1 is 59 alone and 84 with Shift. For the
// arrows, Home and Delete they change nothing. Plain F11 has a code at this level too, although
// the window takes that key for full screen before ReadKey returns it.
TEST(KeyPressText, ExtendedKeysAreCodeZeroAndTheScanCode) {
  const KeyCase cases[] = {
      {SDLK_UP, 0, Ext(72)},          {SDLK_DOWN, 0, Ext(80)},       {SDLK_LEFT, 0, Ext(75)},
      {SDLK_RIGHT, 0, Ext(77)},       {SDLK_HOME, 0, Ext(71)},       {SDLK_END, 0, Ext(79)},
      {SDLK_PAGEUP, 0, Ext(73)},      {SDLK_PAGEDOWN, 0, Ext(81)},   {SDLK_INSERT, 0, Ext(82)},
      {SDLK_DELETE, 0, Ext(83)},      {SDLK_F1, 0, Ext(59)},         {SDLK_F2, 0, Ext(60)},
      {SDLK_F5, 0, Ext(63)},          {SDLK_F9, 0, Ext(67)},         {SDLK_F10, 0, Ext(68)},
      {SDLK_F11, 0, Ext(133)},        {SDLK_F12, 0, Ext(134)},       {SDLK_F1, KMOD_LSHIFT, Ext(84)},
      {SDLK_F10, KMOD_RCTRL, Ext(103)}, {SDLK_F3, KMOD_LALT, Ext(106)}, {SDLK_TAB, KMOD_LSHIFT, Ext(15)},
      {SDLK_a, KMOD_LALT, Ext(30)},   {SDLK_x, KMOD_LALT, Ext(45)},  {SDLK_q, KMOD_RALT, Ext(16)},
      {SDLK_1, KMOD_LALT, Ext(120)},  {SDLK_0, KMOD_LALT, Ext(129)},
      // Arrows and Delete whatever the lock states and modifiers are.
      {SDLK_LEFT, KMOD_NUM | KMOD_CAPS, Ext(75)}, {SDLK_DELETE, KMOD_LSHIFT, Ext(83)},
      {SDLK_HOME, KMOD_LCTRL, Ext(71)},
      // The keypad without Num Lock moves the cursor.
      {SDLK_KP_8, 0, Ext(72)},        {SDLK_KP_2, 0, Ext(80)},       {SDLK_KP_4, 0, Ext(75)},
      {SDLK_KP_6, 0, Ext(77)},        {SDLK_KP_7, 0, Ext(71)},       {SDLK_KP_1, 0, Ext(79)},
      {SDLK_KP_9, 0, Ext(73)},        {SDLK_KP_3, 0, Ext(81)},       {SDLK_KP_0, 0, Ext(82)},
      {SDLK_KP_PERIOD, 0, Ext(83)},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row. The key name
  // and modifier value tell the rows apart.
  for (const KeyCase& c : cases)
    EXPECT_EQ(Shown(KeyPressText(c.key, c.mod)), Shown(c.text)) << SDL_GetKeyName(c.key) << " mod " << c.mod;
}

// Caps Lock has no effect: with Shift as well, the letter is still a capital. Ctrl with a letter
// gives its place in the alphabet, so Ctrl+C is 3 and Ctrl+Z is 26. Ctrl with Alt gives nothing,
// though Alt+A alone has a scan code. The keypad 5 types only under Num Lock, as it has no cursor
// movement to fall back on.
TEST(KeyPressText, CharactersAsOnAUsKeyboardWithCapsLockOff) {
  const KeyCase cases[] = {
      {SDLK_a, 0, "a"},           {SDLK_z, 0, "z"},           {SDLK_a, KMOD_LSHIFT, "A"},
      {SDLK_m, KMOD_RSHIFT, "M"}, {SDLK_a, KMOD_CAPS, "a"},   {SDLK_a, KMOD_CAPS | KMOD_LSHIFT, "A"},
      {SDLK_1, 0, "1"},           {SDLK_0, 0, "0"},           {SDLK_SPACE, 0, " "},
      {SDLK_1, KMOD_LSHIFT, "!"}, {SDLK_2, KMOD_LSHIFT, "@"}, {SDLK_3, KMOD_LSHIFT, "#"},
      {SDLK_4, KMOD_LSHIFT, "$"}, {SDLK_5, KMOD_LSHIFT, "%"}, {SDLK_6, KMOD_LSHIFT, "^"},
      {SDLK_7, KMOD_LSHIFT, "&"}, {SDLK_8, KMOD_LSHIFT, "*"}, {SDLK_9, KMOD_LSHIFT, "("},
      {SDLK_0, KMOD_RSHIFT, ")"}, {SDLK_1, KMOD_CAPS, "1"},   {SDLK_MINUS, 0, "-"},
      {SDLK_MINUS, KMOD_LSHIFT, "_"}, {SDLK_EQUALS, KMOD_LSHIFT, "+"}, {SDLK_SLASH, KMOD_LSHIFT, "?"},
      {SDLK_PERIOD, 0, "."},      {SDLK_COMMA, KMOD_LSHIFT, "<"}, {SDLK_SEMICOLON, KMOD_LSHIFT, ":"},
      {SDLK_QUOTE, KMOD_LSHIFT, "\""}, {SDLK_BACKQUOTE, KMOD_LSHIFT, "~"}, {SDLK_BACKSLASH, KMOD_LSHIFT, "|"},
      {SDLK_LEFTBRACKET, KMOD_LSHIFT, "{"}, {SDLK_RIGHTBRACKET, 0, "]"},
      {SDLK_RETURN, 0, "\r"},     {SDLK_KP_ENTER, 0, "\r"},   {SDLK_ESCAPE, 0, "\x1b"},
      {SDLK_BACKSPACE, 0, "\b"},  {SDLK_TAB, 0, "\t"},        {SDLK_c, KMOD_LCTRL, "\x03"},
      {SDLK_z, KMOD_RCTRL, "\x1a"},
      // The keypad with Num Lock types; its signs type always.
      {SDLK_KP_1, KMOD_NUM, "1"}, {SDLK_KP_9, KMOD_NUM, "9"}, {SDLK_KP_0, KMOD_NUM, "0"},
      {SDLK_KP_5, KMOD_NUM, "5"}, {SDLK_KP_PERIOD, KMOD_NUM, "."}, {SDLK_KP_PLUS, 0, "+"},
      {SDLK_KP_MINUS, KMOD_NUM, "-"}, {SDLK_KP_MULTIPLY, 0, "*"}, {SDLK_KP_DIVIDE, 0, "/"},
      // Nothing for keys that type nothing here.
      {SDLK_KP_5, 0, ""},         {SDLK_LSHIFT, KMOD_LSHIFT, ""}, {SDLK_CAPSLOCK, KMOD_CAPS, ""},
      {SDLK_1, KMOD_LCTRL, ""},   {SDLK_a, KMOD_LCTRL | KMOD_LALT, ""}, {0xE9 /* e acute */, 0, ""},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(Shown(KeyPressText(c.key, c.mod)), Shown(c.text)) << SDL_GetKeyName(c.key) << " mod " << c.mod;
}

TEST(WindowShowing, TheRendererOnlyWhereGraphicsHardwareCanDraw) {
  struct Case {
    DisplayFacts facts;
    WindowShowing want;
  };
  // The facts stand in the order named renderer, software drawing asked for, graphics device
  // present, video driver. A named renderer outranks the other three, which is why "software"
  // still gives kRenderer. With no name, any one of the others can force the surface.
  const Case cases[] = {
      {{"", false, false, "x11"}, WindowShowing::kSurface},        // no graphics device: a virtual machine, Xvfb
      {{"", false, true, "x11"}, WindowShowing::kRenderer},        // a graphics card
      {{"", false, true, "wayland"}, WindowShowing::kRenderer},
      {{"", true, true, "x11"}, WindowShowing::kSurface},          // OpenGL asked to draw in software
      {{"", false, true, "dummy"}, WindowShowing::kSurface},       // no display at all
      {{"opengl", false, false, "x11"}, WindowShowing::kRenderer}, // a renderer named by the user
      {{"software", true, true, "x11"}, WindowShowing::kRenderer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseWindowShowing(c.facts), c.want)
        << "named '" << c.facts.namedRenderer << "' software " << c.facts.softwareGlAsked << " device "
        << c.facts.graphicsDevice << " driver " << c.facts.videoDriver;
}

// The Radeon row guards against matching too loosely: its name contains "LLVM 15.0.6", just as the
// llvmpipe one does, yet it is hardware. An empty name does not count as software either.
TEST(WindowShowing, SoftwareRasterisersAreKnownByName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast"})
    EXPECT_TRUE(SoftwareGlRenderer(name)) << name;
  for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                           "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", ""})
    EXPECT_FALSE(SoftwareGlRenderer(name)) << name;
}

// The rectangle is half open: x2 and y2 lie one past the last changed pixel, so a single pixel at
// 10,20 gives 10,20 to 11,21. Two equal frames give an empty one.
TEST(ChangedArea, TheRectangleOfThePixelsThatDiffer) {
  const std::vector<uint8_t> blank(static_cast<size_t>(kScreenWidth * kScreenHeight), 0);
  EXPECT_TRUE(ChangedArea(blank, blank).Empty());
  struct Case {
    std::vector<std::pair<int, int>> pixels;
    FrameChange want;
  };
  // In the last row the pixels are out of order and x falls while y rises, so both ends of each
  // axis have to be tracked separately. Columns 100 to 300 and rows 5 to 7 give 100,5,301,8, whose
  // corner 100,5 is not itself a changed pixel.
  const Case cases[] = {
      {{{10, 20}}, {10, 20, 11, 21}},
      {{{0, 0}, {639, 479}}, {0, 0, 640, 480}},
      {{{300, 5}, {100, 7}, {200, 6}}, {100, 5, 301, 8}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> frame = blank;
    // Frames hold one byte per pixel, row after row, so pixel 10,20 is at 20 * kScreenWidth + 10.
    // The 9 matters only in being different from the blank frame's 0.
    for (auto [x, y] : c.pixels) frame[static_cast<size_t>(y * kScreenWidth + x)] = 9;
    const FrameChange got = ChangedArea(blank, frame);
    EXPECT_EQ(std::make_tuple(got.x1, got.y1, got.x2, got.y2), std::make_tuple(c.want.x1, c.want.y1, c.want.x2, c.want.y2))
        << c.pixels.size() << " pixels from " << c.pixels[0].first << "," << c.pixels[0].second;
  }
}

// The wanted scale is an upper limit, and the tighter side decides below it. For 2560 x 1400 and a
// wish of 3, the width would hold 4 but the height only 2, so the result is 2. The row with 1279
// is one pixel too narrow for 2. The result does not drop below 1, even where 600 x 400 cannot
// hold the frame.
TEST(FittingScale, LargestIntegerScaleThatFits) {
  struct Case {
    int wanted, width, height, scale;
  };
  const Case cases[] = {{2, 1920, 1050, 2}, {2, 1366, 728, 1}, {2, 1280, 960, 2}, {2, 1279, 960, 1},
                        {3, 2560, 1400, 2}, {4, 2560, 1920, 4}, {2, 600, 400, 1},  {1, 3840, 2100, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(FittingScale(c.wanted, c.width, c.height), c.scale) << c.wanted << " " << c.width << "x" << c.height;
}

// The window backend under the dummy driver, events sent as the window
// system would send them.
class SdlWindow : public ::testing::Test {
 protected:
  // SDL reads this variable when its video part starts, so it has to be set before the first
  // screen is made. The final 1 replaces a value already in the environment.
  static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    try {
      screen_ = std::make_unique<SdlScreen>("test", 2);
    } catch (const NoDisplay& e) {
      // A skip inside SetUp also keeps the test body from running, so no test goes on to use a
      // null screen_.
      GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    window_ = SDL_GetWindowFromID(screen_->WindowId());
    ASSERT_NE(window_, nullptr);
  }
  void Key(SDL_Keycode key, Uint16 mod) { ASSERT_TRUE(testing_common::PushKeyDown(screen_->WindowId(), key, mod)); }
  void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = screen_->WindowId();
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error. Comparing with 1 catches both failures.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = screen_->WindowId();
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // The flag down sets the event type and the state together, so the two cannot contradict each
  // other. Positions are in window coordinates, not screen pixels.
  void Button(int x, int y, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = screen_->WindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Resizes the window and lets the renderer see the new size.
  void Resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    screen_->Idle();
    int gw = 0, gh = 0;
    SDL_GetWindowSize(window_, &gw, &gh);
    // Reading the size back makes sure that the window really took it; otherwise the expected
    // positions of the calling test would rest on a wrong scale and border.
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
  }

  std::unique_ptr<SdlScreen> screen_;
  // Borrowed from screen_ and looked up by its id, so it must not be destroyed here or used after
  // screen_ is gone.
  SDL_Window* window_ = nullptr;
};

// Waiting for input shows the frame only when it changed or when the
// window asks for it again: an idle program draws nothing.
TEST_F(SdlWindow, TheFrameIsShownOnlyWhenItChanged) {
  // Gets the showing of the fresh window out of the way, so that the count taken next is a steady
  // base.
  screen_->Idle();
  const long start = screen_->PresentCount();
  for (int i = 0; i < 20; ++i) {
    screen_->Idle();
    screen_->ReadKey();
    screen_->MouseState();
  }
  EXPECT_EQ(screen_->PresentCount(), start);
  // Drawing alone shows nothing; the next Idle does, once, and the Idle after it finds nothing
  // new.
  screen_->PutPixel(10, 10, 12);
  screen_->Idle();
  EXPECT_EQ(screen_->PresentCount(), start + 1);
  screen_->Idle();
  EXPECT_EQ(screen_->PresentCount(), start + 1);
  // An exposed window has lost its contents, so the frame must be shown again although no pixel of
  // it changed.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = screen_->WindowId();
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  screen_->Idle();
  EXPECT_EQ(screen_->PresentCount(), start + 2);
}

// Without graphics hardware (the dummy driver can use none) the frame goes into
// the window's surface, and a change sends only its rectangle, scaled.
TEST_F(SdlWindow, OnlyTheChangedRectangleIsSent) {
  EXPECT_EQ(screen_->ShowingName(), "surface");
  // Brings the window up to date first, so that the next Present differs by the box alone.
  screen_->Present();
  const int scale = screen_->DrawScale();
  screen_->FillBox(100, 100, 109, 103, 12);
  screen_->Present();
  // Both corners of FillBox are included: columns 100 to 109 and rows 100 to 103 make 10 x 4
  // pixels. Each becomes a square of scale by scale, so 40 are sent at scale 1 and 160 at scale 2.
  EXPECT_EQ(screen_->LastPixelsSent(), 10L * 4 * scale * scale);
  screen_->Present();
  EXPECT_EQ(screen_->LastPixelsSent(), 0);
  // A colour change shows the whole frame again.
  screen_->SetPalette(12, 63, 0, 0);
  screen_->Present();
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  // The count covers the entire window, borders included, and not just the scaled frame.
  EXPECT_EQ(screen_->LastPixelsSent(), static_cast<long>(w) * h);
  // The window's pixels are the frame's, scaled and centred.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  ASSERT_NE(surface, nullptr);
  // The space left over is split evenly on both sides, which puts screen pixel x,y at ox + x *
  // scale, oy + y * scale.
  const int ox = (w - kScreenWidth * scale) / 2, oy = (h - kScreenHeight * scale) / 2;
  // Reads one window pixel as red, green and blue. Rows are stepped by pitch, since a row may be
  // padded beyond its pixels, and the copy takes only as many bytes as the format uses.
  auto pixel = [&](int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, surface->format, &r, &g, &b);
    return std::make_tuple(int{r}, int{g}, int{b});
  };
  // Palette parts run to 63, so a red of 63 must come out as 255. The three samples are the box's
  // first pixel, its very last one, and the one just right of it, which must still be black.
  EXPECT_EQ(pixel(ox + 100 * scale, oy + 100 * scale), std::make_tuple(255, 0, 0));
  EXPECT_EQ(pixel(ox + 110 * scale - 1, oy + 104 * scale - 1), std::make_tuple(255, 0, 0));
  EXPECT_EQ(pixel(ox + 110 * scale, oy + 100 * scale), std::make_tuple(0, 0, 0));
}

TEST_F(SdlWindow, OpensAtTheLargestScaleTheDisplayHolds) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The fixture asks for scale 2. On a usable area of 1024 x 768 that would need 1280 x 960, so
  // the window opens at 640 x 480.
  const int scale = FittingScale(2, usable.w, usable.h);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 640 * scale) << usable.w << "x" << usable.h;
  EXPECT_EQ(h, 480 * scale) << usable.w << "x" << usable.h;
}

TEST_F(SdlWindow, KeysComeInTheOrderPressedAndTextAddsOnlyOtherCharacters) {
  // What the window system sends for Shift+1, an arrow, a letter with Caps
  // Lock on, and a key of another layout: the key, then its text.
  Key(SDLK_1, KMOD_LSHIFT);
  // The key press has already given "!", so this text must not add a second one. The "Q" below is
  // dropped likewise, and the "q" of the key stands.
  Text("!");
  Key(SDLK_RIGHT, 0);
  Key(SDLK_q, KMOD_CAPS);
  Text("Q");
  Key(0xE9, 0);
  // The key 0xE9 gives nothing by itself, so here the text event is the only source of the
  // character.
  Text("\xC3\xA9");  // e acute: code 130 of the character set
  EXPECT_EQ(Shown(screen_->ReadKey()), Shown("!"));
  EXPECT_EQ(Shown(screen_->ReadKey()), Shown(Ext(77)));
  EXPECT_EQ(Shown(screen_->ReadKey()), Shown("q"));
  EXPECT_EQ(Shown(screen_->ReadKey()), Shown(std::string(1, static_cast<char>(130))));
  // An empty string means that no key is waiting. It also proves that the texts left no extra
  // characters behind.
  EXPECT_EQ(screen_->ReadKey(), "");
}

TEST_F(SdlWindow, MousePositionsComeBackInScreenPixelsAtAnyScale) {
  ASSERT_EQ(screen_->MouseReset(), 1);
  struct Case {
    int windowW, windowH;  // the window's size
    int x, y;              // a position in the window
    int sx, sy;            // the screen pixel under it
  };
  // The scale is the largest whole one that fits, and the rest is border. At 1300 x 1000 the scale
  // is 2 with borders of 10 and 20, so 610,420 gives (610 - 10) / 2 = 300 and (420 - 20) / 2 =
  // 200. Positions in a border go to the nearest edge pixel: 5,5 becomes 0,0. At 1920 x 1440 the
  // scale is 3, and 302,151 divides down to 100,50.
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 0},       {1280, 960, 1279, 959, 639, 479}, {1280, 960, 601, 401, 300, 200},
      {640, 480, 123, 456, 123, 456}, {1300, 1000, 610, 420, 300, 200}, {1300, 1000, 5, 5, 0, 0},
      {1300, 1000, 1299, 999, 639, 479}, {1000, 700, 180 + 320, 110 + 240, 320, 240},
      {1920, 1440, 3 * 100 + 2, 3 * 50 + 1, 100, 50},
  };
  for (const Case& c : cases) {
    Resize(c.windowW, c.windowH);
    Motion(c.x, c.y);
    const MouseInfo m = screen_->MouseState();
    EXPECT_EQ(m.x, c.sx) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
    EXPECT_EQ(m.y, c.sy) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
  }
}

TEST_F(SdlWindow, ClicksAndButtons) {
  ASSERT_EQ(screen_->MouseReset(), 1);
  // This size makes the scale exactly 2 without borders, so the click at 200,100 belongs to screen
  // pixel 100,50.
  Resize(1280, 960);
  // A click shorter than one poll is still seen, once, at its place.
  Button(200, 100, SDL_BUTTON_LEFT, true);
  Button(200, 100, SDL_BUTTON_LEFT, false);
  // Press and release are both queued before this first poll. The poll must still report the
  // button, and the next one must not.
  MouseInfo m = screen_->MouseState();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.y, 50);
  EXPECT_EQ(screen_->MouseState().buttons, 0);
  // A held right button stays down.
  Button(20, 20, SDL_BUTTON_RIGHT, true);
  // Buttons are bits: left is 1 and right is 2. Asking does not clear a button that is still held.
  EXPECT_EQ(screen_->MouseState().buttons, 2);
  EXPECT_EQ(screen_->MouseState().buttons, 2);
  Button(20, 20, SDL_BUTTON_RIGHT, false);
  EXPECT_EQ(screen_->MouseState().buttons, 0);
  // The pointer placed by the program.
  screen_->MouseMoveTo(639, 60);
  // MouseMoveTo takes screen pixels, so the position comes back unchanged although the window is
  // twice as large.
  m = screen_->MouseState();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 60);
}

TEST_F(SdlWindow, TicksCountFromMidnight) {
  const uint32_t t = screen_->Ticks();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60 + local.tm_sec;
  // Within a few seconds of the wall clock (and of a midnight between).
  const double diff = std::abs(t / kTicksPerSecond - seconds);
  // If midnight falls between the two readings, the ticks may stand for 86399 seconds and the
  // clock for 0. The difference is then nearly a full day, which the second condition accepts.
  EXPECT_TRUE(diff < 3 || diff > 86400 - 3) << t << " ticks at " << seconds << " s";
  EXPECT_LT(t, kTicksInADay);
}

TEST_F(SdlWindow, CapsLockOffKeepsTheOtherLocks) {
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_NUM));
  screen_->CapsLockOff();
  // The mask leaves out the other modifier bits, so only the two locks set above are compared.
  EXPECT_EQ(SDL_GetModState() & (KMOD_CAPS | KMOD_NUM), KMOD_NUM);
}

}  // namespace
}  // namespace hs
