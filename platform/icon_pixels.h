#pragma once

#include <cstdint>
#include <vector>

// The game's icon as plain pixels: what the window gives the desktop, and
// what the picture generator writes for Windows.

// A square picture, its pixels 0xAARRGGBB row by row from the top.
struct IconPixels {
    int size;
    std::vector<std::uint32_t> pixels;
};

// The XPM as the picture generator writes it, one string a line: square, two
// characters a pixel, each colour "#RRGGBB" or None (transparent).
IconPixels decodeXpm(const char* const* lines);

// Half the size: each pixel the average of a 2 x 2 block, its colour weighted
// by alpha so that transparent pixels lend it none.
IconPixels halved(const IconPixels& big);
