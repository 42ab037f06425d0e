// Running out of memory while a picture loads. A program of its own: a fresh
// process, whose heap holds no room that other tests freed, fails the
// allocations that the limit below leaves no room for.

#include "testkit/headless.h"
#include "testkit/memory_limit.h"
#include "testkit/temp_folder.h"
#include "testkit/tga_builder.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An 800 x 600 picture of 24 bits takes 1.4 MB as a file and 1.9 MB as a
// bitmap: with room for the file alone, or for the file and most of the
// bitmap, the load ends the program naming the picture.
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
    for (const std::size_t room : {std::size_t{2} << 20, std::size_t{3} << 20}) {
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
