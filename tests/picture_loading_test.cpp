#include "tests/headless.h"
#include "tests/temp_file.h"
#include "ui/mptr.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A 24-bit TGA picture of width x height, compressed in runs of two pixels or
// not at all.
std::vector<unsigned char> tga(int width, int height, bool compressed) {
    std::vector<unsigned char> bytes = {0,
                                        0,
                                        static_cast<unsigned char>(compressed ? 10 : 2),
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        static_cast<unsigned char>(width),
                                        0,
                                        static_cast<unsigned char>(height),
                                        0,
                                        24,
                                        0};
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (compressed && pixel % 2 == 1) {
            continue;
        }
        if (compressed) {
            bytes.push_back(0x81); // the next pixel twice
        }
        bytes.insert(bytes.end(), {static_cast<unsigned char>(pixel), 40, 200});
    }
    return bytes;
}

class PictureLoadingTest : public ::testing::Test {
  protected:
    PictureLoadingTest() { startHeadless(); }
};

TEST_F(PictureLoadingTest, WholePicturesLoadCompressedOrNot) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "uncompressed");
        BITMAP_mptr picture(loadPicture(writeTempFile("whole.tga", tga(6, 4, compressed)).c_str()));
        ASSERT_NE(picture.get(), nullptr);
        EXPECT_EQ(picture->w, 6);
        EXPECT_EQ(picture->h, 4);
        EXPECT_EQ(getpixel(picture.get(), 5, 3), makecol(200, 40, compressed ? 4 : 5));
    }
}

// What the file holds is the decoder's to judge (see tga_decoder_test.cpp);
// here the file itself, and one cause from the decoder passed on.
TEST_F(PictureLoadingTest, UnreadableFilesEndTheProgramNamingTheFileAndTheCause) {
    const std::string folder = ::testing::TempDir() + "not_a_file.tga";
    std::filesystem::create_directories(folder);
    const std::string endless = ::testing::TempDir() + "endless.tga";
    std::filesystem::remove(endless);
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string pipe = ::testing::TempDir() + "pipe.tga";
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::vector<unsigned char> tooLarge = tga(6, 4, false);
    tooLarge.resize((4 << 20) + 1); // what follows a picture is allowed, up to 4 MB
    std::vector<unsigned char> cut = tga(6, 4, false);
    cut.pop_back();

    const struct {
        std::string path;
        const char* cause;
    } cases[] = {
        {::testing::TempDir() + "missing.tga", "there is no such file"},
        {folder, "it is a folder, not a file"},
        {endless, "it is not a regular file"},
        {pipe, "it is not a regular file"},
        {writeTempFile("empty.tga", {}), "the file is empty"},
        {writeTempFile("too_large.tga", tooLarge), "the file is larger than 4 MB"},
        {writeTempFile("cut.tga", cut), "the file ends before the picture does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EXIT(loadPicture(c.path.c_str()), ::testing::ExitedWithCode(1),
                    "^zwockel: cannot load picture " + c.path + ": " + c.cause + "\n$");
    }
    std::filesystem::remove(::testing::TempDir() + "too_large.tga");
}

TEST_F(PictureLoadingTest, WhatFollowsThePictureUpTo4MBIsIgnored) {
    std::vector<unsigned char> bytes = tga(6, 4, false);
    bytes.resize(4 << 20, 7);
    const std::string path = writeTempFile("followed.tga", bytes);
    BITMAP_mptr picture(loadPicture(path.c_str()));
    std::filesystem::remove(path);
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(getpixel(picture.get(), 5, 3), makecol(200, 40, 5));
}

} // namespace
