#pragma once

// The game's frame at a screen's device pixels where a whole number of them
// per game pixel does not fit: each device pixel the mean of the game pixels
// it covers, weighted by the part of it they cover, so that the edge of a
// game pixel blends over one device pixel at most.

#include "call.h"

#include <cstdint>
#include <vector>

namespace web {

// Along one side: the first game pixel each device pixel covers, and how
// much of it, in units of which a device pixel holds the game's length and
// a game pixel the screen's. A device pixel covers at most two game pixels
// along a side when there are more of them than game pixels.
struct Spans {
    std::vector<int> first, part;
};

struct AreaScale {
    int gameWidth = 0, gameHeight = 0, width = 0, height = 0;
    Spans across, down;
};

// The scale of a game of gameWidth x gameHeight pixels to width x height
// device pixels, more of them than game pixels both ways.
AreaScale areaScale(int gameWidth, int gameHeight, int width, int height);

// The device pixels over the game pixels in the box, in part or whole.
Box deviceBox(const AreaScale& scale, const Box& game);

// The device pixels in the box, from the game's pixels, both of them words
// whose bytes are red, green, blue and a top byte, each channel rounded to
// the nearest, a half to even, and the top byte 255.
void scaleArea(const AreaScale& scale, const std::uint32_t* game, const Box& device,
               std::uint32_t* out);

} // namespace web
