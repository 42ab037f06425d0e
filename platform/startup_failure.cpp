#include "platform/startup_failure.h"

#include "platform/allegro.h"
#include "platform/ending_claim.h"

#include <cstdio>
#include <cstdlib>

#ifdef ALLEGRO_WINDOWS
#include <winalleg.h>
#endif

void quitAtStartup(const char* what, const char* detail) {
    claimEnding();
    std::fprintf(stderr, "zwockel: %s: %s\n", what, detail);
#ifdef ALLEGRO_WINDOWS
    // A Windows program started from Explorer has no console to show stderr.
    if (system_driver) {
        // The box stands alone: the window goes first, and before it the
        // keyboard and mouse that Allegro ties to it.
        remove_keyboard();
        remove_mouse();
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("zwockel: %s: %s", what, detail);
    } else {
        // Allegro did not start, and its message box went with it.
        char text[512];
        std::snprintf(text, sizeof text, "zwockel: %s: %s", what, detail);
        MessageBoxA(nullptr, text, "Zwockel", MB_OK);
    }
    std::exit(EXIT_FAILURE);
#else
    // Allegro's shutdown, at exit, would talk to the X server once more, and
    // memory or the display may be what is missing.
    std::_Exit(EXIT_FAILURE);
#endif
}
