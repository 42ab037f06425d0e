#include "tests/headless.h"
#include "ui/mptr.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <cstdio>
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

std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    std::fclose(file);
    return path;
}

class PictureLoadingTest : public ::testing::Test {
  protected:
    PictureLoadingTest() { startHeadless(); }
};

TEST_F(PictureLoadingTest, WholePicturesLoadCompressedOrNot) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "uncompressed");
        BITMAP_mptr picture(loadPicture(write("whole.tga", tga(6, 4, compressed)).c_str()));
        ASSERT_NE(picture.get(), nullptr);
        EXPECT_EQ(picture->w, 6);
        EXPECT_EQ(picture->h, 4);
        EXPECT_EQ(getpixel(picture.get(), 5, 3), makecol(200, 40, compressed ? 4 : 5));
    }
}

// Allegro's own loader hands back a picture for a file cut short, filled with
// whatever it read past the end; the game must not start with such a picture.
TEST_F(PictureLoadingTest, BrokenFilesEndTheProgramNamingTheFileAndTheCause) {
    std::vector<unsigned char> lastByteMissing = tga(6, 4, false);
    lastByteMissing.pop_back();
    std::vector<unsigned char> lastRunMissing = tga(6, 4, true);
    lastRunMissing.resize(lastRunMissing.size() - 4);
    std::vector<unsigned char> headerCut = tga(6, 4, false);
    headerCut.resize(10);
    std::vector<unsigned char> hugeHeader = tga(6, 4, false);
    hugeHeader[13] = hugeHeader[15] = 255; // 65286 x 65284 pixels
    std::vector<unsigned char> oddDepth = tga(6, 4, false);
    oddDepth[16] = 13;
    const std::string text = "Setze den Stein nur auf leere Felder";

    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* cause;
    } cases[] = {
        {"last_byte_missing", lastByteMissing, "the file ends before the picture does"},
        {"last_run_missing", lastRunMissing, "the file ends before the picture does"},
        {"header_cut", headerCut, "the file ends before the picture does"},
        {"huge_header", hugeHeader, "the file ends before the picture does"},
        {"odd_depth", oddDepth, "not a TGA picture"},
        {"text", std::vector<unsigned char>(text.begin(), text.end()), "not a TGA picture"},
        {"empty", {}, "the file is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string(c.name) + ".tga", c.bytes);
        EXPECT_EXIT(loadPicture(path.c_str()), ::testing::ExitedWithCode(1),
                    "^zwockel: cannot load picture " + path + ": " + c.cause + "\n$");
    }
}

} // namespace
