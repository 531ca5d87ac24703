// screen_sdl: the window backend of the screen layer (SDL2).
//
// Owns: the window, the translation of window input into ReadKey strings
// and 640 x 480 mouse positions, the pointer, the tick counter.
// Does not own: drawing (screen_layer.h); it only shows the frame.
// Depends on: SDL2.
//
// The frame is drawn with integer scaling (2x by default) into a resizable
// window, palette levels shown as level x 255 / 63. Runs under SDL's dummy
// video driver (SDL_VIDEODRIVER=dummy) without a window.
#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "screen_layer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace hs {

class WindowClosed : public InputEnded {
 public:
  using InputEnded::InputEnded;
};

class SdlScreen : public ScreenLayer {
 public:
  // Opens the window; throws NoDisplay with SDL's reason when no display
  // can be opened.
  explicit SdlScreen(const std::string& title = "HORISTELL", int scale = 2);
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
  double Seconds() override;
  void Wait(double seconds) override;

 private:
  void Pump();                       // window events into the key queue
  void PresentIfDue();               // keeps the window current while polling
  void HandleKey(const SDL_Event& e);
  void HandleText(const char* utf8);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::deque<std::string> keys_;
  std::chrono::steady_clock::time_point start_;
  double dayOffset_ = 0;   // seconds since midnight at start_
  double lastPresent_ = -1;
  bool mousePresent_ = false;
  int mouseCursor_ = -1;
  MouseInfo mouse_{};
  int pressed_ = 0;  // buttons pressed since the last MouseState
  std::vector<uint32_t> pixels_;
};

}  // namespace hs
