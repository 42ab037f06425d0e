#pragma once

#include <cstddef>

// No picture larger than the game's window can be shown whole.
constexpr int TGA_MAX_WIDTH = 800;
constexpr int TGA_MAX_HEIGHT = 600;

struct TgaSize {
    int width = 0;
    int height = 0;
};

// Where decoded pixels go: the start of each row of the picture, from the
// top, with room for its width in 32-bit pixels, and the bit at which each
// 8-bit channel starts in those 32 bits. Alpha comes from 32-bit pictures
// only and is 0 in all others.
struct TgaRows {
    unsigned char* const* rows;
    int redShift, greenShift, blueShift, alphaShift;
};

// The TGA pictures taken are colour-mapped, true-colour or grey, plain or
// run-length encoded, bottom-up or top-down, of at most the size above.
// tgaSize reads the header alone: it gives nullptr and the picture's size,
// or the cause why the bytes are not a picture the game can take.
const char* tgaSize(const unsigned char* bytes, std::size_t size, TgaSize& picture);

// Decodes the whole file into the rows, in the colours that Allegro's own
// loader gives at 32 bits per pixel. Returns nullptr, or the cause why the
// bytes are not a picture the game can take; then the rows hold part of one.
// Reads nothing outside the bytes and writes nothing outside the picture's
// rows.
const char* decodeTga(const unsigned char* bytes, std::size_t size, const TgaRows& rows);
