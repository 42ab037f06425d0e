#include "ui/ending_signals.h"

#include "ui/last_word.h"

#include "platform/allegro.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

struct EndingSignal {
    int number;
    const char* name;
    bool ignoredAtStart;
};
EndingSignal endingSignals[] = {
    {SIGHUP, "SIGHUP", false},
    {SIGINT, "SIGINT", false},
    {SIGQUIT, "SIGQUIT", false},
    {SIGTERM, "SIGTERM", false},
};

// The first signal that came, or 0. The handler does nothing else: nothing
// more is safe there, with the frame loop or Allegro's input thread anywhere.
volatile std::sig_atomic_t caught = 0;

void noteSignal(int number) {
    if (!caught) {
        caught = number;
    }
}

sigset_t endingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const EndingSignal& s : endingSignals) {
        sigaddset(&set, s.number);
    }
    return set;
}

void setAction(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Xlib and Allegro's calls go on as if nothing had come.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

// The game's handler, or the ignoring that the game was started with.
void setGameActions() {
    for (const EndingSignal& s : endingSignals) {
        setAction(s.number, s.ignoredAtStart ? SIG_IGN : noteSignal);
    }
}

} // namespace

void holdEndingSignals() {
    for (EndingSignal& s : endingSignals) {
        struct sigaction before {};
        sigaction(s.number, nullptr, &before);
        s.ignoredAtStart = before.sa_handler == SIG_IGN;
    }
    setGameActions();
    // Allegro's threads, started in allegro_init, block every signal, so
    // these reach the game's own thread only, and only once let in.
    const sigset_t set = endingSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void catchEndingSignals() {
    setGameActions();
    const sigset_t set = endingSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void endIfSignalled() {
    const int number = caught;
    if (!number) {
        return;
    }
    takeLastWord();
    const char* name = "a signal";
    for (const EndingSignal& s : endingSignals) {
        if (s.number == number) {
            name = s.name;
        }
    }
    std::fprintf(stderr, "zwockel: ended by %s\n", name);
    // Without Allegro's shutdown, which would talk to the X server once
    // more: a session that ends takes the display with it. The X server
    // closes the window as the connection goes.
    if (number != SIGQUIT) {
        setAction(number, SIG_DFL);
        std::raise(number);
    }
    // SIGQUIT's own end would leave a core file: the conventional status.
    std::_Exit(128 + number);
}
#else
void holdEndingSignals() {}
void catchEndingSignals() {}
void endIfSignalled() {}
#endif
