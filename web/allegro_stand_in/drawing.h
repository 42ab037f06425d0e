#pragma once

#include <cstdint>

// What Allegro does to memory bitmaps at 32 bits per pixel, in the window's
// layout (0x00RRGGBB, the top byte carried along untouched), for the browser
// build. Plain C++, so that it is tested natively beside the real library.
namespace web {

// h rows of w pixels, one after the other.
struct Surface {
    std::uint32_t* pixels;
    int w;
    int h;
};

// Pixels of exactly this value, top byte included, are holes in a sprite.
constexpr std::uint32_t MASK_COLOUR = 0x00FF00FF;

void fill(Surface target, std::uint32_t colour);

// Corners are inclusive and may come in any order; both clip to the surface.
void fillRect(Surface target, int x1, int y1, int x2, int y2, std::uint32_t colour);
void outlineRect(Surface target, int x1, int y1, int x2, int y2, std::uint32_t colour);

// Clips to both surfaces.
void copy(Surface source, Surface target, int sourceX, int sourceY, int targetX, int targetY, int w,
          int h);

// The sprite's pixels but its holes.
void drawMasked(Surface target, Surface sprite, int x, int y);

// The sprite's pixels but its holes, each moved towards the light by alpha.
void drawLit(Surface target, Surface sprite, int x, int y, std::uint32_t light, int alpha);

// One pixel moved towards the light: alpha 0 keeps its colour and 255 gives
// the light; the top byte becomes 0.
std::uint32_t lightPixel(std::uint32_t light, std::uint32_t pixel, int alpha);

} // namespace web
