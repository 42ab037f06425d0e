#include "platform/display_loss.h"

#include "platform/allegro.h"
#include "platform/ending_claim.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <X11/Xlib.h>

#include <cerrno>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Xlib calls this from the thread that found the connection broken: the
// game's own or Allegro's, which reads the input in the background. Returning
// would let Xlib call exit, whose handlers shut Allegro down over the dead
// connection and wait on locks the other thread holds, so it leaves with
// _exit. writev, unlike stdio, takes no lock either. Xlib also breaks the
// connection itself when it finds no memory for it.
int quitOnLostConnection(Display* display) {
    const bool outOfMemory = errno == ENOMEM;
    claimEnding();
    const char* name = DisplayString(display);
    const char start[] = "zwockel: lost the display ";
    const char* end =
        outOfMemory ? ": out of memory\n" : ": the connection to the X server broke\n";
    iovec line[] = {{const_cast<char*>(start), sizeof start - 1},
                    {const_cast<char*>(name), std::strlen(name)},
                    {const_cast<char*>(end), std::strlen(end)}};
    [[maybe_unused]] const ssize_t written = writev(STDERR_FILENO, line, 3);
    _exit(1);
}

} // namespace

void quitOnDisplayLoss() {
    // Allegro sets no handler of its own for this.
    XSetIOErrorHandler(quitOnLostConnection);
}
#else
void quitOnDisplayLoss() {}
#endif
