/*
 * An atomic flag lets the first caller through; later ones, even the same thread calling again,
 * sleep for good.
 */
#include "platform/ending_claim.h"

#include "platform/allegro.h"

#include <atomic>
#include <chrono>
#include <thread>

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <csignal>
#include <pthread.h>
#endif

void claimEnding() {
    static std::atomic_flag taken = ATOMIC_FLAG_INIT;
    if (taken.test_and_set()) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
#if defined(ALLEGRO_WITH_XWINDOWS)
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Blocks it for the calling thread only.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
#endif
}
