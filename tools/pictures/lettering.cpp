// Text drawn in the built-in 8x8 font with rounded strokes.

#include "tools/pictures/lettering.h"

#include "tools/pictures/shapes.h"

// Every font pixel becomes a dot joined to its set neighbours.
void lettering(Canvas& c, float x, float y, const char* s, float scale, float weight, Rgb fill) {
    const int w = text_length(font, s), h = text_height(font);
    BITMAP* glyphs = create_bitmap(w, h);
    // A new bitmap holds whatever was in memory, and the test below takes every nonzero pixel as
    // set, so it must start at 0.
    clear_to_color(glyphs, 0);
    textout_ex(glyphs, font, s, 0, 0, 1, -1);
    // Pixels outside the glyphs count as unset; getpixel gives -1 there, which would pass as set.
    auto set = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < w && j < h && getpixel(glyphs, i, j) != 0;
    };
    const float r = scale * weight;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!set(i, j)) {
                continue;
            }
            float cx = x + (i + 0.5f) * scale, cy = y + (j + 0.5f) * scale;
            disc(c, cx, cy, r, fill);
            // Looking only right and down joins each pair once.
            if (set(i + 1, j)) {
                capsule(c, cx, cy, cx + scale, cy, r, fill);
            }
            if (set(i, j + 1)) {
                capsule(c, cx, cy, cx, cy + scale, r, fill);
            }
            // A diagonal is drawn only where no set pixel already leads round the corner, or it
            // would fill in the letter's right angles.
            if (set(i + 1, j + 1) && !set(i + 1, j) && !set(i, j + 1)) {
                capsule(c, cx, cy, cx + scale, cy + scale, r, fill);
            }
            if (set(i - 1, j + 1) && !set(i - 1, j) && !set(i, j + 1)) {
                capsule(c, cx, cy, cx - scale, cy + scale, r, fill);
            }
        }
    }
    destroy_bitmap(glyphs);
}

// "Duell" at scale 2 is 5 * 8 * 2 = 80 wide.
float letteringWidth(const char* s, float scale) {
    return static_cast<float>(text_length(font, s)) * scale;
}
