/*
 * Resamples a frame to a larger grid of device pixels in whole numbers only. areaScale works out
 * once, for each side, where every device pixel starts and how much of it lies in its first game
 * pixel. deviceBox turns changed game pixels into the device pixels they touch, and scaleArea
 * fills that box from the tables. The box must lie within the scale's size, as scaleArea does not
 * clip.
 */
#include "area_scale.h"

#include <algorithm>
#include <cstddef>

namespace web {

namespace {

// With size 2 and device 3, the pixels start at 0, 2 and 4 and a game pixel is 3 long: first is 0,
// 0, 1 and part is 2, 1, 2. A part equal to size means that one game pixel holds it all.
Spans spans(int size, int device) {
    Spans spans;
    spans.first.resize(device);
    spans.part.resize(device);
    for (int i = 0; i < device; ++i) {
        // Device pixel i covers [i * size, (i + 1) * size).
        const std::int64_t from = std::int64_t{i} * size;
        const int first = static_cast<int>(from / device);
        spans.first[i] = first;
        spans.part[i] =
            static_cast<int>(std::min(std::int64_t{first + 1} * device, from + size) - from);
    }
    return spans;
}

int channel(std::uint32_t pixel, int shift) {
    return static_cast<int>(pixel >> shift & 0xFF);
}

} // namespace

AreaScale areaScale(int gameWidth, int gameHeight, int width, int height) {
    return AreaScale{
        gameWidth, gameHeight, width, height, spans(gameWidth, width), spans(gameHeight, height)};
}

Box deviceBox(const AreaScale& scale, const Box& game) {
    const auto down = [](int at, int device, int size) {
        return static_cast<int>(std::int64_t{at} * device / size);
    };
    const auto up = [](int at, int device, int size) {
        return static_cast<int>((std::int64_t{at} * device + size - 1) / size);
    };
    // Starts round down and ends up, so that partly covered pixels count: at 2 to 3, game pixel
    // [1, 2) gives [1, 3).
    return Box{
        down(game.x0, scale.width, scale.gameWidth), down(game.y0, scale.height, scale.gameHeight),
        up(game.x1, scale.width, scale.gameWidth), up(game.y1, scale.height, scale.gameHeight)};
}

void scaleArea(const AreaScale& scale, const std::uint32_t* game, const Box& device,
               std::uint32_t* out) {
    const int gw = scale.gameWidth, gh = scale.gameHeight;
    // The four weights below add up to this, and 255 times it must fit in 32 bits.
    const std::uint32_t whole = static_cast<std::uint32_t>(gw) * gh;
    for (int j = device.y0; j < device.y1; ++j) {
        const int top = scale.down.part[j];
        const std::uint32_t* upper = game + static_cast<std::size_t>(scale.down.first[j]) * gw;
        // Where the device pixel lies within one row, the next is not read.
        const std::uint32_t* lower = top == gh ? upper : upper + gw;
        std::uint32_t* row = out + static_cast<std::size_t>(j) * scale.width;
        for (int i = device.x0; i < device.x1; ++i) {
            const int x = scale.across.first[i], left = scale.across.part[i];
            // At the last column x + 1 would lie past the row; b then has weight 0.
            const int next = left == gw ? x : x + 1;
            const std::uint32_t a = upper[x], b = upper[next], c = lower[x], d = lower[next];
            // Most of the game is of even colour: a device pixel over one
            // colour is that colour, with no sums.
            if (a == b && a == c && a == d) {
                row[i] = a | 0xFF000000;
                continue;
            }
            const std::uint32_t wa = left * top, wb = (gw - left) * top, wc = left * (gh - top),
                                wd = (gw - left) * (gh - top);
            std::uint32_t pixel = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t sum = channel(a, shift) * wa + channel(b, shift) * wb +
                                          channel(c, shift) * wc + channel(d, shift) * wd;
                const std::uint32_t mean = sum / whole, twice = 2 * (sum % whole);
                // With whole 4, a sum of 10 stays at 2 and 14 goes up to 4.
                const bool up = twice > whole || (twice == whole && (mean & 1) != 0);
                pixel |= (mean + (up ? 1 : 0)) << shift;
            }
            row[i] = pixel;
        }
    }
}

} // namespace web
