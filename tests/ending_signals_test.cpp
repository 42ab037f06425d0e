// The signals that end a program, as the game's watcher takes them. Each
// case runs in a child of its own (a death test), so that the watcher, the
// signals it sends and those it holds back stay there. Meanwhile the child's
// own thread stands still, as the game's does where its display hangs: only
// the watcher can end it.

#include "platform/ending_claim.h"
#include "platform/ending_signals.h"
#include "platform/startup_failure.h"
#include "testkit/memory_limit.h"
#include "ui/picture.h"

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
#include <iterator>
#include <string>
#include <thread>

namespace {

// What a run that nothing ends exits with.
constexpr int GOES_ON = 7;

// The game's thread, stuck. A watcher that never ends the game, or waits
// far too long, leaves it to say so.
[[noreturn]] void standStill() {
    sleep(30);
    std::fprintf(stderr, "the game still ran 30 s after the signal\n");
    std::_Exit(GOES_ON);
}

// To the process, as kill, a terminal or a desktop sends it.
void send(int number) {
    kill(getpid(), number);
}

template <int number> [[noreturn]] void stuckWhenSent() {
    watchEndingSignals();
    send(number);
    standStill();
}

void hold(std::initializer_list<int> numbers) {
    sigset_t set;
    sigemptyset(&set);
    for (int number : numbers) {
        sigaddset(&set, number);
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Allegro's handler as allegro_init sets it, once the watcher runs.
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

struct Case {
    const char* what;
    void (*run)();
    int killedBy; // 0: exits with the status
    int status;
    const char* says;
};

void expectEach(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        if (c->killedBy) {
            EXPECT_EXIT(c->run(), ::testing::KilledBySignal(c->killedBy), c->says);
        } else {
            EXPECT_EXIT(c->run(), ::testing::ExitedWithCode(c->status), c->says);
        }
    }
}

TEST(EndingSignals, EachEndsTheGameWhateverItsThreadWaitsOn) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    const Case cases[] = {
        {"SIGTERM", stuckWhenSent<SIGTERM>, SIGTERM, 0, "^zwockel: ended by SIGTERM\n$"},
        {"SIGHUP", stuckWhenSent<SIGHUP>, SIGHUP, 0, "^zwockel: ended by SIGHUP\n$"},
        {"SIGINT", stuckWhenSent<SIGINT>, SIGINT, 0, "^zwockel: ended by SIGINT\n$"},
        {"SIGQUIT, without a core file", stuckWhenSent<SIGQUIT>, 0, 131,
         "^zwockel: ended by SIGQUIT\n$"},
        // Allegro's handler would shut the game down over the display.
        {"over Allegro's handlers",
         [] {
             watchEndingSignals();
             setAllegrosHandlers();
             send(SIGTERM);
             standStill();
         },
         SIGTERM, 0, "^zwockel: ended by SIGTERM\n$"},
        // What the old handlers, run newest first, named SIGTERM.
        {"SIGINT, and at once SIGTERM: the first",
         [] {
             watchEndingSignals();
             send(SIGINT);
             send(SIGTERM);
             standStill();
         },
         SIGINT, 0, "^zwockel: ended by SIGINT\n$"},
        {"SIGTERM and SIGHUP both waiting when it looks: the lower-numbered",
         [] {
             hold({SIGHUP, SIGTERM});
             send(SIGTERM);
             send(SIGHUP);
             watchEndingSignals();
             standStill();
         },
         SIGHUP, 0, "^zwockel: ended by SIGHUP\n$"},
    };
    expectEach(std::begin(cases), std::end(cases));
}

// One ignored when the game started does nothing, even with Allegro's
// handler set for it, and one not ignored that comes after still ends it.
// A watcher that waited for the ignored one would take it first.
TEST(EndingSignals, OnesIgnoredAtTheStartStayIgnored) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    const Case cases[] = {
        {"SIGINT and SIGQUIT ignored, as a script's background child",
         [] {
             std::signal(SIGINT, SIG_IGN);
             std::signal(SIGQUIT, SIG_IGN);
             watchEndingSignals();
             setAllegrosHandlers();
             send(SIGINT);
             send(SIGQUIT);
             send(SIGTERM);
             standStill();
         },
         SIGTERM, 0, "^zwockel: ended by SIGTERM\n$"},
        {"SIGHUP and SIGTERM ignored, as nohup and a service might",
         [] {
             std::signal(SIGHUP, SIG_IGN);
             std::signal(SIGTERM, SIG_IGN);
             watchEndingSignals();
             setAllegrosHandlers();
             send(SIGTERM);
             send(SIGHUP);
             send(SIGINT);
             standStill();
         },
         SIGINT, 0, "^zwockel: ended by SIGINT\n$"},
    };
    expectEach(std::begin(cases), std::end(cases));
}

std::string blockedNow() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    std::string names;
    for (int number :
         {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGCHLD}) {
        if (sigismember(&mask, number)) {
            names += std::to_string(number) + " ";
        }
    }
    return names;
}

// The game's thread holds the four back, and so does each thread it starts
// after, as Allegro's; SIGUSR1 (10), blocked before, stays blocked; every
// other stays let in.
TEST(EndingSignals, EveryThreadHoldsThemBackAndNoOtherSignal) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    EXPECT_EXIT(
        {
            hold({SIGUSR1});
            watchEndingSignals();
            std::fprintf(stderr, "game %s\n", blockedNow().c_str());
            std::thread([] { std::fprintf(stderr, "later %s\n", blockedNow().c_str()); }).join();
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(GOES_ON), "^game 1 2 3 10 15 \nlater 1 2 3 10 15 \n$");
}

// The watcher's small stack fits in a megabyte, where a thread of the
// system's default size (8 MB) does not; without even that the game ends
// with its line.
TEST(EndingSignals, TheWatcherStartsWhereMemoryIsShort) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator does not return when memory runs out";
#endif
    if (!memoryLimitHolds()) {
        GTEST_SKIP() << "a limit on memory does not hold here";
    }
    EXPECT_EXIT(
        {
            allowOnly(1 << 20);
            watchEndingSignals();
            send(SIGTERM);
            standStill();
        },
        ::testing::KilledBySignal(SIGTERM), "^zwockel: ended by SIGTERM\n$");
    EXPECT_EXIT(
        {
            allowOnly(0);
            watchEndingSignals();
            std::_Exit(GOES_ON);
        },
        ::testing::ExitedWithCode(1), "^zwockel: cannot watch for signals: out of memory\n$");
}

// stderr a pipe whose reader has gone.
void deadStderr() {
    int ends[2];
    if (pipe(ends) != 0) {
        std::_Exit(2);
    }
    close(ends[0]);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
}

// The line fails, and the game ends as it would have: by the signal, or
// with status 1, not by SIGPIPE.
TEST(EndingSignals, AStderrNobodyReadsChangesNoStatus) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "SIGPIPE is a matter of X's systems";
#endif
    const Case cases[] = {
        {"SIGHUP",
         [] {
             deadStderr();
             watchEndingSignals();
             send(SIGHUP);
             standStill();
         },
         SIGHUP, 0, "^$"},
        {"SIGQUIT",
         [] {
             deadStderr();
             watchEndingSignals();
             send(SIGQUIT);
             standStill();
         },
         0, 131, "^$"},
        {"a failed start",
         [] {
             deadStderr();
             quitAtStartup("cannot start", "why");
         },
         0, 1, "^$"},
    };
    expectEach(std::begin(cases), std::end(cases));
}

// Esc held while the pictures load ends the game before the next picture,
// here one that is missing.
TEST(Loading, EscEndsTheGameBeforeTheNextPicture) {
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
TEST(EndingClaim, TheFirstCallerGoesOnAndAnyLaterOneWaits) {
    EXPECT_EXIT(
        {
            claimEnding();
            std::fprintf(stderr, "first\n");
            alarm(1);
            claimEnding();
            std::_Exit(GOES_ON);
        },
        ::testing::KilledBySignal(SIGALRM), "^first\n$");
}

// Once the ending is claimed, a signal's end and a failed start wait too.
TEST(EndingClaim, ASignalAndAFailedStartWaitForTheFirst) {
#if !defined(ALLEGRO_WITH_XWINDOWS)
    GTEST_SKIP() << "the signals end the game this way on X only";
#endif
    EXPECT_EXIT(
        {
            claimEnding();
            watchEndingSignals();
            send(SIGTERM);
            alarm(1);
            standStill();
        },
        ::testing::KilledBySignal(SIGALRM), "^$");
    EXPECT_EXIT(
        {
            claimEnding();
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
TEST(EndingClaim, ALaterCallerSleeps) {
    EXPECT_EXIT(
        {
            claimEnding();
            std::atomic<pid_t> waiter{0};
            std::thread later([&waiter] {
                waiter = gettid();
                claimEnding();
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
