// Tells how a frame seen in the window differs from the one expected, in one
// line: how many pixels differ, and the first of them.
//
// Usage: frame_diff EXPECTED SEEN   (pictures Allegro reads: PCX, TGA, BMP)
// Ends with status 0 when they are alike, 1 when they differ, 2 when a
// picture cannot be read.

#include "testkit/picture_difference.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Only the colour counts: the alpha byte of a 32-bit picture may be
// anything, and is cleared.
BITMAP* load(const char* path) {
    BITMAP* picture = load_bitmap(path, nullptr);
    if (!picture) {
        std::fprintf(stderr, "frame_diff: cannot read %s\n", path);
        std::exit(2);
    }
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            _putpixel32(picture, x, y, _getpixel32(picture, x, y) & 0xffffff);
        }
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
    const std::string difference = pixelDifference(seen, expected);
    std::printf("%s\n", difference.empty() ? "alike" : difference.c_str());
    return difference.empty() ? 0 : 1;
}
