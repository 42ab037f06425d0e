// The kit's folders keep each run's files to itself: two runs at once, or a
// link planted where a file is to go, must not make a test write elsewhere.

#include "testkit/headless.h"
#include "testkit/picture_difference.h"
#include "testkit/temp_folder.h"
#include "ui/mptr.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Folders made while TMPDIR names a folder of this test's own.
class TempFolderTest : public ::testing::Test {
  protected:
    TempFolderTest() : before(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        setenv("TMPDIR", outer.path().c_str(), 1);
    }
    ~TempFolderTest() override {
        if (before.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", before.c_str(), 1);
        }
    }
    TempFolder outer;
    const std::string before;
};

TEST_F(TempFolderTest, EachIsPrivateUnderTmpdirAndGoesWithAllItHolds) {
    std::string first, second;
    {
        TempFolder a, b;
        first = a.path();
        EXPECT_EQ(fs::path(a.path()).parent_path(), fs::path(outer.path()));
        EXPECT_NE(a.path(), b.path());
        struct stat info {};
        ASSERT_EQ(stat(a.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        fs::create_directory(a.file("inner"));
        writeNewFile(a.file("inner/picture.tga"), {1, 2, 3});
        fs::permissions(a.file("inner"), fs::perms::none); // as a test of refusals might
        second = b.path();
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(TempFolderTest, WritingNeverFollowsALinkNorOverwritesAFile) {
    TempFolder folder;
    const std::string victim = writeNewFile(folder.file("victim.txt"), {'k', 'e', 'e', 'p'});
    fs::create_symlink(victim, folder.file("planted.tga"));
    EXPECT_THROW(writeNewFile(folder.file("planted.tga"), {0, 0, 2}), std::runtime_error);
    EXPECT_THROW(writeNewFile(victim, {0, 0, 2}), std::runtime_error);
    EXPECT_EQ(contentOf(victim), "keep");
    EXPECT_EQ(contentOf(writeNewFile(folder.file("new.tga"), {'n', 'e', 'w'})), "new");
}

// A failed comparison's pictures stay in the build tree, where the next run
// of the same comparison clears them, and nothing of them under TMPDIR.
TEST_F(TempFolderTest, AFailedComparisonKeepsItsPicturesInTheBuildTreeUntilItPasses) {
    startHeadless();
    BITMAP_mptr got(create_bitmap_ex(32, 3, 2)), expected(create_bitmap_ex(32, 3, 2));
    clear_to_color(got.get(), makecol32(10, 20, 30));
    clear_to_color(expected.get(), makecol32(10, 20, 30));
    putpixel(got.get(), 2, 1, makecol32(200, 0, 0));
    const std::string folder = TESTS_BUILD_FOLDER "/failed-frames/testkit_test/planted";

    const std::string result = pictureDifference(got.get(), expected.get(), "planted");
    EXPECT_EQ(result, "planted: 1 of 6 pixels differ, the first at (2, 1): got 200,0,0 against "
                      "10,20,30 expected; saved as " +
                          folder + "/got.bmp and " + folder + "/expected.bmp");
    BITMAP_mptr saved(load_bitmap((folder + "/got.bmp").c_str(), nullptr));
    ASSERT_NE(saved.get(), nullptr);
    EXPECT_EQ(getpixel(saved.get(), 2, 1),
              makecol_depth(bitmap_color_depth(saved.get()), 200, 0, 0));
    EXPECT_TRUE(fs::is_empty(outer.path()));

    EXPECT_EQ(pictureDifference(expected.get(), expected.get(), "planted"), "");
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
