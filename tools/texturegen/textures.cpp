#include "textures.h"

#include "gif_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace hs::tex {

namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: the same numbers on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Unit() { return Next() / 4294967296.0; }  // 0 <= u < 1

 private:
  uint32_t s_;
};

// Value noise on a lattice of period x period cells that wraps, sampled on
// a picture of `size` pixels: the picture tiles.
class TileNoise {
 public:
  TileNoise(int period, uint32_t seed) : period_(period), v_(static_cast<size_t>(period * period)) {
    Rng rng(seed);
    for (double& v : v_) v = rng.Unit();
  }
  // x, y in pixels of a picture `size` wide; 0..1.
  double At(double x, double y, int size) const {
    const double fx = x * period_ / size, fy = y * period_ / size;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
    const double a = V(x0, y0), b = V(x0 + 1, y0), c = V(x0, y0 + 1), d = V(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double V(int x, int y) const {
    x = ((x % period_) + period_) % period_;
    y = ((y % period_) + period_) % period_;
    return v_[static_cast<size_t>(y * period_ + x)];
  }
  int period_;
  std::vector<double> v_;
};

// Octaves of tiling noise, 0..1: periods base, 2 base, 4 base ..., each
// half the weight of the one before.
double Fbm(const std::vector<TileNoise>& octaves, double x, double y, int size) {
  double sum = 0, weight = 1, total = 0;
  for (const TileNoise& n : octaves) {
    sum += weight * n.At(x, y, size);
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

std::vector<TileNoise> Octaves(int base, int count, uint32_t seed) {
  std::vector<TileNoise> v;
  for (int k = 0; k < count; ++k) v.emplace_back(base << k, seed + 7919u * static_cast<uint32_t>(k));
  return v;
}

// A palette that runs through the colour stops (position 0..255, colour).
std::array<Rgb, 256> Gradient(std::vector<std::pair<int, Rgb>> stops) {
  std::array<Rgb, 256> p{};
  for (int i = 0; i < 256; ++i) {
    size_t k = 0;
    while (k + 2 < stops.size() && i > stops[k + 1].first) ++k;
    const auto& [p0, c0] = stops[k];
    const auto& [p1, c1] = stops[k + 1];
    const double t = p1 == p0 ? 0 : std::clamp((i - p0) / double(p1 - p0), 0.0, 1.0);
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    p[static_cast<size_t>(i)] = {mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b)};
  }
  return p;
}

uint8_t Level(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

template <typename F>
Texture Paint(std::string name, std::array<Rgb, 256> palette, F value) {
  Texture t;
  t.fileName = std::move(name);
  t.size = kTextureSize;
  t.palette = palette;
  t.pixels.resize(static_cast<size_t>(t.size * t.size));
  for (int y = 0; y < t.size; ++y)
    for (int x = 0; x < t.size; ++x) t.pixels[static_cast<size_t>(y * t.size + x)] = Level(value(x, y));
  return t;
}

// Old writing material: a warm ground with soft stains.
Texture Parchment() {
  const auto fine = Octaves(4, 5, 101), stains = Octaves(2, 3, 202);
  return Paint("!parchmt.gif", Gradient({{0, {150, 118, 72}}, {120, {205, 175, 125}}, {255, {246, 230, 192}}}),
               [&](int x, int y) {
                 const double f = Fbm(fine, x, y, kTextureSize), s = Fbm(stains, x, y, kTextureSize);
                 return std::clamp(0.15 + 0.55 * f + 0.6 * (s - 0.5) + 0.25, 0.0, 1.0);
               });
}

// Writing paper: nearly white with a fine grain and a few fibres.
Texture Paper() {
  const auto grain = Octaves(32, 2, 303), fibre = Octaves(8, 2, 404);
  return Paint("!paper.gif", Gradient({{0, {214, 211, 199}}, {255, {255, 254, 249}}}), [&](int x, int y) {
    const double g = Fbm(grain, x, y, kTextureSize);
    const double f = std::abs(Fbm(fibre, x, y, kTextureSize) - 0.5) < 0.02 ? -0.25 : 0.0;
    return std::clamp(0.55 + 0.45 * g + f, 0.0, 1.0);
  });
}

// A night sky: a faint nebula and stars of several brightnesses.
Texture Starfield() {
  const auto haze = Octaves(4, 4, 505);
  Texture t = Paint("!stars.gif", Gradient({{0, {2, 3, 18}}, {60, {28, 30, 82}}, {120, {120, 130, 190}}, {255, {255, 255, 255}}}),
                    [&](int x, int y) {
                      const double h = Fbm(haze, x, y, kTextureSize);
                      return std::max(0.0, h - 0.45) * 0.45;
                    });
  Rng rng(606);
  auto put = [&](int x, int y, int v) {
    x = (x % t.size + t.size) % t.size;
    y = (y % t.size + t.size) % t.size;
    uint8_t& p = t.pixels[static_cast<size_t>(y * t.size + x)];
    p = static_cast<uint8_t>(std::max<int>(p, v));
  };
  for (int k = 0; k < 140; ++k) {
    const int x = static_cast<int>(rng.Next() % static_cast<uint32_t>(t.size));
    const int y = static_cast<int>(rng.Next() % static_cast<uint32_t>(t.size));
    const double u = rng.Unit();
    const int v = 130 + static_cast<int>(125 * u * u);
    put(x, y, v);
    if (v > 230) {  // the brightest get a small cross
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) put(x + dx, y + dy, v - 90);
    }
  }
  return t;
}

// White stone with grey veins: a sine across the tile bent by turbulence
// (whole cycles across the tile, so it still tiles).
Texture Marble() {
  const auto turb = Octaves(4, 4, 707);
  return Paint("!marble.gif", Gradient({{0, {96, 100, 112}}, {90, {178, 180, 188}}, {200, {236, 236, 240}}, {255, {255, 255, 255}}}),
               [&](int x, int y) {
                 const double phase = 2 * kPi * (2.0 * x + 1.0 * y) / kTextureSize + 6.0 * Fbm(turb, x, y, kTextureSize);
                 const double vein = std::pow(std::abs(std::sin(phase)), 0.35);
                 return std::clamp(vein * 0.9 + 0.1 * Fbm(turb, y, x, kTextureSize), 0.0, 1.0);
               });
}

// Woven cloth: threads over and under in a plain weave, with a grain.
Texture Linen() {
  const auto grain = Octaves(16, 3, 808);
  return Paint("!linen.gif", Gradient({{0, {168, 156, 132}}, {255, {242, 236, 222}}}), [&](int x, int y) {
    constexpr int kThread = 4;  // pixels a thread; 32 threads across the tile
    const bool warpOnTop = ((x / kThread) + (y / kThread)) % 2 == 0;
    const double along = warpOnTop ? (y % kThread) : (x % kThread);
    const double across = warpOnTop ? (x % kThread) : (y % kThread);
    const double shade = 0.55 + 0.35 * std::sin(kPi * (across + 0.5) / kThread) - 0.05 * (along == 0);
    return std::clamp(shade + 0.3 * (Fbm(grain, x, y, kTextureSize) - 0.5), 0.0, 1.0);
  });
}

}  // namespace

std::vector<Texture> AllTextures() { return {Parchment(), Paper(), Starfield(), Marble(), Linen()}; }

bool WriteGif(const Texture& t, const std::string& path) {
  // The suite's one GIF writer; the textures are made again by every build.
  IndexedPicture p;
  p.width = p.height = t.size;
  p.pixels = t.pixels;
  for (const Rgb& c : t.palette) p.palette.push_back({c.r, c.g, c.b});
  return hs::WriteGif(p, path, Durability::kRemade);
}

}  // namespace hs::tex
