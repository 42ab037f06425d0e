/*
 * Turns XPM text into pixels and shrinks them by averaging; halved takes and returns the same type
 * as decodeXpm, so it can be repeated.
 */
#include "platform/icon_pixels.h"

#include <cstdio>
#include <unordered_map>

namespace {

// Packs both characters into one key: "ab" gives 0x6162. The casts keep characters above 127 from
// going negative.
int code(const char* pixel) {
    return static_cast<unsigned char>(pixel[0]) << 8 | static_cast<unsigned char>(pixel[1]);
}

} // namespace

IconPixels decodeXpm(const char* const* lines) {
    int size = 0, colours = 0;
    std::sscanf(lines[0], "%d %*d %d", &size, &colours);
    std::unordered_map<int, std::uint32_t> colour;
    for (int i = 1; i <= colours; ++i) {
        unsigned int rgb = 0;
        // None fails the scan and becomes 0, fully transparent; a colour gets alpha 255.
        colour[code(lines[i])] =
            std::sscanf(lines[i] + 2, " c #%6x", &rgb) == 1 ? 0xff000000 | rgb : 0;
    }
    IconPixels icon{size, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            icon.pixels.push_back(colour[code(lines[1 + colours + y] + 2 * x)]);
        }
    }
    return icon;
}

IconPixels halved(const IconPixels& big) {
    IconPixels small{big.size / 2, {}};
    for (int y = 0; y < small.size; ++y) {
        for (int x = 0; x < small.size; ++x) {
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const std::uint32_t p = big.pixels[(2 * y + j) * big.size + 2 * x + i];
                    const std::uint32_t alpha = p >> 24;
                    r += (p >> 16 & 0xff) * alpha;
                    g += (p >> 8 & 0xff) * alpha;
                    b += (p & 0xff) * alpha;
                    a += alpha;
                }
            }
            // Colour sums divide by the summed alpha, so four clear pixels must skip the division.
            // One opaque red among three clear gives red (65025 + 127) / 255 = 255, alpha 257 / 4
            // = 64.
            small.pixels.push_back(a == 0 ? 0
                                          : (a + 2) / 4 << 24 | (r + a / 2) / a << 16 |
                                                (g + a / 2) / a << 8 | (b + a / 2) / a);
        }
    }
    return small;
}
