/*
 * Shows the 640 x 480 palette frame in an SDL window and turns window events into the key strings
 * and mouse states that programs poll for. Pump sorts events into keys_, mouse_, pressed_ and a
 * few flags; ReadKey, MouseState, Ticks, Idle and Wait all run it, so any of these loops keeps the
 * window alive. The same calls show the frame when changes_ has moved past presentedChanges_ or
 * exposed_ is set. Present sends the whole frame or the changed rectangle to a renderer's texture
 * or to the window's surface, a choice OpenShowing makes once while the window is constructed.
 */
#include "screen_sdl.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "textio.h"

namespace hs {

namespace {

// The least time PresentIfDue leaves between two frames, an exposed window excepted, and the
// longest single sleep inside Wait. Idle and direct calls of Present are not held to it.
constexpr double kFrameInterval = 1.0 / 60;

// The zero byte needs the count-and-character constructor: a plain "\0" literal would convert to
// an empty string and the prefix would be lost.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// PC scan codes of the letter keys a..z, sent with Alt.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The keys of the US layout that type a character, and what they type
// with Shift.
constexpr std::string_view kUsPlain = "`1234567890-=[]\\;',./";
constexpr std::string_view kUsShifted = "~!@#$%^&*()_+{}|:\"<>?";
// KeyPressText finds a character in the first table and takes the same position in the second, as
// '2' at index 2 gives '@', so a length mismatch would shift pairs or read past the end.
static_assert(kUsPlain.size() == kUsShifted.size());

// The extended key of an SDL key, 0 when it is none.
int ExtendedScan(SDL_Keycode sym, Uint16 mod) {
  const bool num = (mod & KMOD_NUM) != 0;
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // F1..F10 are 59..68; with Shift 84.., Ctrl 94.., Alt 104...
    const int base = (mod & KMOD_ALT) ? 104 : (mod & KMOD_CTRL) ? 94 : (mod & KMOD_SHIFT) ? 84 : 59;
    // With several modifiers held, Alt wins over Ctrl and Ctrl over Shift. Ctrl+F3 gives 94 + 2 =
    // 96.
    return base + static_cast<int>(sym - SDLK_F1);
  }
  switch (sym) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    // F11 and F12 give one code whatever modifiers are held. An unmodified F11 does not get this
    // far from the window, since HandleKey uses it for full screen.
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    default: break;
  }
  if (num) return 0;  // with Num Lock the keypad types digits
  switch (sym) {
    case SDLK_KP_8: return 72;
    case SDLK_KP_2: return 80;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_7: return 71;
    case SDLK_KP_1: return 79;
    case SDLK_KP_9: return 73;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
  }
}

// What a keypad key types: the signs always, the digits and the point
// with Num Lock on; 0 for none.
char KeypadCharacter(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: break;
  }
  if (!numLock) return 0;
  if (sym == SDLK_KP_PERIOD) return '.';
  if (sym == SDLK_KP_0) return '0';
  // SDL numbers the keypad keys 1 to 9 in sequence and puts 0 after 9, hence the separate test for
  // 0 above.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<char>('1' + (sym - SDLK_KP_1));
  return 0;
}

// Seconds since local midnight now.
double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // std::tm holds whole seconds only; the difference between now and t restores the fraction, so
  // that 10:00:05.25 gives 36005.25 and ticks do not start on a rounded second.
  const double frac =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

}  // namespace

// Has to run before SDL_Init to take effect. The final 0 leaves a value that the environment
// already sets.
void NameWindowClass() {
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
}

SdlScreen::SdlScreen(const std::string& title, int scale, std::string stateFile)
    : pixels_(static_cast<size_t>(kScreenWidth * kScreenHeight), 0), stateFile_(std::move(stateFile)) {
  // Without an explicit SDL_VIDEODRIVER only real displays count: SDL's
  // own fallback to an invisible offscreen driver is not a display.
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as no display.
  const bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  const bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
  if (!forced || !*forced) {
    std::string drivers;
    if (x11) drivers += "x11,";
    if (wayland) drivers += "wayland,";
    drivers += "KMSDRM";
    // SDL tries the names in the order given, so KMSDRM has its turn only when no X11 or Wayland
    // display is named or those fail to open.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  NameWindowClass();
  // The window's surface is the display's own memory (shared with the X
  // server), not a texture of a renderer SDL would make for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string reason = SDL_GetError();
    // The hint is added only when the drivers were chosen here and neither display variable was
    // set; a forced driver's own error is passed on unchanged.
    if ((!forced || !*forced) && !x11 && !wayland) reason = "DISPLAY is not set (" + reason + ")";
    throw NoDisplay(reason);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const WindowState kept = stateFile_.empty() ? WindowState{} : ReadWindowState(stateFile_);
  SDL_Rect usable{};
  const bool knowDisplay = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  // A scale of 0 or less means "choose one": the kept scale first, then the comfortable one for
  // the display, then 2 when the display's size is not known.
  if (scale <= 0) scale = kept.scale > 0 ? kept.scale : knowDisplay ? ComfortableScale(usable.w, usable.h) : 2;
  // Applies to a requested or kept scale too: 4 asked for on a usable area of 1366 x 768 comes
  // down to 1, because 768 / 480 is 1.
  if (knowDisplay) scale = FittingScale(scale, usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (kept.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                             kScreenHeight * scale, flags);
  // Even when the window opens full screen, the scale stays recorded as the one for the windowed
  // form, and KeepWindowState relies on that.
  state_ = WindowState{scale, kept.fullScreen};
  if (window_) {
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    // The icon the build draws, in the data folder beside the programs.
    if (SDL_Surface* icon = SDL_LoadBMP("HSICON.BMP")) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (window_) OpenShowing();
  // The surface path leaves texture_ null and sets only showingName_, so both have to be missing
  // before the opening counts as failed.
  if (!texture_ && showingName_.empty()) {
    // Copied before the clean-up calls, which may replace SDL's error text. The destructor does
    // not run when a constructor throws, so everything is released by hand here.
    const std::string reason = SDL_GetError();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw NoDisplay(reason);
  }
  SDL_ShowCursor(SDL_DISABLE);
  // Without text input SDL sends no SDL_TEXTINPUT events, and HandleText would never see the
  // characters outside ASCII.
  SDL_StartTextInput();
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  eventsWake_ = driver == "x11" || driver == "wayland";
  start_ = std::chrono::steady_clock::now();
  // Read once, together with start_. Ticks adds the steady clock to it, so changing the system
  // time while the program runs does not make the counter jump.
  dayOffset_ = SecondsSinceMidnight();
  if (const char* keys = std::getenv(kKeyScriptVariable); keys && *keys)
    for (std::string& k : TakeKeyScriptLine(keys)) script_.push_back(std::move(k));
  Present();
}

// Call it after SDL_Init: before that there is no current video driver and videoDriver stays at
// its default.
DisplayFacts FactsOfThisMachine() {
  DisplayFacts f;
  if (const char* named = std::getenv("SDL_RENDER_DRIVER")) f.namedRenderer = named;
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // An empty value and "0" both count as not asked for.
  f.softwareGlAsked = software && *software && std::string_view(software) != "0";
  // A render node or card of the kernel's graphics drivers, or the
  // device of NVIDIA's own driver.
  for (const char* device : {"/dev/dri/renderD128", "/dev/dri/renderD129", "/dev/dri/card0", "/dev/dri/card1",
                             "/dev/nvidiactl"})
    if (::access(device, R_OK | W_OK) == 0) f.graphicsDevice = true;
  if (const char* driver = SDL_GetCurrentVideoDriver()) f.videoDriver = driver;
  return f;
}

// The first matching rule wins, so a renderer named by the user overrides everything else. With
// x11, a usable graphics device and no variables set the answer is kRenderer; asking for software
// GL turns the same machine to kSurface.
WindowShowing ChooseWindowShowing(const DisplayFacts& facts) {
  if (!facts.namedRenderer.empty()) return WindowShowing::kRenderer;
  if (facts.softwareGlAsked || !facts.graphicsDevice) return WindowShowing::kSurface;
  if (facts.videoDriver == "dummy" || facts.videoDriver == "offscreen") return WindowShowing::kSurface;
  return WindowShowing::kRenderer;
}

// Searches inside the string because drivers add details after the name, and lowers the case first
// because the spelling of capitals varies.
bool SoftwareGlRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

FrameChange ChangedArea(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& frame) {
  // Starts inverted, with the first corner at the far edge and the second at 0, so that the first
  // changed row sets all four sides through min and max. The second corner is exclusive: a single
  // changed pixel at (10, 5) gives 10, 5, 11, 6.
  FrameChange c{kScreenWidth, kScreenHeight, 0, 0};
  // A frame that cannot be compared, as when nothing has been shown yet and the sizes differ,
  // counts as changed all over.
  if (shown.size() != frame.size() || frame.size() != static_cast<size_t>(kScreenWidth * kScreenHeight))
    return FrameChange{0, 0, kScreenWidth, kScreenHeight};
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = &shown[static_cast<size_t>(y * kScreenWidth)];
    const uint8_t* b = &frame[static_cast<size_t>(y * kScreenWidth)];
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    // The two scans below need no bounds check: memcmp has just found a differing byte in this
    // row, and both stop at it at the latest.
    int left = 0, right = kScreenWidth;
    while (a[left] == b[left]) ++left;
    while (a[right - 1] == b[right - 1]) --right;
    c.x1 = std::min(c.x1, left);
    c.x2 = std::max(c.x2, right);
    c.y1 = std::min(c.y1, y);
    // Rows are visited from top to bottom, so the last changed one leaves the right value without
    // a max.
    c.y2 = y + 1;
  }
  return c.Empty() ? FrameChange{} : c;
}

// Tries a renderer, then the window's surface, then SDL's software renderer, and sets showingName_
// only on success. Afterwards a non-null renderer_ means the texture path and a null one the
// surface path; the drawing and mouse code tests exactly that.
void SdlScreen::OpenShowing() {
  // The streaming texture of the frame on renderer_, scaled by whole
  // numbers; false (and no renderer) when it cannot be made.
  auto withTexture = [this] {
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (texture_) return true;
    // The renderer has to go before SDL_GetWindowSurface is tried, because SDL does not let a
    // window use both.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  };
  const DisplayFacts facts = FactsOfThisMachine();
  if (ChooseWindowShowing(facts) == WindowShowing::kRenderer) {
    const bool named = !facts.namedRenderer.empty();
    // A renderer named by the user may be of any kind, software included, so acceleration is
    // demanded only when the choice is made here.
    renderer_ = SDL_CreateRenderer(window_, -1, named ? 0 : SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    // The prefix test covers both "opengl" and "opengles2". A named renderer skips the check and
    // is kept even when it draws in software.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && !named &&
        std::string_view(info.name).rfind("opengl", 0) == 0) {
      // The renderer's context is current: which rasteriser draws for it.
      using GetString = const unsigned char* (*)(unsigned);
      constexpr unsigned kGlRenderer = 0x1F01;
      const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
      // A renderer that counts as accelerated may still be GL emulated on the processor. It is
      // dropped here and the code falls through to the surface. When the name cannot be read, the
      // renderer stays.
      if (name && SoftwareGlRenderer(reinterpret_cast<const char*>(name))) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
    if (renderer_ && withTexture()) {
      showingName_ = info.name ? info.name : "renderer";
      return;
    }
  }
  if (SDL_GetWindowSurface(window_)) {
    showingName_ = "surface";
    return;
  }
  // No surface either: SDL's own software renderer, if it can.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // If this fails as well, showingName_ stays empty and the constructor throws NoDisplay.
  if (renderer_ && withTexture()) showingName_ = "software";
}

// Turns one script line into ReadKey results: ab\r\k72 gives "a", "b", Enter and the extended key
// 72, the up arrow.
std::vector<std::string> ParseKeyScript(std::string_view line) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash that ends the line has nothing to escape and is typed as itself.
    if (line[i] != '\\' || i + 1 >= line.size()) {
      keys.push_back(std::string(1, line[i]));
      continue;
    }
    const char c = line[++i];
    switch (c) {
      case 'r': keys.push_back("\r"); break;
      case 'e': keys.push_back("\x1b"); break;
      case 'b': keys.push_back("\b"); break;
      case 't': keys.push_back("\t"); break;
      case 'k':
        // Exactly two digits are read, so codes run from 00 to 99 and a smaller one needs its
        // leading zero. Without two digits \k yields no key, and what follows is read as ordinary
        // characters: \k7 types just "7".
        if (i + 2 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(line[i + 2]))) {
          keys.push_back(Extended((line[i + 1] - '0') * 10 + (line[i + 2] - '0')));
          i += 2;
        }
        break;
      // Covers the doubled backslash, and any other escaped character stands for itself.
      default: keys.push_back(std::string(1, c));
    }
  }
  return keys;
}

// Each call uses up the first line of the file: with lines "a" and "b" it returns "a" and leaves
// "b" for the next start. An empty first line is used up too and gives no keys.
std::vector<std::string> TakeKeyScriptLine(const std::string& path) {
  const auto text = ReadWholeFile(path);
  if (!text || text->empty()) return {};
  const size_t end = text->find('\n');
  std::string line = text->substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // When there was no newline, the line was the last one and the file is left empty.
  WriteRemadeFile(path, end == std::string::npos ? std::string() : text->substr(end + 1));
  return ParseKeyScript(line);
}

// Goes from the dependent object to its owner: texture, renderer, window, then SDL itself.
SdlScreen::~SdlScreen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// ------------------------------------------------------------------- input

std::string KeyPressText(int32_t keycode, uint16_t modifiers) {
  // Extended keys are decided first, so with Num Lock off a keypad digit becomes a cursor key
  // before KeypadCharacter is asked. An empty result means that the press queues nothing.
  const SDL_Keycode sym = keycode;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0, alt = (modifiers & KMOD_ALT) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (const int scan = ExtendedScan(sym, modifiers)) return Extended(scan);
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return shift ? Extended(15) : "\t";
    default: break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    // Taken from the key, not from the text, so that letters come as if
    // Caps Lock were off: capitals only with Shift.
    const int i = static_cast<int>(sym - SDLK_a);
    // Ctrl+A gives 1 and Ctrl+Z gives 26.
    if (ctrl && !alt) return std::string(1, static_cast<char>(i + 1));
    if (alt && !ctrl) return Extended(kLetterScan[i]);
    // Reached only with Ctrl and Alt held together.
    if (ctrl || alt) return "";
    return std::string(1, static_cast<char>((shift ? 'A' : 'a') + i));
  }
  // Alt+1 to Alt+9 give 120 to 128 and Alt+0 gives 129, since 0 sits after 9 on the keyboard but
  // before 1 in SDL's codes.
  if (sym >= SDLK_0 && sym <= SDLK_9 && alt && !ctrl) return Extended(sym == SDLK_0 ? 129 : 120 + (sym - SDLK_1));
  if (ctrl || alt) return "";
  if (const char c = KeypadCharacter(sym, (modifiers & KMOD_NUM) != 0)) return std::string(1, c);
  if (sym >= 32 && sym < 127) {
    // SDL's key code is that of the unshifted key, so Shift is applied here by table. A character
    // missing from the table, such as the space, is typed unchanged.
    const size_t k = kUsPlain.find(static_cast<char>(sym));
    if (shift && k != std::string_view::npos) return std::string(1, kUsShifted[k]);
    return std::string(1, static_cast<char>(sym));
  }
  return "";  // another layout's key: its character comes as text
}

// The largest whole scale up to `wanted` at which the frame fits both ways, rounded down by the
// integer divisions. It never goes below 1, even when the area is smaller than the frame, so
// callers can divide by it.
int FittingScale(int wanted, int width, int height) {
  return std::max(1, std::min({wanted, width / kScreenWidth, height / kScreenHeight}));
}

// Sets aside 64 pixels of height and stops at 4: 1920 x 1080 leaves 1016 rows and gives 2, while
// 2560 x 1600 leaves 1536 and gives 3.
int ComfortableScale(int width, int height) { return FittingScale(4, width, height - 64); }

// A missing file or a missing line leaves the matching default, so a first start needs no file.
WindowState ReadWindowState(const std::string& path) {
  WindowState s;
  const auto text = ReadWholeFile(path);
  if (!text) return s;
  const std::vector<std::string> lines = SplitLines(*text);
  const double scale = lines.size() > 0 ? ParseLeadingNumber(lines[0]) : 0;
  const double full = lines.size() > 1 ? ParseLeadingNumber(lines[1]) : 0;
  // A scale outside 1..8 is ignored rather than clamped; a fraction is cut off, 2.7 becoming 2.
  if (scale >= 1 && scale <= 8) s.scale = static_cast<int>(scale);
  s.fullScreen = full == 1;
  return s;
}

// Writes the two lines in the order ReadWindowState expects: the scale, then 1 or 0 for full
// screen.
bool WriteWindowState(const std::string& path, const WindowState& state) {
  return static_cast<bool>(
      WriteDurableFile(path, LineWriter().Integer(state.scale).Integer(state.fullScreen ? 1 : 0).Content()));
}

// Measures in output pixels, which on a high-density display can outnumber the units of the
// window's size.
int SdlScreen::DrawScale() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  else SDL_GetWindowSizeInPixels(window_, &w, &h);
  return FittingScale(8, w, h);
}

// Centres the scaled frame. An area of 1920 x 1080 gives scale 2 with its corner at (320, 60); an
// area smaller than the frame gives scale 1 and a negative corner.
SdlScreen::Placement SdlScreen::PlacementIn(int width, int height) const {
  Placement p;
  p.scale = FittingScale(8, width, height);
  p.x = (width - kScreenWidth * p.scale) / 2;
  p.y = (height - kScreenHeight * p.scale) / 2;
  return p;
}

MouseInfo SdlScreen::FramePosition(int windowX, int windowY) const {
  MouseInfo m;
  if (renderer_) {
    // With a logical size set, SDL reports positions in 640 x 480.
    m.x = windowX;
    m.y = windowY;
  } else {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Placement p = PlacementIn(w, h);
    // Positions in the left or top border count as 0, and the clamp below takes care of the right
    // and bottom ones. With the frame at x = 320 and scale 2, window x 323 is frame x 1.
    m.x = windowX < p.x ? 0 : (windowX - p.x) / p.scale;
    m.y = windowY < p.y ? 0 : (windowY - p.y) / p.scale;
  }
  m.x = std::clamp(m.x, 0, kScreenWidth - 1);
  m.y = std::clamp(m.y, 0, kScreenHeight - 1);
  return m;
}

void SdlScreen::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  // When SDL refuses the switch, neither the recorded state nor the file changes.
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  // Set before KeepWindowState runs and before the next Pump handles the resize, so the display's
  // size is not taken for a window scale.
  state_.fullScreen = full;
  exposed_ = true;
  KeepWindowState();
}

void SdlScreen::KeepWindowState() {
  if (stateFile_.empty()) return;
  WindowState now = state_;
  // In full screen the window's size is the display's, so the scale of the windowed form is kept
  // as it was.
  if (!now.fullScreen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    now.scale = FittingScale(8, w, h);
  }
  // Dragging a border brings many size events; comparing with the file avoids a durable write for
  // each one that leaves the whole scale unchanged.
  const WindowState kept = ReadWindowState(stateFile_);
  if (kept.scale == now.scale && kept.fullScreen == now.fullScreen) return;
  state_ = now;
  WriteWindowState(stateFile_, now);  // a window size is not worth a message
}

void SdlScreen::HandleKey(const SDL_Event& e) {
  const SDL_Keycode sym = e.key.keysym.sym;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  // These keys act on the window and are not passed to the program. F11 with a modifier still
  // reaches it as an extended key.
  if ((sym == SDLK_F11 && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT))) ||
      (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    ToggleFullScreen();
    return;
  }
  std::string k = KeyPressText(e.key.keysym.sym, e.key.keysym.mod);
  // Empty strings are kept out of the queue because ReadKey returns "" to say that no key waits.
  if (!k.empty()) keys_.push_back(std::move(k));
}

void SdlScreen::HandleText(const char* utf8) {
  const SDL_Keymod mod = SDL_GetModState();
  // Only the left Alt is refused: the right one is AltGr on many layouts and takes part in typing
  // characters.
  if (mod & (KMOD_CTRL | KMOD_LALT)) return;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t u;
    int extra;
    if (*p < 0x80) { u = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { u = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { u = *p & 0x0F; extra = 2; }
    else { u = *p & 0x07; extra = 3; }
    ++p;
    // The continuation test also fails on the terminating zero, so a sequence cut short does not
    // run past the end. The bytes C3 A9 give 3 x 64 + 41 = 233, the code of e with an acute
    // accent.
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) u = (u << 6) | (*p & 0x3F);
    if (u < 0x80) continue;  // the US layout's characters come from the key
    const int c = UnicodeToCp437(u);
    // Characters that code page 437 does not have are dropped.
    if (c >= 0) keys_.push_back(std::string(1, static_cast<char>(c)));
  }
}

// Empties SDL's queue without throwing or drawing; callers act on the flags it leaves, so it can
// be called at any point.
void SdlScreen::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The keys typed before the close are still read (ThrowIfClosed).
        closeRequested_ = true;
        break;
      case SDL_KEYDOWN:
        HandleKey(e);
        break;
      case SDL_TEXTINPUT:
        HandleText(e.text.text);
        break;
      case SDL_MOUSEMOTION: {
        const MouseInfo at = FramePosition(e.motion.x, e.motion.y);
        mouse_.x = at.x;
        mouse_.y = at.y;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Buttons other than left and right get bit 0 and change no button state, though their
        // position is still taken.
        const int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          mouse_.buttons |= bit;
          pressed_ |= bit;  // a click shorter than one poll is still seen
        } else {
          mouse_.buttons &= ~bit;
        }
        const MouseInfo at = FramePosition(e.button.x, e.button.y);
        mouse_.x = at.x;
        mouse_.y = at.y;
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          exposed_ = true;  // show the frame again soon
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) KeepWindowState();
        break;
      default:
        break;
    }
  }
}

// Keys that are still in script_ do not hold the close back; those in keys_ do.
void SdlScreen::ThrowIfClosed() const {
  if (closeRequested_ && keys_.empty()) throw WindowClosed("the window was closed");
}

std::string SdlScreen::ReadKey() {
  Pump();
  PresentIfDue();
  ThrowIfClosed();
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

// Starts the counter at -1, so one MouseShow makes the pointer visible.
int SdlScreen::MouseReset() {
  mousePresent_ = true;
  mouseCursor_ = -1;
  SDL_ShowCursor(SDL_DISABLE);
  MouseMoveTo(kScreenWidth / 2, kScreenHeight / 2);
  return 1;
}

void SdlScreen::MouseShow() {
  if (!mousePresent_) return;
  // Stops at 0, so extra shows do not pile up, while every hide needs a show of its own before the
  // pointer appears again.
  if (mouseCursor_ < 0) ++mouseCursor_;
  if (mouseCursor_ == 0) SDL_ShowCursor(SDL_ENABLE);
}

void SdlScreen::MouseHide() {
  if (!mousePresent_) return;
  --mouseCursor_;
  SDL_ShowCursor(SDL_DISABLE);
}

MouseInfo SdlScreen::MouseState() {
  if (!mousePresent_) return MouseInfo{};
  Pump();
  PresentIfDue();
  MouseInfo m = mouse_;
  // A press and release within one Pump leave mouse_.buttons at 0 but pressed_ at 1; the click is
  // reported in this one call and then cleared.
  m.buttons |= pressed_;
  pressed_ = 0;
  return m;
}

void SdlScreen::MouseMoveTo(int x, int y) {
  if (!mousePresent_) return;
  mouse_.x = std::clamp(x, 0, kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
  // The program's own position has changed by now. The real pointer is moved only while it is over
  // the window, so that it is not pulled away from other windows.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) == 0) return;
  int wx = 0, wy = 0;
  if (renderer_) {
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(mouse_.x) + 0.5f, static_cast<float>(mouse_.y) + 0.5f,
                              &wx, &wy);
  } else {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Placement p = PlacementIn(w, h);
    // Aims at the middle of the scaled pixel so that FramePosition maps back to the same one: x 10
    // at scale 2 and corner 320 gives 341, and (341 - 320) / 2 is 10.
    wx = p.x + mouse_.x * p.scale + p.scale / 2;
    wy = p.y + mouse_.y * p.scale + p.scale / 2;
  }
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlScreen::CapsLockOff() {
  // SDL can only clear its own record of the lock; letters are read as if
  // the lock were off in any case (HandleKey).
  SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() & ~KMOD_CAPS));
}

uint32_t SdlScreen::WindowId() const { return SDL_GetWindowID(window_); }

// -------------------------------------------------------------------- time

double SdlScreen::Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

uint32_t SdlScreen::Ticks() {
  // Handling events and showing the frame here keeps the window alive in loops that watch only the
  // tick counter.
  Pump();
  PresentIfDue();
  return TicksAtTimeOfDay(dayOffset_ + Seconds());
}

void SdlScreen::WaitForEvent(double seconds) {
  // Rounds up and sleeps at least 1 ms, so a tiny remainder does not become a busy loop. The upper
  // limit is one second; callers that need longer have to loop.
  const int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 1000.0));
  // The X11 and Wayland drivers sleep until an event comes; SDL polls the
  // others every millisecond, so there a plain sleep in short steps costs
  // less and still answers a key within 10 ms.
  if (eventsWake_) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event for Pump
  else SDL_Delay(static_cast<Uint32>(std::min(ms, 10)));
}

void SdlScreen::Idle() {
  // Nothing to do: sleep until an event comes, or until the tick counter
  // moves on (18.2 a second), so that loops timed by ticks keep their pace.
  Pump();
  ThrowIfClosed();
  // The key script types only into a program that waits for input, so that
  // no menu's "discard pending keys" takes a key.
  constexpr double kScriptGap = 0.15;
  // One script key at a time, only when no other key waits and at least 0.15 s after the last.
  if (!script_.empty() && keys_.empty() && Seconds() - lastScripted_ >= kScriptGap) {
    keys_.push_back(std::move(script_.front()));
    script_.pop_front();
    lastScripted_ = Seconds();
  }
  // Does not wait for the frame interval: a program that has come to rest shows its last drawing
  // before the sleep.
  if (changes_ != presentedChanges_ || exposed_) Present();
  const double seconds = dayOffset_ + Seconds();
  // At 1.0 s the counter stands at 18, since 18.2 is rounded down; tick 19 falls at about 1.044 s,
  // so the sleep is 44 ms.
  const double nextTick = (std::floor(seconds * kTicksPerSecond) + 1) / kTicksPerSecond;
  WaitForEvent(nextTick - seconds);
  // Collects the event that ended the sleep, so that the caller's next poll finds it.
  Pump();
}

void SdlScreen::Wait(double seconds) {
  // Taken before Present, so the time spent drawing counts as part of the wait.
  const double until = Seconds() + seconds;
  Present();
  for (;;) {
    Pump();
    ThrowIfClosed();
    PresentIfDue();
    const double left = until - Seconds();
    // Tested after the pump and the close check, so even a wait of 0 seconds does both once.
    if (left <= 0) break;
    // An event may end this sleep early; the loop then works out the remaining time afresh.
    WaitForEvent(std::min(left, kFrameInterval));
  }
}

// ----------------------------------------------------------------- showing

void SdlScreen::PresentIfDue() {
  if (changes_ == presentedChanges_ && !exposed_) return;
  // A change that comes too soon is not lost: presentedChanges_ stays behind, so a later call
  // finds it still due. A negative lastPresent_ means that nothing has been shown yet.
  if (exposed_ || lastPresent_ < 0 || Seconds() - lastPresent_ >= kFrameInterval) Present();
}

void SdlScreen::Present() {
  // The whole frame when the window asks for it or the colours changed;
  // otherwise the rectangle that changed since the last time.
  const bool whole = exposed_ || !shownOnce_ || shownPalette_ != palette_;
  if (renderer_) PresentToRenderer(whole);
  else PresentToSurface(whole);
  // Copied only after the drawing, because both ways of showing compare shown_ with frame_ to find
  // what changed.
  shown_ = frame_;
  shownPalette_ = palette_;
  shownOnce_ = true;
  lastPresent_ = Seconds();
  presentedChanges_ = changes_;
  exposed_ = false;
  ++presents_;
}

void SdlScreen::PresentToRenderer(bool whole) {
  const FrameChange c = whole ? FrameChange{0, 0, kScreenWidth, kScreenHeight} : ChangedArea(shown_, frame_);
  lastPixelsSent_ = 0;
  // A drawing call may leave every pixel as it was; then nothing is sent.
  if (c.Empty()) return;
  std::array<uint32_t, 16> argb{};
  for (size_t a = 0; a < 16; ++a) {
    const auto& e = palette_[a];
    // Opaque ARGB, matching the texture's format: levels 63, 0, 21 become FF, 00, 55 in
    // hexadecimal.
    argb[a] = 0xFF000000u | static_cast<uint32_t>(LevelTo8Bit(e[0])) << 16 |
              static_cast<uint32_t>(LevelTo8Bit(e[1])) << 8 | LevelTo8Bit(e[2]);
  }
  for (int y = c.y1; y < c.y2; ++y)
    for (int x = c.x1; x < c.x2; ++x) {
      const size_t i = static_cast<size_t>(y * kScreenWidth + x);
      // The mask keeps the index inside the 16-entry table whatever the frame holds.
      pixels_[i] = argb[frame_[i] & 15];
    }
  const SDL_Rect area{c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1};
  // Only the changed rectangle is uploaded, as the texture keeps the rest. The pitch is that of a
  // full row of pixels_, 640 x 4 bytes, however narrow the rectangle is.
  SDL_UpdateTexture(texture_, &area, &pixels_[static_cast<size_t>(c.y1 * kScreenWidth + c.x1)], kScreenWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // After a present SDL does not promise the old contents of the back buffer, so the whole texture
  // is drawn again even for a one-pixel change.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  lastPixelsSent_ = static_cast<long>(w) * h;
}

void SdlScreen::PresentToSurface(bool whole) {
  lastPixelsSent_ = 0;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made again after a resize
  // Formats of one byte a pixel are left out: the code below writes mapped colour values of 2 to 4
  // bytes.
  if (!surface || surface->format->BytesPerPixel < 2 || surface->format->BytesPerPixel > 4) return;
  // A surface of a new size does not hold the earlier picture, so comparing with shown_ would
  // leave parts of it undrawn.
  if (surface->w != shownWidth_ || surface->h != shownHeight_) whole = true;
  shownWidth_ = surface->w;
  shownHeight_ = surface->h;
  const FrameChange c = whole ? FrameChange{0, 0, kScreenWidth, kScreenHeight} : ChangedArea(shown_, frame_);
  if (c.Empty()) return;
  const Placement p = PlacementIn(surface->w, surface->h);
  const int bytes = surface->format->BytesPerPixel;
  std::array<uint32_t, 16> colour{};
  for (size_t a = 0; a < 16; ++a) {
    const auto& e = palette_[a];
    colour[a] = SDL_MapRGB(surface->format, LevelTo8Bit(e[0]), LevelTo8Bit(e[1]), LevelTo8Bit(e[2]));
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // Blackens the borders around the scaled frame, which the row loop does not touch.
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  // Each row of the change once, each pixel `scale` times; the row's other
  // scale - 1 lines are copies of it. Pixels the window does not hold
  // (a window smaller than the frame) are left out.
  const int cols = std::min(c.x2, (surface->w - p.x) / p.scale) - c.x1;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = c.y1; y < c.y2 && cols > 0; ++y) {
    const int top = p.y + y * p.scale;
    // Rows that do not fit wholly within the surface's height are skipped, which keeps all `scale`
    // lines of a row inside its memory.
    if (top < 0 || top + p.scale > surface->h) continue;
    // Steps by pitch and not by width, since a surface's lines may carry padding at the end.
    uint8_t* line = base + static_cast<ptrdiff_t>(top) * surface->pitch + static_cast<ptrdiff_t>(p.x + c.x1 * p.scale) * bytes;
    const uint8_t* src = &frame_[static_cast<size_t>(y * kScreenWidth + c.x1)];
    uint8_t* out = line;
    if (bytes == 4) {
      auto* px = reinterpret_cast<uint32_t*>(out);
      for (int x = 0; x < cols; ++x)
        for (int k = 0; k < p.scale; ++k) *px++ = colour[src[x] & 15];
    } else {
      for (int x = 0; x < cols; ++x)
        for (int k = 0; k < p.scale; ++k, out += bytes) std::memcpy(out, &colour[src[x] & 15], static_cast<size_t>(bytes));
    }
    const size_t rowBytes = static_cast<size_t>(cols) * static_cast<size_t>(p.scale) * static_cast<size_t>(bytes);
    // Copies the finished first line downwards, which saves looking up every colour again for each
    // repeated line.
    for (int k = 1; k < p.scale; ++k) std::memcpy(line + static_cast<ptrdiff_t>(k) * surface->pitch, line, rowBytes);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    lastPixelsSent_ = static_cast<long>(surface->w) * surface->h;
  } else {
    // The changed rectangle in window pixels: 10, 5, 11, 6 at scale 2 with the corner at (320, 60)
    // becomes x 340, y 70, 2 wide and 2 high.
    const SDL_Rect area{p.x + c.x1 * p.scale, p.y + c.y1 * p.scale, (c.x2 - c.x1) * p.scale, (c.y2 - c.y1) * p.scale};
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    lastPixelsSent_ = static_cast<long>(area.w) * area.h;
  }
}

}  // namespace hs
