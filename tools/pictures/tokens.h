// The pictures of a field holding one, two or three tokens of a side.

#pragma once

#include "tools/pictures/canvas.h"

struct TokenColours {
    Rgb edge, body, light;
    bool ring; // Red's mark; Blue's is a star
};

constexpr TokenColours RED_TOKEN{{140, 22, 16}, {222, 52, 36}, {255, 178, 150}, true};
constexpr TokenColours BLUE_TOKEN{{18, 50, 130}, {44, 110, 222}, {176, 214, 255}, false};

// `count` tokens on a 50 x 50 field.
void tokens(Canvas& c, int count, const TokenColours& t);
