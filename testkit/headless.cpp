/*
 * A static initialiser sets Allegro up on the first call; later calls do nothing.
 */
#include "testkit/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

void startHeadless() {
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        return true;
    }();
    (void)started;
}
