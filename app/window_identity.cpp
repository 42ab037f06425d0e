#include "app/window_identity.h"

#include <allegro.h>

#if defined(ALLEGRO_WITH_XWINDOWS) && defined(ALLEGRO_XWINDOWS_WITH_XPM)
#include <xalleg.h>

// Allegro's X window reads its icon from here; no header declares it.
extern "C" void* allegro_icon;

namespace {
// The menu entry's icon. XPM is C source: its strings are char*, which C++
// allows only with a warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wwrite-strings"
#include "desktop/zwockel.xpm"
#pragma GCC diagnostic pop
} // namespace

void prepareWindowIdentity() {
    // Name and class, as StartupWMClass in desktop/zwockel.desktop.
    xwin_set_window_name("zwockel", "Zwockel");
    allegro_icon = zwockel;
}
#else
void prepareWindowIdentity() {}
#endif

void setWindowTitle() {
    set_window_title("Zwockel");
}
