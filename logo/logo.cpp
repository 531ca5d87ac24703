#include "logo.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <random>

#include "run_program.h"
#include "screen_memory.h"
#include "tables.h"
#include "textio.h"

namespace hs {

namespace {

std::string InFolder(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

// The clock as the animation reads it: seconds since midnight.
double ClockSeconds(ScreenLayer& s) { return s.Ticks() / kTicksPerSecond; }

// Seconds from `since` to now on the time-of-day clock, across midnight.
double SecondsSince(ScreenLayer& s, double since) {
  double d = ClockSeconds(s) - since;
  if (d < -1) d += 86400;
  return d;
}

// The fine wait of a step: until `start` + seconds on the screen's clock.
void WaitUntil(ScreenLayer& s, double start, double seconds) {
  const double left = start + seconds - s.Seconds();
  if (left > 0) s.Wait(left);
}

class Stars {
 public:
  explicit Stars(uint32_t seed) : rng_(seed) {}
  double Random() { return dist_(rng_); }

  // One star step inside the panel at x 257, y 124: a star lives 50 steps.
  void Step(ScreenLayer& s) {
    if (++counter_ > 300) counter_ = 1;
    if (counter_ > 50) {
      const auto& old = slot_[static_cast<size_t>(counter_ - 50)];
      s.PutPixel(old[0], old[1], 0);
    }
    if (counter_ < 251) {
      auto& star = slot_[static_cast<size_t>(counter_)];
      star = {Nearest(237 * Random() + 262), Nearest(44 * Random() + 130)};
      s.PutPixel(star[0], star[1], Nearest(15 * Random()));
    }
  }

 private:
  std::mt19937 rng_;
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
  int counter_ = 0;
  std::array<std::array<int, 2>, 251> slot_{};
};

// A row of the stepped pictures: a line in the base colour with dots every
// `every` pixels from xa + shift.
void DitheredRow(ScreenLayer& s, int y, int xa, int xb, int base, int dot, int every, int shift) {
  s.DrawLine(xa, y, xb, y, base);
  for (int x = xa + shift; x <= xb; x += every) s.PutPixel(x, y, dot);
}

// The stepped picture in the panel at x 125, y 124: a dithered night sky
// over a stepped tower, a small globe above it and its reflection below.
void DrawSteppedPicture(ScreenLayer& s) {
  constexpr int x0 = 127, y0 = 125, w = 107;
  // Sky: rows two pixels apart, sparse dots shifted on every other row.
  for (int r = 0; r < 150; r += 2) DitheredRow(s, y0 + r, x0, x0 + w, 0, 5, 4, (r / 2) % 2 ? 2 : 0);
  // Tower: six steps of adjacent rows, each wider than the one above.
  for (int k = 0; k < 6; ++k) {
    const int inset = 8 * (5 - k) + 4;
    const int base = k % 2 ? 7 : 6;
    for (int r = 0; r < 14; ++r)
      DitheredRow(s, y0 + 66 + 14 * k + r, x0 + inset, x0 + w - inset, base, 5, 2, r % 2);
  }
  // Globe above the tower and its faint copy in the sky: rows 24 to 26
  // pixels wide round a centre point.
  const int cx = x0 + w / 2;
  for (int dy = -9; dy <= 9; ++dy) {
    const int half = std::abs(dy) > 6 ? 12 : 13;
    DitheredRow(s, y0 + 38 + dy, cx - half, cx + half - (std::abs(dy) > 3 ? 1 : 0), 9, 6, 2, (dy + 9) % 2);
  }
  for (int dy = -4; dy <= 4; dy += 2) DitheredRow(s, y0 + 12 + dy, cx - 12, cx + 12, 0, 6, 4, dy % 4 ? 1 : 3);
}

}  // namespace

// ------------------------------------------------------------ date and time

std::string ClockTime12(int hour, int minute) {
  const char* half = hour < 12 ? "AM" : "PM";
  int h = hour % 12;
  if (h == 0) h = 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d %s", h, minute % 60, half);
  return buf;
}

std::string DateTimeLine(const std::tm& t) {
  static constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const int m = std::clamp(t.tm_mon + 1, 1, 12);
  char date[32];
  std::snprintf(date, sizeof date, "%.3s-%02d-%04d", kMonths + 3 * (m - 1), t.tm_mday % 100, (t.tm_year + 1900) % 10000);
  return "   " + std::string(date) + "  " + ClockTime12(t.tm_hour, t.tm_min);
}

// ------------------------------------------------------------ beam picture

std::string BeamFileContent(const PlanarImage& image) {
  std::string out;
  out += static_cast<char>(253);
  out.append(4, '\0');  // segment and offset words, not used
  out += static_cast<char>(image.size() & 0xFF);
  out += static_cast<char>((image.size() >> 8) & 0xFF);
  out.append(reinterpret_cast<const char*>(image.data()), image.size());
  return out;
}

std::optional<PlanarImage> LoadBeamPicture(const std::string& path) {
  const auto content = ReadWholeFile(path);
  if (!content || content->size() < 7 + 4 || static_cast<uint8_t>((*content)[0]) != 253) return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<uint8_t>((*content)[i])); };
  const size_t length = byte(5) | byte(6) << 8;
  if (length < 4 || length > kBeamBufferBytes || 7 + length > content->size()) return std::nullopt;
  PlanarImage image(content->begin() + 7, content->begin() + 7 + static_cast<long>(length));
  const size_t w = image[0] | image[1] << 8, h = image[2] | image[3] << 8;
  if (w == 0 || h == 0 || 4 + h * 4 * ((w + 7) / 8) > length) return std::nullopt;
  return image;
}

PlanarImage MakeBeamPicture() {
  // A cone of light 20 pixels wide at its foot, 46 rows high: white along
  // the axis, then the light and the deep blues of the logo's palette.
  constexpr int w = 20, h = 46;
  MemoryScreen s;
  for (int y = 0; y < h; ++y) {
    const double half = 2.0 + 8.0 * y / (h - 1);
    for (int x = 0; x < w; ++x) {
      const double d = std::abs(x + 0.5 - w / 2.0) / half;
      int c = 0;
      if (d < 0.25) c = 15;
      else if (d < 0.5) c = 11;
      else if (d < 0.75) c = 3;
      else if (d <= 1.0) c = 12;
      // The tip fades into dots, like light scattering.
      if (y < 6 && c != 15 && (x + y) % 2) c = 0;
      s.PutPixel(x, y, c);
    }
  }
  return s.SaveRect(0, 0, w - 1, h - 1);
}

// ------------------------------------------------------------------- panel

void RaisedPanel(ScreenLayer& s, int x, int y, int w, int h, int t, int topLeft, int bottomRight, int fill,
                 bool filled, int outline) {
  if (filled) s.FillBox(x, y, x + w, y + h, fill);
  for (int i = 0; i <= t; ++i) {
    s.DrawLine(x + i, y + i, x + w - i, y + i, topLeft);
    s.DrawLine(x + i, y + i, x + i, y + h - i, topLeft);
    s.DrawLine(x + i + 1, y + h - i, x + w - i, y + h - i, bottomRight);
    s.DrawLine(x + w - i, y + h - i, x + w - i, y + i + 1, bottomRight);
  }
  if (outline >= 1) s.DrawBox(x, y, x + w, y + h, outline);
}

// --------------------------------------------------------------- animation

LogoResult RunLogo(ScreenLayer& s, const LogoContext& ctx) {
  LogoResult result;
  Stars stars(ctx.seed);

  // 1. Palette and a clear screen.
  static constexpr int kPalette[15][3] = {{35, 20, 37}, {0, 34, 18}, {21, 29, 37}, {40, 22, 42}, {29, 18, 32},
                                          {10, 10, 10}, {20, 20, 20}, {28, 28, 28}, {0, 24, 8},   {40, 40, 40},
                                          {36, 46, 62}, {5, 30, 42},  {36, 18, 5},  {48, 30, 5}};
  for (int c = 1; c <= 14; ++c) s.SetPalette(c, kPalette[c - 1][0], kPalette[c - 1][1], kPalette[c - 1][2]);
  s.MouseHide();
  s.ClearScreen();
  // 2. The beam picture; without it the logo runs without the sweep.
  const auto beam = LoadBeamPicture(InFolder(ctx.dataDir, "STELBEAM.DAT"));
  result.beamLoaded = beam.has_value();
  s.SetPalette(0, 30, 30, 30);
  // 3. Star field.
  for (int i = 0; i < 500; ++i) {
    const double r1 = stars.Random(), r2 = stars.Random(), r3 = stars.Random();
    s.PutPixel(Nearest(640 * r1), Nearest(480 * r2), Nearest(15 * r3));
  }
  // 4. Fade of the background from grey to near black.
  for (int g = 30; g >= 6; --g) {
    s.Wait(kFadeStepSeconds);
    s.SetPalette(0, g, g, g);
  }
  // 5. Two seconds on the clock, its start taken to the nearest second.
  const double pauseStart = RoundHalfEven(ClockSeconds(s));
  while (SecondsSince(s, pauseStart) < 2) s.Idle();
  // 6. The opening box grows from the centre.
  for (int m = 1; m <= 99; m += 2) {
    const double start = s.Seconds();
    RaisedPanel(s, Nearest(317 - 2.3 * m), Nearest(201 - 1.11 * m), Nearest(4.6 * m), Nearest(2.22 * m), 2, 10, 7, 8,
                true, 0);
    WaitUntil(s, start, kBoxStepSeconds);
  }
  // 7.-10. Fixed panels, the notice and the date and time.
  RaisedPanel(s, 85, 90, 460, 222, 2, 10, 7, 8, true, 0);
  RaisedPanel(s, 125, 124, 111, 153, 1, 6, 10, 8, true, 0);
  RaisedPanel(s, 257, 124, 246, 54, 2, 7, 10, 0, true, 0);
  RaisedPanel(s, 257, 200, 246, 30, 1, 7, 10, 0, true, 0);
  s.SetTextColour(12);
  s.PutText(14, 35, "Natal Astrology Program");
  RaisedPanel(s, 257, 250, 246, 27, 1, 7, 10, 0, true, 0);
  s.SetTextColour(2);
  s.PutText(17, 35, DateTimeLine(ctx.localTime ? ctx.localTime() : std::tm{}));

  // 11. Display loop: ten seconds, or until a key.
  const double loopStart = RoundHalfEven(ClockSeconds(s));
  bool pictureDrawn = false;
  for (int pass = 1;; ++pass) {
    const double passStart = s.Seconds();
    const bool key = !s.ReadKey().empty();
    s.SetTextColour(11);
    s.PutText(10, 40, "H O R I S T E L L");
    if (pass % kSweepPass == 0 && !result.swept && beam) {
      int p = 0;
      bool shown = false;
      for (int step = 0; step < 44; ++step) {
        const double start = s.Seconds();
        if (shown) s.RestoreRect(260 + p, 128, *beam, PutMode::Xor);
        p += 5;
        if (p > 225) p = 5;
        s.RestoreRect(260 + p, 128, *beam, PutMode::Xor);
        shown = true;
        stars.Step(s);
        WaitUntil(s, start, kSweepStepSeconds);
      }
      s.RestoreRect(260 + p, 128, *beam, PutMode::Xor);
      result.swept = true;
    }
    stars.Step(s);
    if (!pictureDrawn) {
      DrawSteppedPicture(s);
      pictureDrawn = true;
    }
    result.passes = pass;
    if (key) {
      result.keyPressed = true;
      break;
    }
    if (SecondsSince(s, loopStart) > kDisplaySeconds) break;
    WaitUntil(s, passStart, kPassSeconds);
  }

  // 12. The suite is active: MISC.DAT line 4 := 1, lines 1 to 3 kept.
  const std::string misc = InFolder(ctx.dataDir, "MISC.DAT");
  MiscValues values = ReadMiscLenient(misc);
  values.suiteToken() = 1;
  result.miscWritten = WriteMisc(misc, values);
  return result;
}

LogoContext SystemLogoContext() {
  LogoContext ctx;
  ctx.localTime = [] {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
  };
  ctx.seed = static_cast<uint32_t>(std::random_device{}());
  ctx.runInPlace = [](const std::string& dir, const std::string& program) { RunInPlace(dir, program); };
  return ctx;
}

int LogoMain(const ScreenFactory& openScreen, const LogoContext& ctx, std::ostream& err) {
  try {
    std::unique_ptr<ScreenLayer> screen = OpenScreen(openScreen, err);
    if (!screen) return 1;
    const LogoResult r = RunLogo(*screen, ctx);
    screen.reset();  // the window closes before the chart program opens its own
    if (!r.miscWritten) err << "Cannot write " << InFolder(ctx.dataDir, "MISC.DAT") << "\n";
    // 13. The chart program in place of this one.
    if (ctx.runInPlace) ctx.runInPlace(ctx.dataDir, "HSTEL");
    return 0;
  } catch (const FileError& e) {
    err << e.what() << "\n";
    return 1;
  } catch (const InputEnded&) {
    return 0;  // the window was closed: no hand-over
  }
}

}  // namespace hs
