#include "ui/startup_failure.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

void quitAtStartup(const char* what, const char* detail) {
    std::fprintf(stderr, "zwockel: %s: %s\n", what, detail);
#ifdef ALLEGRO_WINDOWS
    // Closing the box activates the window again, and Allegro's window thread
    // then takes the keyboard and mouse and redraws; were these shut down
    // only at exit, the two threads could deadlock. So they go first.
    remove_keyboard();
    remove_mouse();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    // A Windows program started from Explorer has no console to show stderr.
    allegro_message("zwockel: %s: %s", what, detail);
#endif
    std::exit(EXIT_FAILURE);
}
