#include "testkit/headless.h"
#include "testkit/temp_folder.h"
#include "testkit/tga_builder.h"
#include "ui/mptr.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

// The file that open() swaps for a pipe just before opening it, as another
// program might do between any look at the file and its opening. This test
// program is linked with open() wrapped (tests/CMakeLists.txt), and open64(),
// which a 32-bit system's open() is with 64-bit file offsets.
static const char* swapForPipe = nullptr;

// Swaps the file for a pipe if asked, then opens it with the real open
// given, with the mode that follows the flags when they create a file.
static int swapAndOpen(int (*realOpen)(const char*, int, ...), const char* path, int flags,
                       va_list rest) {
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    if (swapForPipe && std::strcmp(path, swapForPipe) == 0) {
        unlink(path);
        mkfifo(path, 0600);
    }
    return realOpen(path, flags, mode);
}

#define WRAP_OPEN(name)                                                                            \
    extern "C" int __real_##name(const char* path, int flags, ...);                                \
    extern "C" int __wrap_##name(const char* path, int flags, ...) {                               \
        va_list rest;                                                                              \
        va_start(rest, flags);                                                                     \
        const int file = swapAndOpen(__real_##name, path, flags, rest);                            \
        va_end(rest);                                                                              \
        return file;                                                                               \
    }
WRAP_OPEN(open)
WRAP_OPEN(open64)

namespace {

// A 24-bit TGA picture of width x height, compressed in runs of two pixels or
// not at all.
Bytes tga(int width, int height, bool compressed) {
    TgaHeader header;
    header.type = compressed ? 10 : 2;
    header.width = width;
    header.height = height;
    Bytes pixels;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (compressed && pixel % 2 == 1) {
            continue;
        }
        if (compressed) {
            pixels.push_back(0x81); // the next pixel twice
        }
        pixels.insert(pixels.end(), {static_cast<unsigned char>(pixel), 40, 200});
    }
    return tgaFile(header, pixels);
}

// loadPicture ends the program on a refusal, so refusals are death tests;
// the files they read lie in the test's own folder.
class PictureLoadingTest : public ::testing::Test {
  protected:
    PictureLoadingTest() { startHeadless(); }
    TempFolder folder;
};

void givenNewHandler() {}

// Each load leaves no file open and the new handler as it found it.
TEST_F(PictureLoadingTest, WholePicturesLoadCompressedOrNot) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "uncompressed");
        const std::string path = folder.file(compressed ? "compressed.tga" : "plain.tga");
        writeNewFile(path, tga(6, 4, compressed));
        const int firstFree = dup(STDERR_FILENO);
        close(firstFree);
        std::set_new_handler(givenNewHandler);
        BITMAP_mptr picture(loadPicture(path.c_str()));
        EXPECT_EQ(std::get_new_handler(), givenNewHandler);
        std::set_new_handler(nullptr);
        const int stillFirstFree = dup(STDERR_FILENO);
        close(stillFirstFree);
        EXPECT_EQ(stillFirstFree, firstFree) << "a file was left open";
        ASSERT_NE(picture.get(), nullptr);
        EXPECT_EQ(picture->w, 6);
        EXPECT_EQ(picture->h, 4);
        EXPECT_EQ(getpixel(picture.get(), 5, 3), makecol(200, 40, compressed ? 4 : 5));
    }
}

// What the file holds is the decoder's to judge (see tga_decoder_test.cpp);
// here the file itself, and one cause from the decoder passed on.
TEST_F(PictureLoadingTest, UnreadableFilesEndTheProgramNamingTheFileAndTheCause) {
    const std::string notAFile = folder.file("not_a_file.tga");
    std::filesystem::create_directory(notAFile);
    const std::string endless = folder.file("endless.tga");
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string pipe = folder.file("pipe.tga");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Bytes tooLarge = tga(6, 4, false);
    tooLarge.resize((4 << 20) + 1); // what follows a picture is allowed, up to 4 MB
    Bytes cut = tga(6, 4, false);
    cut.pop_back();

    const struct {
        std::string path;
        const char* cause;
    } cases[] = {
        {folder.file("missing.tga"), "there is no such file"},
        {notAFile, "it is a folder, not a file"},
        {endless, "it is not a regular file"},
        {pipe, "it is not a regular file"},
        {writeNewFile(folder.file("empty.tga"), {}), "the file is empty"},
        {writeNewFile(folder.file("too_large.tga"), tooLarge), "the file is larger than 4 MB"},
        {writeNewFile(folder.file("cut.tga"), cut), "the file ends before the picture does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EXIT(loadPicture(c.path.c_str()), ::testing::ExitedWithCode(1),
                    "^zwockel: cannot load picture " + c.path + ": " + c.cause + "\n$");
    }
}

// Root may enter any folder: the loader then runs as nobody. Called in the
// death test's child, which ends with status 2 if it cannot change user.
void becomeNobodyIfRoot() {
    if (geteuid() != 0) {
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0) {
        std::fprintf(stderr, "cannot become nobody\n");
        std::_Exit(2);
    }
}

// Opening a pipe waits for a writer: with the file swapped for one at the
// last moment, a loader that looked first and opened after would hang here
// until the alarm ends it.
TEST_F(PictureLoadingTest, APipeSwappedInJustBeforeTheOpenIsRefusedWithoutWaiting) {
    writeNewFile(folder.file("swapped.tga"), tga(6, 4, false));
    const std::string path = folder.path() + "/swapped.tga";
    EXPECT_EXIT(
        {
            alarm(10);
            swapForPipe = path.c_str();
            loadPicture(path.c_str());
        },
        ::testing::ExitedWithCode(1),
        "^zwockel: cannot load picture " + path + ": it is not a regular file\n$");
}

// Whatever else keeps a file from being read is told in the system's words.
TEST_F(PictureLoadingTest, OtherRefusalsNameTheCauseTheSystemGives) {
    const std::string loop = folder.path() + "/loop.tga";
    ASSERT_EQ(symlink("loop.tga", loop.c_str()), 0);
    // The picture is there, in a folder that nobody may enter; the run's
    // folder itself is open to all, so that the locked one is what stops.
    ASSERT_EQ(mkdir((folder.path() + "/locked").c_str(), 0700), 0);
    writeNewFile(folder.file("locked/tuer.tga"), tga(6, 4, false));
    ASSERT_EQ(chmod((folder.path() + "/locked").c_str(), 0600), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);

    const struct {
        std::string path;
        int cause;
        bool asNobody;
    } cases[] = {
        {loop, ELOOP, false},
        {folder.path() + "/locked/tuer.tga", EACCES, true},
        // A regular file of no size, which cannot be read where nothing is
        // mapped: not an empty file.
        {"/proc/self/mem", EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EXIT(
            {
                if (c.asNobody) {
                    becomeNobodyIfRoot();
                }
                loadPicture(c.path.c_str());
            },
            ::testing::ExitedWithCode(1),
            "^zwockel: cannot load picture " + c.path + ": " + std::strerror(c.cause) + "\n$");
    }
}

TEST_F(PictureLoadingTest, WhatFollowsThePictureUpTo4MBIsIgnored) {
    Bytes bytes = tga(6, 4, false);
    bytes.resize(4 << 20, 7);
    BITMAP_mptr picture(loadPicture(writeNewFile(folder.file("followed.tga"), bytes).c_str()));
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(getpixel(picture.get(), 5, 3), makecol(200, 40, 5));
}

} // namespace
