// Translation of SDL2 keys into virtual-key codes, for the sdl display's keyboard input.
#pragma once

#include <SDL2/SDL_keyboard.h>

// The virtual key for an SDL key event: the layout's key code first (letters, digits and
// punctuation follow the layout, as virtual keys do), the physical scan code when the key
// code has no virtual key. Keypad digits give VK_NUMPAD0..9 with Num Lock on and the
// navigation keys with it off. Returns 0 for keys without a virtual key.
int PxVirtualKeyFromSdl(const SDL_Keysym& keysym);
