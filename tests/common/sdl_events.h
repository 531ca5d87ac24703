// Window events as the window system sends them, for the tests of the
// window backend under SDL's dummy video driver.
#pragma once

#include <SDL.h>

namespace hs::testing_common {

// A key press for the window; false when SDL's queue refused it.
inline bool PushKeyDown(Uint32 windowId, SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = windowId;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  return SDL_PushEvent(&e) == 1;
}

}  // namespace hs::testing_common
