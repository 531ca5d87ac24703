// HSWINDOW.DAT, the window's scale and full-screen state kept for the next
// start: read as a start reads it, written as the window keeps it, and read
// back the same.
#include "fuzz_support.h"
#include "screen_sdl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string path = hs::fuzz::Put(hs::kWindowStateFile, hs::fuzz::Bytes(data, size));
  const hs::WindowState read = hs::ReadWindowState(path);
  if (read.scale < 0 || read.scale > 8) __builtin_trap();
  if (!hs::WriteWindowState(path, read)) __builtin_trap();
  const hs::WindowState back = hs::ReadWindowState(path);
  if (back.scale != read.scale || back.fullScreen != read.fullScreen) __builtin_trap();
  return 0;
}
