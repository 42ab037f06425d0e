/*
 * Caps the address space at its present size plus an allowance, and tries in a forked child
 * whether such a cap makes malloc fail.
 */
#include "testkit/memory_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void allowOnly(std::size_t moreBytes) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) {
        std::_Exit(2);
    }
    std::fclose(statm);
    const rlim_t now = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE);
    const rlimit limit{now + moreBytes, now + moreBytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::_Exit(2);
    }
}

bool memoryLimitHolds() {
    const pid_t child = fork();
    if (child == 0) {
        // The alarm's signal ends a child that hangs; WIFEXITED is then false, and so is the
        // answer.
        alarm(30);
        allowOnly(1 << 20);
        std::_Exit(std::malloc(64 << 20) ? 1 : 0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
