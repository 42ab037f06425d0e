/*
 * Draws text from a table of one-bit glyphs, each byte of the string moving one glyph to the
 * right, with no line breaks. Clipping is done pixel by pixel, so a glyph partly off the surface
 * still shows the rest.
 */
#include "text.h"

namespace web {

namespace {

// Written at build time by tools/web/glyphs, into a folder on the include path.
#include "font_glyphs.h"

constexpr char FIRST_GLYPH = ' ';
constexpr char LAST_GLYPH = '~';
static_assert(sizeof FONT_GLYPHS / sizeof FONT_GLYPHS[0] == LAST_GLYPH - FIRST_GLYPH + 1,
              "one glyph for each printable ASCII character");

// Anything outside the table becomes '^', newlines and each byte of a multi-byte character
// included, which keeps the index in range: 'A' is 65 - 32 = 33.
const unsigned char* glyph(char c) {
    if (c < FIRST_GLYPH || c > LAST_GLYPH) {
        c = '^';
    }
    return FONT_GLYPHS[c - FIRST_GLYPH];
}

void drawGlyph(Surface target, int left, int top, std::uint32_t colour, int background,
               const unsigned char* rows) {
    for (int j = 0; j < GLYPH_SIZE; ++j) {
        const int y = top + j;
        if (y < 0 || y >= target.h) {
            continue;
        }
        for (int i = 0; i < GLYPH_SIZE; ++i) {
            const int x = left + i;
            if (x < 0 || x >= target.w) {
                continue;
            }
            std::uint32_t& pixel = target.pixels[static_cast<long>(y) * target.w + x];
            // The highest bit is the leftmost pixel.
            if (rows[j] & (0x80 >> i)) {
                pixel = colour;
            } else if (background >= 0) {
                // A negative background leaves the pixel as it was.
                pixel = static_cast<std::uint32_t>(background);
            }
        }
    }
}

} // namespace

void drawText(Surface target, int x, int y, std::uint32_t colour, int background,
              const char* text) {
    for (; *text; ++text, x += GLYPH_SIZE) {
        drawGlyph(target, x, y, colour, background, glyph(*text));
    }
}

} // namespace web
