// Tells how a frame seen in the window differs from the one expected, in one
// line: how many pixels differ, and the first of them.
//
// Usage: frame_diff EXPECTED SEEN   (pictures Allegro reads: PCX, TGA, BMP)
// Ends with status 0 when they are alike, 1 when they differ, 2 when a
// picture cannot be read.

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

BITMAP* load(const char* path) {
    BITMAP* picture = load_bitmap(path, nullptr);
    if (!picture) {
        std::fprintf(stderr, "frame_diff: cannot read %s\n", path);
        std::exit(2);
    }
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_diff EXPECTED SEEN\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP* expected = load(argv[1]);
    BITMAP* seen = load(argv[2]);
    if (expected->w != seen->w || expected->h != seen->h) {
        std::printf("the window is %d x %d pixels, the frame %d x %d\n", seen->w, seen->h,
                    expected->w, expected->h);
        return 1;
    }
    long differing = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < seen->h; ++y) {
        for (int x = 0; x < seen->w; ++x) {
            // Only the colour counts: the alpha byte of a 32-bit picture may
            // be anything.
            if ((getpixel(seen, x, y) & 0xffffff) != (getpixel(expected, x, y) & 0xffffff) &&
                differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        std::printf("alike\n");
        return 0;
    }
    const int s = getpixel(seen, firstX, firstY);
    const int e = getpixel(expected, firstX, firstY);
    std::printf("%ld pixels differ; the first, (%d, %d), is %d,%d,%d, not %d,%d,%d\n", differing,
                firstX, firstY, getr32(s), getg32(s), getb32(s), getr32(e), getg32(e), getb32(e));
    return 1;
}
