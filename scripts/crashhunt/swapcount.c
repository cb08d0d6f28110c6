// Preloaded into the game by scripts/crash-hunt: counts the frames the window
// shows by wrapping SDL_GL_SwapWindow, as an outside frame counter would, and
// says so every 600 frames. It changes nothing else.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>

typedef void (*SwapFn)(void*);

void SDL_GL_SwapWindow(void* window) {
    static SwapFn real;
    static unsigned long frames;
    if (!real) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (++frames % 600 == 0) fprintf(stderr, "swapcount: %lu frames shown\n", frames);
    real(window);
}
