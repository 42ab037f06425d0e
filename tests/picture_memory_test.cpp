// Running out of memory while a picture loads. A program of its own: a fresh
// process, whose heap holds no room that other tests freed, fails the
// allocations that the limit below leaves no room for.

#include "testkit/headless.h"
#include "testkit/temp_folder.h"
#include "testkit/tga_builder.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The sanitizers' allocator reserves memory of its own and does not return
// when a limit leaves it none.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

namespace {

// Limits the memory of the calling process to what it holds now and as
// much again as given.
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

// Whether such a limit holds here: qemu's user mode keeps it to itself. An
// allocation that hangs rather than fails shows that it does not either.
bool memoryLimitHolds() {
    const pid_t child = fork();
    if (child == 0) {
        alarm(30);
        allowOnly(1 << 20);
        std::_Exit(std::malloc(64 << 20) ? 1 : 0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// An 800 x 600 picture of 24 bits takes 1.4 MB as a file, 1.9 MB decoded and
// 1.9 MB as a bitmap: with room for the file alone, or for the file and the
// decoded pixels but not the bitmap, the load ends the program naming the
// picture.
TEST(PictureMemory, RunningOutOfMemoryEndsTheProgramNamingThePicture) {
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator does not return when memory runs out";
#endif
    if (!memoryLimitHolds()) {
        GTEST_SKIP() << "a limit on memory does not hold here";
    }
    startHeadless();
    TempFolder folder;
    TgaHeader header;
    header.width = 800;
    header.height = 600;
    const std::string path =
        writeNewFile(folder.file("large.tga"), tgaFile(header, Bytes(800 * 600 * 3, 0x40)));
    for (const std::size_t room : {std::size_t{2} << 20, std::size_t{4} << 20}) {
        SCOPED_TRACE(room);
        EXPECT_EXIT(
            {
                allowOnly(room);
                loadPicture(path.c_str());
            },
            ::testing::ExitedWithCode(1),
            "^zwockel: cannot load picture " + path + ": out of memory\n$");
    }
}

} // namespace
