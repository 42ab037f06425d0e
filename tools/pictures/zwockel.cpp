// The pictures of Zwockel, the computer player, and his parts.

#include "tools/pictures/zwockel.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/lettering.h"
#include "tools/pictures/people.h"
#include "tools/pictures/shapes.h"

namespace {

// Body, tuft, feelers, arms and legs share this colour, so where they overlap only their outlines
// and shaded rims set them apart.
constexpr Rgb ZWOCKEL{84, 178, 200};
constexpr Rgb ZWOCKEL_BELLY{210, 240, 228};
constexpr Rgb ZWOCKEL_FEET{244, 150, 50};

} // namespace

// Feelers and tuft are drawn first, so that the body's oval covers their roots. A negative tipY
// lets the bobbles hang below the top of the head: -4 puts them 4 under it.
void zwockelBody(Canvas& c, float x, float y, float rx, float ry, float tipX, float tipY) {
    for (float s : {-1.0f, 1.0f}) {
        const float tx = x + s * tipX, ty = y - ry - tipY;
        shaded(strokeShape(c, {x + s * 9, y - ry + 12, x + s * 18, y - ry - 6, tx, ty}, 2.2f),
               ZWOCKEL);
        shaded(discShape(c, tx, ty, 5), GOLD);
        disc(c, tx - 2, ty - 2, 1.5f, WHITE);
    }
    // The two base corners do not grow downward, as the body drawn next hides them.
    inked(
        [&](float g, float, Rgb f) {
            poly(c,
                 {x - 7, y - ry + 6, x - 4 - g, y - ry - 8 - g, x, y - ry - 1, x + 5,
                  y - ry - 10 - g, x + 6 + g, y - ry + 6},
                 f);
        },
        ZWOCKEL);
    shaded(ovalShape(c, x, y, rx, ry), ZWOCKEL);
    oval(c, x - 1, y + ry * 0.38f, rx * 0.6f, ry * 0.55f, ZWOCKEL_BELLY);
    // The cheeks sit at a fixed distance and do not follow rx, so a much narrower body would leave
    // them hanging over its edge.
    for (float s : {-1.0f, 1.0f}) {
        oval(c, x + s * 23, y + 3, 5, 3, Rgb{240, 150, 120});
    }
}

void zwockelEyes(Canvas& c, float x, float y, float look) {
    for (float s : {-1.0f, 1.0f}) {
        const float ex = x + s * 12;
        inked(ovalShape(c, ex, y - 12, 9, 11), WHITE);
        // Looking sideways moves the pupil by 2.5: its edge is then 7.5 from the eye's middle,
        // still inside the white's 9.
        disc(c, ex + look * 2.5f, y - 10, 5, INK);
        disc(c, ex + look * 2.5f + 1.5f, y - 12.5f, 1.8f, WHITE);
    }
}

void zwockelGrin(Canvas& c, float x, float y, float size) {
    mouth(c, x, y + 6, size);
    // The tooth goes over the mouth and has a fixed place and size; `size` changes the mouth
    // alone.
    rectfill(c.big, px(x - 6), px(y + 6.5f), px(x - 1.5f), px(y + 10.5f), col(WHITE));
}

// Call this before zwockelBody, which covers the shoulders and hips. The offsets are fixed and
// suit a body of about 36 x 44.
void zwockelLimbs(Canvas& c, float x, float y) {
    for (float s : {-1.0f, 1.0f}) {
        shaded(strokeShape(c, {x + s * 14, y + 38, x + s * 17, y + 66}, 5), ZWOCKEL);
        shaded(ovalShape(c, x + s * 21, y + 72, 12, 6), ZWOCKEL_FEET);
        shaded(strokeShape(c, {x + s * 30, y - 4, x + s * 42, y - 26, x + s * 44, y - 52}, 5),
               ZWOCKEL);
        shaded(discShape(c, x + s * 44, y - 55, 6.5f), ZWOCKEL);
    }
}

void zwockelStanding(Canvas& c) {
    const float x = 55, y = 150;
    glow(c, x, 128, 56, 118, Rgb{255, 251, 222});
    floorShadow(c, x, 226, 34);
    zwockelLimbs(c, x, y);
    zwockelBody(c, x, y, 36, 44, 27, 16);
    zwockelEyes(c, x, y, -1);
    zwockelGrin(c, x, y, 12);
}

void zwockelWaiting(Canvas& c) {
    // The feet reach down to y + 41 + 7 = 226, the height of the floor shadow, so y has to change
    // together with it.
    const float x = 55, y = 178;
    floorShadow(c, x, 226, 42);
    zwockelBody(c, x, y, 40, 42, 34, -4);
    // Unlike the jumping limbs, these come after the body: the feet stick out in front and the
    // arms fold across the belly.
    for (float s : {-1.0f, 1.0f}) {
        shaded(ovalShape(c, x + s * 21, y + 41, 13, 7), ZWOCKEL_FEET);
        shaded(strokeShape(c, {x + s * 36, y - 2, x + s * 30, y + 16, x + s * 14, y + 22}, 5),
               ZWOCKEL);
        // Angles between 0 and PI lie below the centre, so the lids sag as in sleep.
        arcLine(c, x + s * 12, y - 14, 6.5f, 5, PI * 0.15f, PI * 0.85f, 1.3f, INK);
    }
    arcLine(c, x, y + 2, 6, 4, PI * 0.2f, PI * 0.8f, 1.2f, INK);
    lettering(c, 70, 104, "z", 2, 0.6f, INK);
    lettering(c, 84, 84, "Z", 2.5f, 0.6f, INK);
}
