/*
 * Points Allegro's configuration at the system's null device and words a failed window, separately
 * for Windows and elsewhere.
 */
#include "platform/allegro_start.h"

#include "platform/allegro.h"

#ifdef ALLEGRO_WINDOWS
void giveAllegroNoConfiguration() {
    set_config_file("NUL");
}

const char* whyNoWindow() {
    return "Windows did not let it open a window";
}
#else
void giveAllegroNoConfiguration() {
    set_config_file("/dev/null");
}

const char* whyNoWindow() {
    return "no X display to open the window on";
}
#endif
