/*
 * Flushes Xlib's output buffer under Allegro's lock, shared with its background thread.
 */
#include "platform/frame_output.h"

#include "platform/allegro.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <allegro/internal/aintern.h>
#include <xalleg.h>

void showFrameNow() {
    XLOCK();
    XFlush(_xwin.display);
    XUNLOCK();
}
#else
void showFrameNow() {}
#endif
