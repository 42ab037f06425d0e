#pragma once

#include <cstddef>
#include <vector>

// One pixel of a decoded picture. Alpha comes from 32-bit pictures only and is
// 0 in all others.
struct TgaPixel {
    unsigned char r, g, b, a;
};

struct TgaPicture {
    int width = 0;
    int height = 0;
    std::vector<TgaPixel> pixels; // row by row, from the top
};

// No picture larger than the game's window can be shown whole.
constexpr int TGA_MAX_WIDTH = 800;
constexpr int TGA_MAX_HEIGHT = 600;

// Decodes a TGA file held in memory: colour-mapped, true-colour or grey, plain
// or run-length encoded, bottom-up or top-down. The colours are those that
// Allegro's own loader gives at 32 bits per pixel. Returns nullptr, or the
// cause why the bytes are not a picture the game can take (then the picture
// is left empty). Reads nothing outside the bytes, allocates nothing for a
// picture larger than the limits above.
const char* decodeTga(const unsigned char* bytes, std::size_t size, TgaPicture& picture);
