#pragma once

#include "drawing.h"

#include <cstdint>

namespace web {

// Allegro's built-in 8 x 8 font, for the printable ASCII characters: any
// other byte shows the caret '^', as the library shows a character its font
// lacks. (The library reads UTF-8 and has glyphs beyond ASCII; the game's
// texts need none of them.)
constexpr int GLYPH_SIZE = 8;

// The glyphs' pixels in the colour, their top left corner at (x, y), clipped
// to the surface. A negative background, as -1, leaves the rest of each 8 x 8
// cell as it is, as the library does; any other fills it with that colour.
void drawText(Surface target, int x, int y, std::uint32_t colour, int background, const char* text);

} // namespace web
