#include "platform/ending_signals.h"

#include "platform/allegro.h"
#include "platform/ending_claim.h"
#include "platform/startup_failure.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

struct EndingSignal {
    int number;
    const char* line;
};
const EndingSignal endingSignals[] = {
    {SIGHUP, "zwockel: ended by SIGHUP\n"},
    {SIGINT, "zwockel: ended by SIGINT\n"},
    {SIGQUIT, "zwockel: ended by SIGQUIT\n"},
    {SIGTERM, "zwockel: ended by SIGTERM\n"},
};

// Those the watcher waits for: the ones not ignored at the start.
sigset_t watched;

[[noreturn]] void endBy(int number) {
    claimEnding();
    for (const EndingSignal& s : endingSignals) {
        if (s.number == number) {
            // write, unlike stdio, takes no lock that the game's thread may
            // hold where it hangs.
            [[maybe_unused]] const ssize_t written =
                write(STDERR_FILENO, s.line, std::strlen(s.line));
        }
    }
    // Without Allegro's shutdown, which would talk to the X server once
    // more: a session that ends takes the display with it. The X server
    // closes the window as the connection goes.
    if (number != SIGQUIT) {
        std::signal(number, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, number);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(number);
    }
    // SIGQUIT's own end would leave a core file: the conventional status.
    std::_Exit(128 + number);
}

void* watch(void*) {
    int number = 0;
    sigwait(&watched, &number);
    endBy(number);
}

} // namespace

void watchEndingSignals() {
    sigset_t held;
    sigemptyset(&held);
    sigemptyset(&watched);
    for (const EndingSignal& s : endingSignals) {
        struct sigaction before {};
        sigaction(s.number, nullptr, &before);
        // An ignored one is held back too: Allegro sets its handler for it.
        sigaddset(&held, s.number);
        if (before.sa_handler != SIG_IGN) {
            sigaddset(&watched, s.number);
        }
    }
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    // A small stack, which the game finds even where memory is short.
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, std::max<std::size_t>(PTHREAD_STACK_MIN, 64 << 10));
    pthread_t watcher;
    const int failed = pthread_create(&watcher, &small, watch, nullptr);
    pthread_attr_destroy(&small);
    if (failed) {
        quitAtStartup("cannot watch for signals", "out of memory");
    }
}
#else
void watchEndingSignals() {}
#endif
