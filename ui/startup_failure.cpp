#include "ui/startup_failure.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

void quitAtStartup(const char* what, const char* detail) {
    std::fprintf(stderr, "zwockel: %s: %s\n", what, detail);
#ifdef ALLEGRO_WINDOWS
    // Closing the box makes Allegro's window thread redraw the window; were
    // the graphics shut down only at exit, the two threads could deadlock.
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    // A Windows program started from Explorer has no console to show stderr.
    allegro_message("zwockel: %s: %s", what, detail);
#endif
    std::exit(EXIT_FAILURE);
}
