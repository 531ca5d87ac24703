// screen_sdl: the window backend of the screen layer (SDL2).
//
// Owns: the window, the translation of window input into ReadKey strings
// and 640 x 480 mouse positions, the pointer, the tick counter.
// Does not own: drawing (screen_layer.h); it only shows the frame.
// Depends on: SDL2.
//
// The frame is drawn at the largest whole-number scale the window holds,
// centred on black and without smoothing, palette levels shown as
// level x 255 / 63; mouse positions come back in 640 x 480 whatever the
// window's size. F11 and Alt+Enter switch full screen on and off (the
// programs never see those keys). Runs under SDL's dummy video driver
// (SDL_VIDEODRIVER=dummy) without a window.
//
// How the frame reaches the window is chosen for speed where the program
// runs (ChooseWindowShowing): on a display with graphics hardware SDL's
// accelerated renderer scales a texture of the frame; where OpenGL could
// only rasterise in software (no graphics device, LIBGL_ALWAYS_SOFTWARE,
// or a renderer that turns out to be llvmpipe, softpipe or swrast: virtual
// machines, remote desktops, Xvfb) the program scales the frame into the
// window's own surface itself and sends the display only the rectangle
// that changed. SDL_RENDER_DRIVER, when set, names the renderer to use.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "screen_layer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace hs {

// The ReadKey text of one key press: `keycode` is the SDL_Keycode and
// `modifiers` the SDL_Keymod of the press. As a PC with a US keyboard
// gives them, with Caps Lock always off: letters, digits and punctuation
// as on the US layout (capitals and the upper symbols, "!" for Shift+1,
// only with Shift); Ctrl+letter the control code; cursor keys, Insert,
// Delete and the function keys (also with Shift, Ctrl or Alt), Alt+letter
// and Alt+digit as code 0 and the key's scan code; the keypad types with
// Num Lock on and moves the cursor with it off. "" for a key that types
// nothing (a lone modifier, a key of another layout: the text input gives
// those characters).
std::string KeyPressText(int32_t keycode, uint16_t modifiers);

// The largest integer scale, at most `wanted`, at which a 640 x 480 frame
// fits into a usable display area of width x height (1 when none does).
int FittingScale(int wanted, int width, int height);

// The scale of a first window on a usable display area of width x height:
// the largest whole number up to 4 at which the window and its frame fit
// with room to spare (64 pixels of height for the title bar and panels).
int ComfortableScale(int width, int height);

// The file of ours, in the programs' data folder, that keeps the window's
// scale and full-screen state from one start to the next: two numeric
// lines (scale 1..8, full screen 0 or 1).
inline constexpr const char* kWindowStateFile = "HSWINDOW.DAT";
// The window class of every window the suite opens (X11 WM_CLASS, the
// Wayland app id): the desktop entry's StartupWMClass, so that a dock
// groups the programs' windows with their menu entry. SDL takes it from
// SDL_VIDEO_X11_WMCLASS / SDL_VIDEO_WAYLAND_WMCLASS and otherwise names the
// window after the program (CHARTIN, HSTEL).
inline constexpr const char* kWindowClass = "HORISTELL";
// Sets those for SDL before it starts, where the user has not set them.
void NameWindowClass();
struct WindowState {
  int scale = 0;  // 0: none kept
  bool fullScreen = false;
};
WindowState ReadWindowState(const std::string& path);
bool WriteWindowState(const std::string& path, const WindowState& state);

// The key script of a headless run of the built programs: when the
// environment variable HORISTELL_KEYS names a file, the window takes the
// file's first line as keys it types itself, one at a time once the program
// has waited a little for input, and writes the file back without that line,
// so that the next program of the suite (after a hand-over) takes the next
// one. The tests run HSTEL and CHARTIN one after the other this way under
// the dummy video driver.
inline constexpr const char* kKeyScriptVariable = "HORISTELL_KEYS";
// A line of the key script as ReadKey texts: characters as they stand;
// "\r" Enter, "\e" Escape, "\b" Backspace, "\t" Tab, "\\" a backslash,
// "\kNN" the extended key of scan code NN (two decimal digits).
std::vector<std::string> ParseKeyScript(std::string_view line);
// The keys of the first line of the script file, the file written back
// without it; none when the file is missing or empty.
std::vector<std::string> TakeKeyScriptLine(const std::string& path);

// How the window shows the frame.
enum class WindowShowing {
  kSurface,   // scaled by the program into the window's surface, changes only
  kRenderer,  // through an SDL renderer (a texture scaled by it)
};
// What the choice rests on: SDL_RENDER_DRIVER's value, whether
// LIBGL_ALWAYS_SOFTWARE is set, whether a graphics device is there, and
// SDL's video driver.
struct DisplayFacts {
  std::string namedRenderer;
  bool softwareGlAsked = false;
  bool graphicsDevice = false;
  std::string videoDriver;
};
DisplayFacts FactsOfThisMachine();
// A renderer when one is named, or when a graphics device may draw for a
// display driver that can use it (not SDL's dummy or offscreen ones);
// otherwise the window's surface.
WindowShowing ChooseWindowShowing(const DisplayFacts& facts);
// True for the OpenGL renderer names of software rasterisers (Mesa's
// llvmpipe, softpipe and swrast, "Software Rasterizer").
bool SoftwareGlRenderer(std::string_view glRenderer);

// The part of a 640 x 480 frame of indices that differs from the frame
// shown before: x1 <= x < x2, y1 <= y < y2; empty when x1 == x2.
struct FrameChange {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Empty() const { return x1 >= x2 || y1 >= y2; }
};
FrameChange ChangedArea(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& frame);

class SdlScreen : public ScreenLayer {
 public:
  // Opens the window; throws NoDisplay with SDL's reason when no display
  // can be opened. `scale` 0 is the scale kept in `stateFile`, or the
  // comfortable one for the display; the window never opens larger than
  // the display holds. `stateFile` "" keeps nothing.
  explicit SdlScreen(const std::string& title = "HORISTELL", int scale = 2, std::string stateFile = "");
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  std::string ReadKey() override;
  int MouseReset() override;
  void MouseShow() override;
  void MouseHide() override;
  MouseInfo MouseState() override;
  void MouseMoveTo(int x, int y) override;
  uint32_t Ticks() override;
  void CapsLockOff() override;
  void Idle() override;
  void Present() override;
  void ResumeAfterClose() override { closeRequested_ = false; }
  double Seconds() override;
  void Wait(double seconds) override;

  // SDL's id of the window (tests send it events).
  uint32_t WindowId() const;
  bool FullScreen() const { return state_.fullScreen; }
  // The whole-number scale the frame is drawn at in the window now.
  int DrawScale() const;
  // How many frames were shown so far (the frame is shown only when it
  // changed, or when the window asks for it again).
  long PresentCount() const { return presents_; }
  // "surface", or the name of the SDL renderer in use ("opengl" ...).
  const std::string& ShowingName() const { return showingName_; }
  // Window pixels sent to the display by the last Present.
  long LastPixelsSent() const { return lastPixelsSent_; }

 private:
  void Pump();                       // window events into the key queue
  void PresentIfDue();               // shows a changed frame, at most 60 times a second
  void WaitForEvent(double seconds); // sleeps until an event comes or the time is up
  void ThrowIfClosed() const;        // WindowClosed once the typed keys are read
  void HandleKey(const SDL_Event& e);
  void HandleText(const char* utf8);
  void ToggleFullScreen();
  void KeepWindowState();            // writes stateFile_ when the state changed
  void OpenShowing();                // the renderer and texture, or the surface
  void PresentToSurface(bool whole);
  void PresentToRenderer(bool whole);
  // The frame pixel under a window position (surface showing).
  MouseInfo FramePosition(int windowX, int windowY) const;
  struct Placement {
    int scale = 1, x = 0, y = 0;  // the frame's scale and top-left in the window
  };
  Placement PlacementIn(int width, int height) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::deque<std::string> keys_;
  std::deque<std::string> script_;  // keys of the key script still to type
  double lastScripted_ = 0;         // when the last of them was typed
  std::chrono::steady_clock::time_point start_;
  double dayOffset_ = 0;   // seconds since midnight at start_
  double lastPresent_ = -1;
  uint64_t presentedChanges_ = 0;   // ChangeCount() at the last Present
  bool exposed_ = true;             // the window needs the frame again
  bool closeRequested_ = false;
  bool eventsWake_ = false;         // the driver wakes a waiting program on input
  long presents_ = 0;
  bool mousePresent_ = false;
  int mouseCursor_ = -1;
  MouseInfo mouse_{};
  int pressed_ = 0;  // buttons pressed since the last MouseState
  std::vector<uint32_t> pixels_;
  std::string showingName_;
  std::vector<uint8_t> shown_;             // the frame as last shown
  std::array<std::array<uint8_t, 3>, 16> shownPalette_{};
  int shownWidth_ = 0, shownHeight_ = 0;   // the window surface's size then
  bool shownOnce_ = false;
  long lastPixelsSent_ = 0;
  std::string stateFile_;
  WindowState state_;   // as last kept
};

}  // namespace hs
