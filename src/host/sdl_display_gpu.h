#pragma once
// Whether the window's display can render on a GPU at all. An X server without direct
// rendering (a virtual server such as Xvfb, a remote display) runs GL on the CPU, and starting
// that GL costs far more than the window surface it would be replaced by, so it is not tried.
#include <SDL.h>

bool display_may_have_gpu(SDL_Window* window);
