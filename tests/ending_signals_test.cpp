// The signals that end a program, as the game's own thread takes them. Each
// case runs in a child of its own (a death test), so that the handlers it
// sets and the signals it sends stay there.

#include "ui/ending_signals.h"
#include "ui/last_word.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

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

} // namespace
