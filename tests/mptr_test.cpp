/*
 * Checks that a bitmap handle destroys its bitmap exactly once, whether its scope ends, it is
 * released early or it is deleted through its base class. The wrapped destroy function notes each
 * pointer in a shared list and then really frees the bitmap, so the noted pointers may be compared
 * but not followed.
 */
#include "testkit/headless.h"
#include "ui/mptr.h"

#include <gtest/gtest.h>

#include <vector>

// This test is linked with --wrap=destroy_bitmap, so every call of the
// library's destroy_bitmap comes here first and is recorded.
namespace {
std::vector<BITMAP*> destroyed;
}

// The linker binds this name to the library's own function; calling destroy_bitmap in the wrapper
// instead would lead back into it.
extern "C" void __real_destroy_bitmap(BITMAP* bitmap);

extern "C" void __wrap_destroy_bitmap(BITMAP* bitmap) {
    destroyed.push_back(bitmap);
    __real_destroy_bitmap(bitmap);
}

namespace {

class BitmapHandleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadless();
        // The list outlives each test, so entries from the one before must go.
        destroyed.clear();
    }
};

TEST_F(BitmapHandleTest, DestroysItsBitmapOnceWithThatPointer) {
    BITMAP* bitmap = create_bitmap(4, 3);
    ASSERT_NE(bitmap, nullptr);
    {
        BITMAP_mptr handle(bitmap);
        EXPECT_EQ(handle.get(), bitmap);
        EXPECT_EQ(handle->w, 4);
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, std::vector<BITMAP*>{bitmap});
}

TEST_F(BitmapHandleTest, EmptyHandleDestroysNothing) {
    {
        BITMAP_mptr handle(nullptr);
        EXPECT_EQ(handle.get(), nullptr);
        handle.release();
    }
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(BitmapHandleTest, ReleaseThenDestructionDestroysOnce) {
    BITMAP* bitmap = create_bitmap(4, 3);
    {
        BITMAP_mptr handle(bitmap);
        handle.release();
        EXPECT_EQ(handle.get(), nullptr);
        EXPECT_EQ(destroyed, std::vector<BITMAP*>{bitmap});
        // The handle is already empty, so this second release must add no entry.
        handle.release();
    }
    EXPECT_EQ(destroyed, std::vector<BITMAP*>{bitmap});
}

TEST_F(BitmapHandleTest, DeletingThroughTheBaseReleases) {
    BITMAP* bitmap = create_bitmap(4, 3);
    // Held by its base type on purpose: the delete reaches the bitmap only through a virtual
    // destructor.
    mptr_base<BITMAP>* handle = new BITMAP_mptr(bitmap);
    delete handle;
    EXPECT_EQ(destroyed, std::vector<BITMAP*>{bitmap});
}

TEST_F(BitmapHandleTest, HandlesOfOneScopeAreReleasedInReverseOrder) {
    BITMAP* first = create_bitmap(1, 1);
    BITMAP* second = create_bitmap(2, 2);
    BITMAP* third = create_bitmap(3, 3);
    {
        BITMAP_mptr firstHandle(first);
        BITMAP_mptr emptyHandle(nullptr);
        BITMAP_mptr secondHandle(second);
        BITMAP_mptr thirdHandle(third);
    }
    EXPECT_EQ(destroyed, (std::vector<BITMAP*>{third, second, first}));
}

} // namespace
