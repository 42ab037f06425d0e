#pragma once

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

// Starts Allegro without a window, once per test program: enough to load
// pictures and to draw into memory bitmaps at 32 bits per pixel.
inline void startHeadless() {
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        return true;
    }();
    (void)started;
}
