#include "drawing.h"

#include <algorithm>
#include <utility>

namespace web {

namespace {

std::uint32_t* row(Surface surface, int y) {
    return surface.pixels + static_cast<long>(y) * surface.w;
}

// Fills the columns x1..x2 of row y, all within the surface.
void fillSpan(Surface target, int x1, int x2, int y, std::uint32_t colour) {
    std::fill(row(target, y) + x1, row(target, y) + x2 + 1, colour);
}

// The part of a sprite at (x, y) that lies on the target: its first pixel
// within the sprite, where that lands, and the size. Empty when w or h <= 0.
struct Overlap {
    int spriteX, spriteY, x, y, w, h;
};

Overlap overlap(Surface target, Surface sprite, int x, int y) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + sprite.w, target.w);
    const int bottom = std::min(y + sprite.h, target.h);
    return Overlap{left - x, top - y, left, top, right - left, bottom - top};
}

// Writes paint(pixel) for every sprite pixel that is not a hole.
template <typename Paint>
void drawSprite(Surface target, Surface sprite, int x, int y, Paint paint) {
    const Overlap o = overlap(target, sprite, x, y);
    for (int j = 0; j < o.h; ++j) {
        const std::uint32_t* from = row(sprite, o.spriteY + j) + o.spriteX;
        std::uint32_t* to = row(target, o.y + j) + o.x;
        for (int i = 0; i < o.w; ++i) {
            if (from[i] != MASK_COLOUR) {
                to[i] = paint(from[i]);
            }
        }
    }
}

// Shrinks a span of `length` pixels from `from` in the source to `to` in
// the target until it lies within both, moving both ends together.
void clipSpan(int& from, int& to, int& length, int sourceSize, int targetSize) {
    const int before = std::max({0, -from, -to});
    from += before;
    to += before;
    length = std::min({length - before, sourceSize - from, targetSize - to});
}

} // namespace

void fill(Surface target, std::uint32_t colour) {
    std::fill(target.pixels, row(target, target.h), colour);
}

void fillRect(Surface target, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, target.w - 1);
    y2 = std::min(y2, target.h - 1);
    for (int y = y1; y <= y2 && x1 <= x2; ++y) {
        fillSpan(target, x1, x2, y, colour);
    }
}

void outlineRect(Surface target, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    // Four clipped sides; where they overlap, the same colour twice.
    fillRect(target, x1, y1, x2, y1, colour);
    fillRect(target, x1, y2, x2, y2, colour);
    fillRect(target, x1, y1, x1, y2, colour);
    fillRect(target, x2, y1, x2, y2, colour);
}

void copy(Surface source, Surface target, int sourceX, int sourceY, int targetX, int targetY, int w,
          int h) {
    clipSpan(sourceX, targetX, w, source.w, target.w);
    clipSpan(sourceY, targetY, h, source.h, target.h);
    for (int j = 0; j < h && w > 0; ++j) {
        std::copy_n(row(source, sourceY + j) + sourceX, w, row(target, targetY + j) + targetX);
    }
}

void drawMasked(Surface target, Surface sprite, int x, int y) {
    drawSprite(target, sprite, x, y, [](std::uint32_t pixel) { return pixel; });
}

void drawLit(Surface target, Surface sprite, int x, int y, std::uint32_t light, int alpha) {
    drawSprite(target, sprite, x, y,
               [light, alpha](std::uint32_t pixel) { return lightPixel(light, pixel, alpha); });
}

std::uint32_t lightPixel(std::uint32_t light, std::uint32_t pixel, int alpha) {
    // Weights run from 0 to 256, skipping 1, so that 255 reaches the light.
    const std::uint32_t n = alpha ? alpha + 1 : 0;
    // As in the library, red and blue move together in one word, to which the
    // whole pixel is added back: a borrow from blue can take one from red, and
    // red's fraction plus green can carry one into it.
    const std::uint32_t g = pixel & 0x00FF00;
    const std::uint32_t rb = (((light & 0xFF00FF) - (pixel & 0xFF00FF)) * n >> 8) + pixel;
    const std::uint32_t newG = ((((light & 0x00FF00) - g) * n >> 8) + g) & 0x00FF00;
    return (rb & 0xFF00FF) | newG;
}

} // namespace web
