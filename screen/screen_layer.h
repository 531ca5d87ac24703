// screen_layer: every drawing and every input of both programs goes through
// this one interface.
//
// Owns: the 640 x 480 frame of palette indices (0..15), the 16-entry palette
// (levels 0..63), the 8 x 16 character set, the text-cell record, the key
// and mouse input, the tick clock, and the planar image form used by
// SaveRect / RestoreRect, the glyph files and the logo's beam picture.
// Does not own: menus, panels, the wheel (menus.h, wheel.h build on this).
// Depends on: the font file of console-data; SDL2 for the window backend.
//
// Coordinates: pixels x 0..639, y 0..479; text cells row 1..30, column
// 1..80, cell (row, col) covering x 8(col-1).., y 16(row-1)...
//
// Two backends share all drawing code: SdlScreen (a window, screen_sdl.h)
// and MemoryScreen (tests and headless runs, screen_memory.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextRows = 30;
inline constexpr int kTextCols = 80;

// The planar image form: 16-bit little-endian width and height in pixels,
// then for each row the four bit-planes (plane 0 = bit value 1 of the
// colour, .. plane 3 = bit value 8), each (width + 7) / 8 bytes, leftmost
// pixel in the high bit.
using PlanarImage = std::vector<uint8_t>;

// The tick counter: 18.2 ticks a second from midnight, 0 again at the next
// midnight, so a day has 86400 x 18.2 ticks and the largest reading is one
// less.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr uint32_t kTicksInADay = 1572480;
// The counter's reading at a time of day in seconds (taken modulo a day).
uint32_t TicksAtTimeOfDay(double secondsSinceMidnight);

enum class PutMode { Pset, Xor };

// The input has ended for good: the window was closed, or the queued input
// of the memory backend ran out while the program kept waiting (ScriptEnded,
// screen_memory.h). Programs end quietly on it.
class InputEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user asked the program to end from outside it: the window's close
// button, a window-manager close or logout, SIGTERM or SIGINT (the window
// backend), or QueueClose (the memory backend). Keys typed before the
// request are read first; then every wait for input throws this. The
// chart program ends through its exit routine on it, as Quit does.
class WindowClosed : public InputEnded {
 public:
  using InputEnded::InputEnded;
};

// No display could be opened; what() is the reason (the programs print
// "no display: " + reason and exit non-zero).
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MouseInfo {
  int x = 0;
  int y = 0;
  int buttons = 0;  // 1 left, 2 right
};

// One text cell as last drawn by PutText / DrawText / DrawTextOnBackground
// (so tests can read what a screen says). Text drawn at a pixel row between
// two cell rows is recorded in the nearer row; a FillBox that covers a cell
// whole blanks its record; ClearScreen blanks all.
struct TextCell {
  uint8_t ch = ' ';
  uint8_t fg = 0;
  int16_t bg = -1;  // -1: drawn over graphics without a background
};

class ScreenLayer;

// A drawing kept to be put back: the pixels and the text cells that a
// drawing sequence sets, recorded once and stamped onto any screen as often
// as wanted, with the same effect as drawing the sequence there again. For
// sequences whose result does not hang on what the screen held before:
// no GetPixel, FloodFill or Xor images, no PutText (its cursor is not
// kept), no palette changes, no input.
class Stamp {
 public:
  Stamp() = default;
  // Runs `draw` on a scratch screen and keeps what it set.
  static Stamp Record(const std::function<void(ScreenLayer&)>& draw);
  bool Empty() const { return runs_.empty() && cells_.empty(); }
  size_t Bytes() const;  // memory held

 private:
  friend class ScreenLayer;
  struct Run {
    uint32_t at = 0;      // first pixel (y x 640 + x)
    uint32_t length = 0;  // pixels along the row
    uint32_t from = 0;    // their colours in pixels_
  };
  std::vector<Run> runs_;
  std::vector<uint8_t> pixels_;
  std::vector<std::pair<uint32_t, TextCell>> cells_;  // cell index, record
};

class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;

  // -- text in cells (colour on colour 0) --
  void SetTextColour(int fg);
  void PutText(int row, int col, std::string_view text);
  void ClearScreen();

  // -- text over graphics --
  void DrawText(int y, int col, std::string_view text, int colour);
  // `colours` = 256 x background + colour.
  void DrawTextOnBackground(int y, int col, std::string_view text, int colours);
  void DrawTextOnBackground(int y, int col, std::string_view text, int colour, int background);

  // -- graphics --
  void PutPixel(int x, int y, int colour);
  // A row of n pixels of the given colours from (x, y) rightwards; what
  // falls off the screen is left out.
  void PutPixels(int x, int y, const uint8_t* colours, int n);
  int GetPixel(int x, int y) const;  // 0 outside the screen
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void DrawBox(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  void DrawCircle(int x, int y, int radius, int colour);
  // The non-zero bytes of a w x h mask (row by row) in one colour, its top
  // left corner at (x, y); what falls off the screen is left out.
  void DrawInk(int x, int y, int w, int h, const uint8_t* ink, int colour);
  void FloodFill(int x, int y, int colour, int border);
  void SetPalette(int attribute, int red, int green, int blue);
  // Colour value 65536 x blue + 256 x green + red, levels 0..63.
  void SetPaletteValue(int attribute, long value);
  std::array<uint8_t, 3> PaletteEntry(int attribute) const;
  PlanarImage SaveRect(int x1, int y1, int x2, int y2) const;
  void RestoreRect(int x, int y, const PlanarImage& image, PutMode mode = PutMode::Pset);
  // The four colour planes of the whole screen, line by line: for each of
  // the 480 lines, planes 0..3 of 80 bytes each.
  std::vector<uint8_t> ReadScreen() const;
  // Puts what a Stamp recorded onto the screen.
  void PutStamp(const Stamp& stamp);

  // -- input and time (backend-specific) --
  // "" when no key waits; one character; or "\0" + scan code for an
  // extended key (arrows, Home, End, PgUp, PgDn, F1..F10, Delete).
  virtual std::string ReadKey() = 0;
  virtual int MouseReset() = 0;  // 0 = no mouse
  virtual void MouseShow() = 0;
  virtual void MouseHide() = 0;
  virtual MouseInfo MouseState() = 0;
  virtual void MouseMoveTo(int x, int y) = 0;
  // Ticks since midnight at 18.2 a second.
  virtual uint32_t Ticks() = 0;
  virtual void CapsLockOff() = 0;
  // Called by every polling loop that found nothing to do: the window
  // backend shows the frame and sleeps a little; the memory backend moves
  // its virtual clock on.
  virtual void Idle() = 0;
  // Shows the frame now (the window backend); nothing in memory.
  virtual void Present() {}
  // The close request (WindowClosed) was taken in hand: input is read
  // again, so that the program can still ask before it ends (a save that
  // failed). A second close request ends the input again.
  virtual void ResumeAfterClose() {}
  // A monotonic clock in seconds (any origin) and a wait on it, for the
  // timed animation of the logo. The window backend keeps showing the frame
  // and collecting input while it waits; the memory backend moves its
  // virtual clock on.
  virtual double Seconds() = 0;
  virtual void Wait(double seconds) = 0;

  // -- state for tests and pictures --
  const std::vector<uint8_t>& Frame() const { return frame_; }
  // Goes up with every drawing call and palette change, so that a backend
  // shows the frame again only when something may have changed.
  uint64_t ChangeCount() const { return changes_; }
  const TextCell& Cell(int row, int col) const;
  // The characters of one text row, columns col..col+len-1.
  std::string RowText(int row, int col = 1, int len = kTextCols) const;
  // Whole-screen text, 30 lines joined with "\n" (trailing blanks kept).
  std::string ScreenText() const;

  // The whole screen (frame, palette and text-cell record) kept while a
  // screen is laid over it (the help viewer) and put back after.
  struct Snapshot {
    std::vector<uint8_t> frame;
    std::array<std::array<uint8_t, 3>, 16> palette{};
    std::vector<TextCell> cells;
  };
  Snapshot TakeSnapshot() const;
  void PutSnapshot(const Snapshot& snapshot);

  ScreenLayer();

 protected:
  std::vector<uint8_t> frame_;                       // 640 x 480 indices
  std::array<std::array<uint8_t, 3>, 16> palette_;   // levels 0..63
  std::vector<TextCell> cells_;                      // 30 x 80
  uint64_t changes_ = 0;                             // see ChangeCount
  int textColour_ = 7;
  int cursorRow_ = 1, cursorCol_ = 1;  // where PutText left off
  void DrawGlyph(int x, int y, uint8_t ch, int colour, int background);
  void RecordCell(int y, int col, uint8_t ch, int fg, int bg);
};

// Opens the screen a program draws on (throws NoDisplay when there is
// none); the programs' main functions pass the window backend.
using ScreenFactory = std::function<std::unique_ptr<ScreenLayer>()>;
// Opens the screen; when there is no display, writes the one line
// "no display: <reason>" to err and gives nullptr.
std::unique_ptr<ScreenLayer> OpenScreen(const ScreenFactory& openScreen, std::ostream& err);

// The 8 x 16 character set: 256 glyphs of 16 rows, bit 7 the leftmost pixel.
// Loaded once from /usr/share/consolefonts/default8x16.psf.gz (PSF with its
// Unicode table, mapped through code page 437). Throws FileError naming the
// font file when it is missing.
using CharacterGlyphs = std::array<std::array<uint8_t, 16>, 256>;
const CharacterGlyphs& CharacterSet();
inline constexpr const char* kFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
// Reads a PSF1 or PSF2 font (gzip or plain) of 8 x 16 glyphs and arranges
// it in code page 437 order through its Unicode table. Throws FileError
// ("File not found: <path>", "Bad font file: <path>").
CharacterGlyphs LoadCharacterSet(const std::string& path);
// The Unicode code point that code page 437 shows for code c (the
// graphic symbols for 1..31 and 127).
char32_t Cp437ToUnicode(uint8_t c);
// The code page 437 code (32..126, 128..255) of a Unicode character, -1
// when the code page has none.
int UnicodeToCp437(char32_t u);

// The frame as an 8-bit RGB PNG through the current palette (levels shown
// as level x 255 / 63). Written through a temporary file; false on failure.
bool WritePng(const ScreenLayer& screen, const std::string& path);
// A palette level 0..63 as 0..255.
inline uint8_t LevelTo8Bit(uint8_t level) { return static_cast<uint8_t>(level * 255 / 63); }

}  // namespace hs
