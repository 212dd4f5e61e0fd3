#pragma once
// Reads a window's pixels back from the X server (libX11 loaded at run time).

#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

// Empty when the window is not on X11 or cannot be read.
Image CaptureX11Window(SDL_Window* window, int width, int height);

} // namespace engine
