// The pictures of the two children who play, and their parts.

#include "tools/pictures/people.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/shapes.h"

#include <cmath>

namespace {

constexpr Rgb SKIN{250, 208, 170};
constexpr Rgb CHEEK{244, 158, 130};

} // namespace

// Painted from back to front: an ink half-ellipse, the dark inside, then the tongue as an upper
// half. Size 7 gives a tongue with radii 4.5 and 2.8 at y + 5.5; the size must stay above 2.5, or
// a radius turns negative.
void mouth(Canvas& c, float x, float y, float size) {
    slice(c, x, y, size + 0.8f, size + 0.8f, 0, PI, INK);
    slice(c, x, y + 0.5f, size - 0.6f, size - 1.2f, 0, PI, Rgb{150, 40, 36});
    slice(c, x, y + size - 1.5f, size - 2.5f, 0.4f * size, PI, 2 * PI, Rgb{240, 120, 100});
}

// Later shapes cover earlier ones, so what sticks out from behind the head, bunches or ears, comes
// before the hair disc, and the face after it.
void head(Canvas& c, float x, float y, const Person& p, Mood mood) {
    const float r = 22;
    if (p.red) {
        for (float s : {-1.0f, 1.0f}) {
            shaded(ovalShape(c, x + s * 25, y + 8, 8, 13), p.hair);
            inked(discShape(c, x + s * 21, y - 2, 3), GOLD);
        }
    }
    shaded(discShape(c, x, y, r + 1.5f), p.hair);
    if (!p.red) {
        for (float s : {-1.0f, 1.0f}) {
            inked(discShape(c, x + s * 21.5f, y + 5, 4.5f), SKIN);
        }
    }
    // Set 5 lower than the hair disc, the face leaves hair above it from y - 23.5 to y - 13 but
    // hardly any under the chin.
    oval(c, x, y + 5, r - 1, r - 4, SKIN);
    for (float i = -2; i <= 2; ++i) {
        disc(c, x + i * 7, y - 11 + std::abs(i) * 1.5f, 6.5f, p.hair);
    }
    if (!p.red) {
        // A cap with its peak toward the board.
        inked(
            [&](float g, float, Rgb f) { slice(c, x, y - 9, r + 2 + g, r - 3 + g, PI, 2 * PI, f); },
            p.shirt);
        inked(ovalShape(c, x + p.look * 16, y - 9, 15, 3.5f), mix(p.shirt, INK, 0.3f));
        disc(c, x, y - 26, 3, WHITE);
    }
    // The gaze moves open eyes and the mouth; the cheeks and the arcs of cheering eyes stay put.
    const float look = p.look * 1.5f;
    for (float s : {-1.0f, 1.0f}) {
        oval(c, x + s * 11, y + 11, 4.5f, 2.8f, CHEEK);
        if (mood == CHEERING) {
            arcLine(c, x + s * 8, y + 5, 3.6f, 3.6f, PI * 1.15f, PI * 1.85f, 1.1f, INK);
        } else {
            oval(c, x + s * 8 + look, y + 3, 2.9f, 3.9f, INK);
            disc(c, x + s * 8 + look + 1, y + 1.5f, 1.1f, WHITE);
        }
    }
    if (mood == CALM) {
        arcLine(c, x + look, y + 10, 5, 3.5f, PI * 0.2f, PI * 0.8f, 1.1f, INK);
    } else {
        mouth(c, x + look, y + 10, mood == CHEERING ? 7 : 5.5f);
    }
}

// The jumper, with the mark of the player's tokens on the chest.
void torso(Canvas& c, float x, float top, float bottom, const Person& p) {
    inked(discShape(c, x, top - 3, 5.5f), SKIN);
    shaded(
        [&](float g, float d, Rgb f) {
            // d moves the shape up and left, g pushes its edges outwards; the shoulder discs need
            // both too, or they would part from the polygon they round off.
            const float X = x - d, T = top - d, B = bottom - d;
            poly(c,
                 {X - 17 - g, T + 4 - g, X + 17 + g, T + 4 - g, X + 22 + g, B + g, X - 22 - g,
                  B + g},
                 f);
            disc(c, X - 13, T + 9, 9 + g, f);
            disc(c, X + 13, T + 9, 9 + g, f);
        },
        p.shirt);
    slice(c, x, top + 1, 8, 5, 0, PI, mix(p.shirt, WHITE, 0.6f));
    const Rgb mark = mix(p.shirt, WHITE, 0.75f);
    const float my = top + (bottom - top) * 0.45f;
    if (p.red) {
        disc(c, x, my, 8, mark);
        // A smaller disc in the shirt's colour turns the mark into a ring.
        disc(c, x, my, 4.5f, p.shirt);
    } else {
        star(c, x, my + 0.5f, 9, 0, mark);
    }
}

// xy holds x, y pairs from shoulder to hand; the last pair places the hand, so there must be at
// least one.
void arm(Canvas& c, const std::vector<float>& xy, const Person& p) {
    shaded(strokeShape(c, xy, 5.5f), p.shirt);
    const size_t n = xy.size();
    inked(discShape(c, xy[n - 2], xy[n - 1], 5.5f), SKIN);
}

// toward is the sign of the side the shoe points to: its middle lies 4 that way and 6 below the
// leg's end.
void leg(Canvas& c, float x0, float y0, float x1, float y1, float toward, const Person& p) {
    shaded(strokeShape(c, {x0, y0, x1, y1}, 7), p.trousers);
    shaded(ovalShape(c, x1 + toward * 4, y1 + 6, 10, 5.5f), Rgb{96, 60, 38});
}

void standing(Canvas& c, const Person& p) {
    const float x = 55, s = p.look;
    glow(c, x, 128, 56, 118, Rgb{255, 251, 222});
    floorShadow(c, x, 226, 34);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 9, 150, x + side * 10, 212, side, p);
    }
    // The lowered arm goes behind the jumper and the raised one in front of it; s mirrors both
    // with the gaze.
    arm(c, {x - s * 19, 100, x - s * 27, 128, x - s * 23, 150}, p);
    torso(c, x, 94, 158, p);
    arm(c, {x + s * 19, 100, x + s * 34, 78, x + s * 38, 42}, p);
    head(c, x, 64, p, EAGER);
}

void seated(Canvas& c, const Person& p) {
    const float x = 55;
    const Rgb stool{150, 96, 46};
    floorShadow(c, x, 228, 40);
    for (float side : {-1.0f, 1.0f}) {
        shaded(strokeShape(c, {x + side * 28, 196, x + side * 31, 226}, 3), mix(stool, INK, 0.2f));
    }
    shaded(
        [&](float g, float d, Rgb f) {
            roundBox(c, x - 36 - g - d, 185 - g - d, x + 36 + g - d, 196 + g - d, 3, f);
        },
        stool);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 12, 192, x + side * 14, 218, side, p);
        // This disc covers the leg's upper end at 192 and gives the hands, which end at 185, a
        // knee to rest on.
        shaded(discShape(c, x + side * 12, 188, 9), p.trousers);
    }
    torso(c, x, 134, 186, p);
    for (float side : {-1.0f, 1.0f}) {
        arm(c, {x + side * 20, 142, x + side * 26, 166, x + side * 14, 185}, p);
    }
    head(c, x, 106, p, CALM);
}
