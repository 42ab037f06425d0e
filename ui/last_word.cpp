/*
 * An atomic flag lets the first caller return; later callers sleep in an endless loop.
 */
#include "ui/last_word.h"

#include <atomic>
#include <chrono>
#include <thread>

void takeLastWord() {
    static std::atomic_flag taken = ATOMIC_FLAG_INIT;
    if (taken.test_and_set()) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
}
