// The canvas a picture is drawn on and how it is averaged down.

#include "tools/pictures/canvas.h"

#include <cmath>

namespace {

constexpr int S = 4; // supersampling factor

} // namespace

Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

int col(Rgb c) {
    return makecol(c.r, c.g, c.b);
}
int px(float v) {
    return static_cast<int>(std::lround(v * S));
}

Canvas makeCanvas(int w, int h, Rgb ground) {
    Canvas c{create_bitmap(w * S, h * S), w, h, ground};
    clear_to_color(c.big, bitmap_mask_color(c.big));
    return c;
}

// A pixel that nothing covers stays magenta; the uncovered part of any other
// pixel counts as the ground colour.
BITMAP* finish(Canvas& c) {
    BITMAP* out = create_bitmap(c.w, c.h);
    const int mask = bitmap_mask_color(c.big);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            int r = 0, g = 0, b = 0, covered = 0;
            for (int j = 0; j < S; ++j) {
                for (int i = 0; i < S; ++i) {
                    int p = getpixel(c.big, x * S + i, y * S + j);
                    if (p == mask) {
                        r += c.ground.r, g += c.ground.g, b += c.ground.b;
                    } else {
                        r += getr(p), g += getg(p), b += getb(p), ++covered;
                    }
                }
            }
            const int n = S * S;
            putpixel(out, x, y,
                     covered ? makecol((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n) : mask);
        }
    }
    destroy_bitmap(c.big);
    return out;
}
