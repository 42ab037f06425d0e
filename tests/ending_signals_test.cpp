// The signals that end a program, as the game's own thread takes them. Each
// case runs in a child of its own (a death test), so that the handlers it
// sets and the signals it sends stay there.

#include "ui/ending_signals.h"
#include "ui/last_word.h"
#include "ui/picture.h"
#include "ui/startup_failure.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace {

// What a run that no signal ends exits with.
constexpr int GOES_ON = 7;

void sendAndLook(int number) {
    holdEndingSignals();
    catchEndingSignals();
    std::raise(number);
    endIfSignalled();
    std::_Exit(GOES_ON);
}

TEST(EndingSignals, EachEndsTheGameAtItsNextLookWithOneLine) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    const struct {
        const char* what;
        void (*run)();
        int killedBy; // 0: exits with the status
        int status;
        const char* says;
    } cases[] = {
        {"SIGTERM", [] { sendAndLook(SIGTERM); }, SIGTERM, 0, "^zwockel: ended by SIGTERM\n$"},
        {"SIGHUP", [] { sendAndLook(SIGHUP); }, SIGHUP, 0, "^zwockel: ended by SIGHUP\n$"},
        {"SIGINT", [] { sendAndLook(SIGINT); }, SIGINT, 0, "^zwockel: ended by SIGINT\n$"},
        {"SIGQUIT, without a core file", [] { sendAndLook(SIGQUIT); }, 0, 131,
         "^zwockel: ended by SIGQUIT\n$"},
        {"the first of two",
         [] {
             holdEndingSignals();
             catchEndingSignals();
             std::raise(SIGHUP);
             std::raise(SIGTERM);
             endIfSignalled();
             std::_Exit(GOES_ON);
         },
         SIGHUP, 0, "^zwockel: ended by SIGHUP\n$"},
        {"no signal",
         [] {
             holdEndingSignals();
             catchEndingSignals();
             endIfSignalled();
             std::_Exit(GOES_ON);
         },
         0, GOES_ON, "^$"},
        {"ignored when the game started",
         [] {
             std::signal(SIGINT, SIG_IGN);
             sendAndLook(SIGINT);
         },
         0, GOES_ON, "^$"},
        // Held back until the game lets them in.
        {"sent before they are let in",
         [] {
             holdEndingSignals();
             std::raise(SIGTERM);
             endIfSignalled();
             std::fprintf(stderr, "held\n");
             catchEndingSignals();
             endIfSignalled();
             std::_Exit(GOES_ON);
         },
         SIGTERM, 0, "^held\nzwockel: ended by SIGTERM\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.killedBy) {
            EXPECT_EXIT(c.run(), ::testing::KilledBySignal(c.killedBy), c.says);
        } else {
            EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(c.status), c.says);
        }
    }
}

// Allegro's handler as allegro_init sets it, between the two calls.
void allegrosHandler(int) {
    const char says[] = "Allegro's handler\n";
    (void)!write(STDERR_FILENO, says, sizeof says - 1);
    std::_Exit(99);
}

void setAllegrosHandlers() {
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        std::signal(number, allegrosHandler);
    }
}

// Leaves a stack full of set bits where the next call keeps its locals, as a
// long-running game's stack is never clean.
__attribute__((noinline)) void dirtyTheStack() {
    volatile unsigned char junk[16384];
    for (volatile unsigned char& byte : junk) {
        byte = 0xff;
    }
}

std::string blockedNow() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    std::string names;
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGCHLD}) {
        if (sigismember(&mask, number)) {
            names += std::to_string(number) + " ";
        }
    }
    return names;
}

TEST(EndingSignals, TheGameWinsOverAllegrosHandlersAndTouchesNoOtherSignal) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    EXPECT_EXIT(
        {
            holdEndingSignals();
            setAllegrosHandlers();
            catchEndingSignals();
            std::raise(SIGTERM);
            endIfSignalled();
            std::_Exit(GOES_ON);
        },
        ::testing::KilledBySignal(SIGTERM), "^zwockel: ended by SIGTERM\n$");
    // Ignored at the start, it stays ignored after Allegro set its handler.
    EXPECT_EXIT(
        {
            std::signal(SIGQUIT, SIG_IGN);
            holdEndingSignals();
            setAllegrosHandlers();
            catchEndingSignals();
            std::raise(SIGQUIT);
            endIfSignalled();
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(GOES_ON), "^$");
    // A read that a signal interrupts goes on, as Xlib's and Allegro's must.
    EXPECT_EXIT(
        {
            holdEndingSignals();
            setAllegrosHandlers();
            catchEndingSignals();
            struct sigaction now {};
            sigaction(SIGHUP, nullptr, &now);
            std::fprintf(stderr, "restarts %d\n", (now.sa_flags & SA_RESTART) != 0);
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(GOES_ON), "^restarts 1\n$");
    // Signals 1, 2, 3 and 15 are held, and then let in; SIGUSR1 (10), which
    // the game never blocked, stays blocked; every other stays let in.
    EXPECT_EXIT(
        {
            sigset_t usr1;
            sigemptyset(&usr1);
            sigaddset(&usr1, SIGUSR1);
            sigprocmask(SIG_SETMASK, &usr1, nullptr);
            dirtyTheStack();
            holdEndingSignals();
            std::fprintf(stderr, "held %s\n", blockedNow().c_str());
            dirtyTheStack();
            catchEndingSignals();
            std::fprintf(stderr, "let in %s\n", blockedNow().c_str());
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(GOES_ON), "^held 1 2 3 10 15 \nlet in 10 \n$");
}

// A signal or Esc held while the pictures load ends the game before the
// next picture, here one that is missing.
TEST(EndingSignals, LoadingLooksForASignalAndForEsc) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    EXPECT_EXIT(
        {
            holdEndingSignals();
            catchEndingSignals();
            std::raise(SIGINT);
            loadPicture("no such picture.tga");
            std::_Exit(GOES_ON);
        },
        ::testing::KilledBySignal(SIGINT), "^zwockel: ended by SIGINT\n$");
    EXPECT_EXIT(
        {
            key[KEY_ESC] = 1;
            loadPicture("no such picture.tga");
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(0), "^$");
}

// The first caller goes on to say why the game ends; a second waits to be
// ended with it, here by the alarm.
TEST(LastWord, TheFirstCallerGoesOnAndAnyLaterOneWaits) {
    EXPECT_EXIT(
        {
            takeLastWord();
            std::fprintf(stderr, "first\n");
            alarm(1);
            takeLastWord();
            std::_Exit(GOES_ON);
        },
        ::testing::KilledBySignal(SIGALRM), "^first\n$");
}

// Once the last word is taken, a signal's end and a failed start wait too.
TEST(LastWord, ASignalAndAFailedStartWaitForTheFirst) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    EXPECT_EXIT(
        {
            takeLastWord();
            holdEndingSignals();
            catchEndingSignals();
            std::raise(SIGTERM);
            alarm(1);
            endIfSignalled();
            std::_Exit(GOES_ON);
        },
        ::testing::KilledBySignal(SIGALRM), "^$");
    EXPECT_EXIT(
        {
            takeLastWord();
            alarm(1);
            quitAtStartup("cannot start", "why");
        },
        ::testing::KilledBySignal(SIGALRM), "^$");
}

// The state letter of a thread of this process ('S' while it sleeps, 'R'
// while it runs), or 0 once it is gone.
char stateOf(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::string::size_type end = line.rfind(") ");
    return end == std::string::npos ? 0 : line[end + 2];
}

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// A later caller waits asleep: a second of its own CPU time means it spins.
TEST(LastWord, ALaterCallerSleeps) {
    EXPECT_EXIT(
        {
            takeLastWord();
            std::atomic<pid_t> waiter{0};
            std::thread later([&waiter] {
                waiter = gettid();
                takeLastWord();
            });
            clockid_t clock;
            pthread_getcpuclockid(later.native_handle(), &clock);
            while (!waiter) {
                std::this_thread::yield();
            }
            for (;;) {
                const char state = stateOf(waiter);
                if (state == 'S') {
                    std::fprintf(stderr, "asleep\n");
                    std::_Exit(GOES_ON);
                }
                if (state == 0 || state == 'Z' || cpuSeconds(clock) > 1) {
                    std::fprintf(stderr, "not asleep: %c\n", state ? state : '-');
                    std::_Exit(GOES_ON);
                }
                std::this_thread::yield();
            }
        },
        ::testing::ExitedWithCode(GOES_ON), "^asleep\n$");
}

} // namespace
