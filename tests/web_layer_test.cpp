// The browser build's drawing against the real library: the same calls on
// the same bitmaps must give the same pixels, all 32 bits of each.

#include "testkit/headless.h"
#include "web/allegro_stand_in/drawing.h"
#include "web/allegro_stand_in/text.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The bitmaps and pixel layout of the game's window: there Allegro takes
// red, green and blue from the X server, 0x00RRGGBB; without a window it
// would put red lowest.
void startLikeTheWindow() {
    // The library has to be started before any bitmap is made, so each test calls this first, also
    // because a test may run alone.
    startHeadless();
    // set_trans_blender packs its light colour through these shifts, while LayerPainter packs red
    // at bit 16 and blue at bit 0 by hand. With other shifts the two painters would light towards
    // different colours.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    _rgb_a_shift_32 = 24;
}

// The layer's view of a memory bitmap, whose rows lie one after the other.
web::Surface surface(BITMAP* bitmap) {
    // A Surface carries no row pitch, only a pointer, width and height, so row y must begin y * w
    // pixels after the first. For 7 x 5 pixels the last row must lie 4 * 7 * 4 = 112 bytes in. The
    // view borrows the bitmap's memory and ends with it.
    EXPECT_EQ(bitmap->line[bitmap->h - 1] - bitmap->line[0], (bitmap->h - 1) * bitmap->w * 4);
    return web::Surface{reinterpret_cast<std::uint32_t*>(bitmap->line[0]), bitmap->w, bitmap->h};
}

// Every byte of every pixel at random, the top one included, so that a pixel
// drawn where it should not be, or left where it should be drawn, shows.
BITMAP* noise(int w, int h, unsigned seed) {
    // The same size and seed give the same pixels every time, which is how the tests get two equal
    // targets. The depth is named because _putpixel32 writes 32 bits unclipped and unchecked. The
    // caller destroys the bitmap.
    BITMAP* bitmap = create_bitmap_ex(32, w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            _putpixel32(bitmap, x, y, static_cast<int>(random()));
        }
    }
    return bitmap;
}

// A sprite of noise with holes, and pixels that only nearly are holes: a top
// byte set, or red or blue one short of the mask colour.
BITMAP* sprite() {
    // Built at the first call and shared by all later ones, so callers must neither draw on it nor
    // destroy it. That first call must come after the library's start; the cases keep to this by
    // calling it only inside their lambdas.
    static BITMAP* sprite = [] {
        BITMAP* bitmap = noise(13, 11, 7);
        const std::uint32_t kinds[] = {0x00FF00FF, 0xFFFF00FF, 0x01FF00FF, 0x00FE00FF, 0x00FF00FE};
        for (int y = 0; y < bitmap->h; ++y) {
            // The special pixels run in diagonals, every third column, shifted by one per row. Row
            // 0 has them at columns 0, 3, 6, 9 and 12, which take kinds 0, 3, 1, 4 and 2, so all
            // five occur there. The noise stays between them.
            for (int x = (y % 3); x < bitmap->w; x += 3) {
                _putpixel32(bitmap, x, y, static_cast<int>(kinds[(x + y) % 5]));
            }
        }
        return bitmap;
    }();
    return sprite;
}

// The calls that the game makes, through one library or the other.
struct Painter {
    virtual ~Painter() = default;
    virtual void clear(BITMAP* target, std::uint32_t colour) = 0;
    virtual void rect(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) = 0;
    virtual void rectfill(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) = 0;
    virtual void blit(BITMAP* source, BITMAP* target, int sourceX, int sourceY, int x, int y, int w,
                      int h) = 0;
    virtual void sprite(BITMAP* target, BITMAP* sprite, int x, int y) = 0;
    // Lit drawing after set_trans_blender(r, g, b, alpha).
    virtual void litSprite(BITMAP* target, BITMAP* sprite, int x, int y, int r, int g, int b,
                           int alpha) = 0;
    // The background is signed, unlike the colour, because a negative value means that none is
    // painted.
    virtual void text(BITMAP* target, int x, int y, std::uint32_t colour, int background,
                      const char* text) = 0;
};

// The leading :: on rect, rectfill and blit is needed: the members hide the library's functions of
// the same names, and without it each would call itself without end.
struct AllegroPainter : Painter {
    void clear(BITMAP* target, std::uint32_t colour) override { clear_to_color(target, colour); }
    void rect(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        ::rect(target, x1, y1, x2, y2, colour);
    }
    void rectfill(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        ::rectfill(target, x1, y1, x2, y2, colour);
    }
    void blit(BITMAP* source, BITMAP* target, int sourceX, int sourceY, int x, int y, int w,
              int h) override {
        ::blit(source, target, sourceX, sourceY, x, y, w, h);
    }
    void sprite(BITMAP* target, BITMAP* sprite, int x, int y) override {
        draw_sprite(target, sprite, x, y);
    }
    void litSprite(BITMAP* target, BITMAP* sprite, int x, int y, int r, int g, int b,
                   int alpha) override {
        // The blender is global to the library, so it is set anew before each lit drawing and
        // nothing carries over from an earlier call.
        set_trans_blender(r, g, b, alpha);
        draw_sprite_ex(target, sprite, x, y, DRAW_SPRITE_LIT, DRAW_SPRITE_NO_FLIP);
    }
    void text(BITMAP* target, int x, int y, std::uint32_t colour, int background,
              const char* text) override {
        // The text goes through "%s" because the glyphs tested include the percent sign, which
        // would otherwise be read as a format.
        textprintf_ex(target, font, x, y, colour, background, "%s", text);
    }
};

// Draws into the same kind of library bitmaps through surface(), so that both painters' results
// can be read back and compared in the same way.
struct LayerPainter : Painter {
    void clear(BITMAP* target, std::uint32_t colour) override {
        web::fill(surface(target), colour);
    }
    void rect(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        web::outlineRect(surface(target), x1, y1, x2, y2, colour);
    }
    void rectfill(BITMAP* target, int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        web::fillRect(surface(target), x1, y1, x2, y2, colour);
    }
    void blit(BITMAP* source, BITMAP* target, int sourceX, int sourceY, int x, int y, int w,
              int h) override {
        web::copy(surface(source), surface(target), sourceX, sourceY, x, y, w, h);
    }
    void sprite(BITMAP* target, BITMAP* sprite, int x, int y) override {
        web::drawMasked(surface(target), surface(sprite), x, y);
    }
    void litSprite(BITMAP* target, BITMAP* sprite, int x, int y, int r, int g, int b,
                   int alpha) override {
        // The light as one word in the window's layout: 240, 17, 80 becomes 0xF01150. The alpha
        // travels separately and is no part of the colour.
        web::drawLit(surface(target), surface(sprite), x, y, r << 16 | g << 8 | b, alpha);
    }
    void text(BITMAP* target, int x, int y, std::uint32_t colour, int background,
              const char* text) override {
        web::drawText(surface(target), x, y, colour, background, text);
    }
};

std::string describe(std::uint32_t pixel) {
    char text[40];
    // Gives the channels in decimal and the whole word in hex, since a difference may lie in the
    // top byte alone. 0x00C6C16B becomes "198,193,107 (0x00c6c16b)"; the longest result has 24
    // characters and fits the buffer.
    std::snprintf(text, sizeof text, "%u,%u,%u (0x%08x)", pixel >> 16 & 0xFF, pixel >> 8 & 0xFF,
                  pixel & 0xFF, pixel);
    return text;
}

// Counts the pixels in which the layer differs from the library, keeping the
// first of them, so that a fault shows as one line and not one per pixel.
struct Differences {
    long count = 0;
    std::string first;

    // Both bitmaps must have the same size, as the reads are not clipped. Counts add up over
    // several calls; rowOffset is the number of rows compared before, so that the position
    // reported is that in the whole picture.
    void compare(BITMAP* library, BITMAP* layer, long rowOffset = 0) {
        for (int y = 0; y < library->h; ++y) {
            for (int x = 0; x < library->w; ++x) {
                const std::uint32_t expected = _getpixel32(library, x, y);
                const std::uint32_t actual = _getpixel32(layer, x, y);
                // The count rises only for a differing pixel, since && stops before it otherwise,
                // and its old value 0 marks the first one.
                if (expected != actual && count++ == 0) {
                    first = "first at (" + std::to_string(x) + ", " +
                            std::to_string(rowOffset + y) + "): the library " + describe(expected) +
                            ", the layer " + describe(actual);
                }
            }
        }
    }

    // Empty when nothing differed, so a test can compare it with "" and have the whole message
    // printed on failure.
    std::string summary() const {
        return count ? std::to_string(count) + " pixels differ, " + first : "";
    }
};

std::string allGlyphs() {
    std::string text;
    // The 95 printable ASCII characters. Ending at '~', one below 127, keeps the counter within a
    // signed char.
    for (char c = ' '; c <= '~'; ++c) {
        text += c;
    }
    return text;
}

// One drawing, run once through each painter on targets of w x h that start out equal. The lambda
// must change nothing but its target, or the second run would start from something else.
struct Case {
    const char* name;
    int w;
    int h;
    std::function<void(Painter&, BITMAP* target)> draw;
};

// Calls within one case add 1, 2 or 3 to this, so that where they overlap it shows which was drawn
// last.
constexpr std::uint32_t COLOUR = 0x00C6C16B;
// At 8 pixels a character the text is 760 wide. On the 800 wide targets it fits when begun at 3,
// and loses its last three columns when begun at 43.
const std::string GLYPHS = allGlyphs();

const Case CASES[] = {
    {"clear_to_color", 7, 5, [](Painter& p, BITMAP* t) { p.clear(t, COLOUR); }},
    {"rectfill inside", 20, 15, [](Painter& p, BITMAP* t) { p.rectfill(t, 3, 4, 11, 9, COLOUR); }},
    {"rectfill with swapped corners", 20, 15,
     [](Painter& p, BITMAP* t) {
         p.rectfill(t, 11, 4, 3, 9, COLOUR);
         p.rectfill(t, 2, 13, 17, 11, COLOUR + 1);
     }},
    {"rectfill of one pixel, one row and one column", 20, 15,
     [](Painter& p, BITMAP* t) {
         p.rectfill(t, 5, 5, 5, 5, COLOUR);
         p.rectfill(t, 2, 8, 17, 8, COLOUR + 1);
         p.rectfill(t, 14, 1, 14, 13, COLOUR + 2);
     }},
    {"rectfill clipped on every side", 20, 15,
     [](Painter& p, BITMAP* t) { p.rectfill(t, -5, -7, 30, 40, COLOUR); }},
    {"rectfill clipped at corners", 20, 15,
     [](Painter& p, BITMAP* t) {
         // What remains is columns 0 to 4 by rows 0 to 5, then columns 16 to 19 by rows 11 to 14,
         // the second with its corners swapped as well.
         p.rectfill(t, -3, -2, 4, 5, COLOUR);
         p.rectfill(t, 25, 18, 16, 11, COLOUR + 1);
     }},
    {"rectfill wholly outside", 20, 15,
     [](Painter& p, BITMAP* t) {
         // Each rectangle ends or begins on the first column or row beyond an edge, so a bound
         // wrong by one would paint the border.
         p.rectfill(t, -9, 2, -1, 8, COLOUR);
         p.rectfill(t, 20, 2, 25, 8, COLOUR);
         p.rectfill(t, 2, -6, 8, -1, COLOUR);
         p.rectfill(t, 2, 15, 8, 19, COLOUR);
     }},
    {"rect inside", 20, 15, [](Painter& p, BITMAP* t) { p.rect(t, 3, 4, 11, 9, COLOUR); }},
    {"rect with swapped corners", 20, 15,
     [](Painter& p, BITMAP* t) {
         p.rect(t, 11, 9, 3, 4, COLOUR);
         p.rect(t, 2, 13, 17, 11, COLOUR + 1);
     }},
    {"rect of one pixel, one row, one column, two by two", 20, 15,
     [](Painter& p, BITMAP* t) {
         p.rect(t, 5, 5, 5, 5, COLOUR);
         p.rect(t, 2, 8, 17, 8, COLOUR + 1);
         p.rect(t, 14, 1, 14, 6, COLOUR + 2);
         p.rect(t, 10, 11, 11, 12, COLOUR + 3);
     }},
    {"rect with sides outside", 20, 15,
     [](Painter& p, BITMAP* t) {
         // A side that lies outside must vanish, not move to the edge. The last rectangle has all
         // four sides one pixel outside, so it leaves no trace.
         p.rect(t, -4, 3, 12, 10, COLOUR);
         p.rect(t, 6, -2, 25, 12, COLOUR + 1);
         p.rect(t, -1, -1, 20, 15, COLOUR + 2);
     }},
    {"rect around the whole bitmap", 20, 15,
     [](Painter& p, BITMAP* t) { p.rect(t, -3, -2, 24, 18, COLOUR); }},
    {"blit inside", 30, 20, [](Painter& p, BITMAP* t) { p.blit(sprite(), t, 2, 3, 7, 5, 9, 6); }},
    {"blit from outside the source", 30, 20,
     [](Painter& p, BITMAP* t) {
         // Clipping the source must shift the target too: the first call loses 4 columns and 3
         // rows and puts 6 x 6 pixels at (9, 9). The second has only 5 x 5 left of the 13 x 11
         // sprite.
         p.blit(sprite(), t, -4, -3, 5, 6, 10, 9);
         p.blit(sprite(), t, 8, 6, 20, 1, 12, 12);
     }},
    {"blit to outside the target", 30, 20,
     [](Painter& p, BITMAP* t) {
         // Here the target's clipping shifts the source: the first call reads from (6, 6) and
         // draws 6 x 5 pixels at (0, 0).
         p.blit(sprite(), t, 1, 2, -5, -4, 11, 9);
         p.blit(sprite(), t, 0, 0, 22, 14, 13, 11);
     }},
    {"blit clipped at both ends at once", 30, 20,
     [](Painter& p, BITMAP* t) { p.blit(sprite(), t, -2, 3, -3, 15, 40, 40); }},
    {"blit of nothing", 30, 20,
     [](Painter& p, BITMAP* t) {
         // In turn: no width, a negative height, a source starting just past its right edge, a
         // target starting just past its own, and a source area wholly to the left. The noise must
         // stay as it was.
         p.blit(sprite(), t, 0, 0, 5, 5, 0, 7);
         p.blit(sprite(), t, 0, 0, 5, 5, 7, -2);
         p.blit(sprite(), t, 13, 0, 5, 5, 4, 4);
         p.blit(sprite(), t, 0, 0, 30, 5, 4, 4);
         p.blit(sprite(), t, -20, 0, 5, 5, 8, 4);
     }},
    {"draw_sprite with holes", 30, 20, [](Painter& p, BITMAP* t) { p.sprite(t, sprite(), 9, 4); }},
    {"draw_sprite clipped", 30, 20,
     [](Painter& p, BITMAP* t) {
         // The third leaves only the sprite's two lowest rows, the fourth nothing.
         p.sprite(t, sprite(), -5, -3);
         p.sprite(t, sprite(), 24, 13);
         p.sprite(t, sprite(), 12, -9);
         p.sprite(t, sprite(), -40, 5);
     }},
    {"lit sprite with holes, clipped", 30, 20,
     [](Painter& p, BITMAP* t) {
         p.litSprite(t, sprite(), 7, 4, 160, 160, 160, 160);
         p.litSprite(t, sprite(), -4, 12, 240, 17, 80, 90);
         p.litSprite(t, sprite(), 23, -3, 3, 200, 255, 255);
     }},
    {"the glyphs", 800, 24,
     [](Painter& p, BITMAP* t) { p.text(t, 3, 5, COLOUR, -1, GLYPHS.c_str()); }},
    {"the glyphs clipped at the left and the top", 800, 24,
     [](Painter& p, BITMAP* t) { p.text(t, -5, -3, COLOUR, -1, GLYPHS.c_str()); }},
    {"the glyphs clipped at the right and the bottom", 800, 24,
     [](Painter& p, BITMAP* t) { p.text(t, 43, 19, COLOUR, -1, GLYPHS.c_str()); }},
    // The library writes transparently for any negative background.
    {"the glyphs on a negative background", 800, 24,
     [](Painter& p, BITMAP* t) { p.text(t, 3, 5, COLOUR, -2, GLYPHS.c_str()); }},
    {"the glyphs on a background", 800, 24,
     [](Painter& p, BITMAP* t) { p.text(t, 7, 9, COLOUR, 0x00102030, GLYPHS.c_str()); }},
    {"text with characters the font lacks", 40, 10,
     [](Painter& p, BITMAP* t) { p.text(t, 1, 1, COLOUR, -1, "a\tb\x01"); }},
};

TEST(WebLayerTest, DrawsWhatTheLibraryDraws) {
    startLikeTheWindow();
    AllegroPainter library;
    LayerPainter layer;
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // The same seed for both, so any difference afterwards comes from the drawing.
        BITMAP* expected = noise(c.w, c.h, 1);
        BITMAP* actual = noise(c.w, c.h, 1);
        c.draw(library, expected);
        c.draw(layer, actual);
        Differences differences;
        differences.compare(expected, actual);
        EXPECT_EQ(differences.summary(), "");
        destroy_bitmap(expected);
        destroy_bitmap(actual);
    }
}

// Every colour of a sprite lit, in strips of 4096 x 256 pixels.
TEST(WebLayerTest, LightsEveryColourAsTheLibraryDoes) {
    startLikeTheWindow();
    struct Light {
        int r, g, b, alpha;
    };
    // The game's disabled buttons, then a light whose red and blue differ,
    // and the weakest and strongest lights.
    const Light lights[] = {
        {160, 160, 160, 160}, {240, 17, 80, 90}, {3, 200, 255, 0}, {99, 0, 201, 255}};
    constexpr int W = 4096;
    constexpr int H = 256;
    // Reused for every strip and light, as one strip already takes 4 MiB per bitmap.
    BITMAP* colours = create_bitmap_ex(32, W, H);
    BITMAP* expected = create_bitmap_ex(32, W, H);
    BITMAP* actual = create_bitmap_ex(32, W, H);
    AllegroPainter library;
    LayerPainter layer;
    for (const Light& light : lights) {
        SCOPED_TRACE("lit towards " + std::to_string(light.r) + "," + std::to_string(light.g) +
                     "," + std::to_string(light.b) + " by " + std::to_string(light.alpha));
        // Outside the strip loop, so each light gives one message for all of its 16 strips.
        Differences differences;
        for (int strip = 0; strip < (1 << 24) / (W * H); ++strip) {
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    // The colour is the pixel's index over all strips, from 0 to 0xFFFFFF. A
                    // reported position therefore names it as row * 4096 + column: (363, 3180) is
                    // 0xC6C16B.
                    _putpixel32(colours, x, y, (strip * H + y) * W + x);
                }
            }
            // Cleared for every strip, because the mask colour 0xFF00FF is among those drawn and
            // leaves its pixel as it was; both targets must hold the same value there.
            clear_to_color(expected, 0x12345678);
            clear_to_color(actual, 0x12345678);
            library.litSprite(expected, colours, 0, 0, light.r, light.g, light.b, light.alpha);
            layer.litSprite(actual, colours, 0, 0, light.r, light.g, light.b, light.alpha);
            differences.compare(expected, actual, static_cast<long>(strip) * H);
        }
        EXPECT_EQ(differences.summary(), "");
    }
    destroy_bitmap(colours);
    destroy_bitmap(expected);
    destroy_bitmap(actual);
}

} // namespace
