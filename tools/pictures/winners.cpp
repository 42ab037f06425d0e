// The pictures of the winners.

#include "tools/pictures/winners.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/zwockel.h"

#include <algorithm>
#include <cmath>

namespace {

// Behind a winner: rays from (x, y) that fade into the window, confetti and
// stars.
void celebration(Canvas& c, float x, float y) {
    const Rgb ray{255, 250, 222};
    const int rays = 16, rings = 16;
    // From the outermost ring inward, because each ring is drawn as whole triangles from the
    // centre and would cover smaller ones. The share of ground colour is 1 at the rim, (16/16 -
    // 0.3) / 0.7, and 0 for the inner four rings, as 4/16 is below 0.3.
    for (int k = rings - 1; k >= 0; --k) {
        const float r = 54 * static_cast<float>(k + 1) / rings;
        // Every other sector of 22.5 degrees is left out, which gives eight rays with gaps between
        // them.
        for (int i = 0; i < rays; i += 2) {
            const float a0 = 2 * PI * static_cast<float>(i) / rays, a1 = a0 + 2 * PI / rays;
            poly(c,
                 {x, y, x + r * std::cos(a0), y + r * std::sin(a0), x + r * std::cos(a1),
                  y + r * std::sin(a1)},
                 mix(ray, c.ground,
                     std::max(0.0f, static_cast<float>(k + 1) / rings - 0.3f) / 0.7f));
        }
    }
    struct Piece {
        float x, y, turn;
        Rgb colour;
    };
    const Piece confetti[] = {
        {12, 60, 0.5f, {230, 60, 40}},  {30, 48, 2.0f, {50, 110, 220}},
        {88, 52, 1.0f, {60, 170, 70}},  {100, 76, 2.6f, {230, 60, 40}},
        {8, 96, 1.8f, {255, 176, 20}},  {102, 110, 0.3f, {50, 110, 220}},
        {18, 132, 2.9f, {60, 170, 70}}, {96, 140, 1.4f, {255, 176, 20}},
        {42, 24, 1.2f, {230, 60, 40}},  {70, 34, 0.2f, {50, 110, 220}},
        {6, 170, 1.0f, {50, 110, 220}}, {104, 176, 2.2f, {230, 60, 40}},
    };
    for (const Piece& p : confetti) {
        const float dx = 3 * std::cos(p.turn), dy = 3 * std::sin(p.turn);
        capsule(c, p.x - dx, p.y - dy, p.x + dx, p.y + dy, 1.7f, p.colour);
    }
    for (int i = 0; i < 3; ++i) {
        const float sx = 20 + 35 * static_cast<float>(i), sy = i == 1 ? 12 : 24;
        // The inner corners move out by only 0.45 of the growth, so the star's radius grows by
        // more than the line width: 1.6 * 1.6 = 2.56.
        inked([&](float g, float, Rgb f) { star(c, sx, sy, 9 + g * 1.6f, 0, f); }, GOLD);
        disc(c, sx - 2, sy - 2, 1.3f, WHITE);
    }
}

void crown(Canvas& c, float x, float y) {
    // Only the outer corners and the tips grow; the two dips at x - 8 and x + 8 stay put. The
    // shift can be ignored since inked passes 0.
    inked(
        [&](float g, float, Rgb f) {
            poly(c,
                 {x - 15 - g, y + 8 + g, x - 17 - g, y - 8 - g, x - 8, y, x, y - 13 - g, x + 8, y,
                  x + 17 + g, y - 8 - g, x + 15 + g, y + 8 + g},
                 f);
        },
        GOLD);
    for (float i = -1; i <= 1; ++i) {
        disc(c, x + i * 9, y + 3, i == 0 ? 2.6f : 1.8f, i == 0 ? Rgb{220, 40, 40} : WHITE);
    }
}

} // namespace

// Painted from back to front, so the torso goes over the tops of the legs and the crown over the
// head. dy moves the whole figure down, leaving room above for the crown and the stars; the shadow
// has to move with it.
void cheering(Canvas& c, const Person& p) {
    const float x = 55, dy = 58;
    celebration(c, x, 70);
    floorShadow(c, x, 226 + dy, 34);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 9, 150 + dy, x + side * 14, 212 + dy, side, p);
    }
    torso(c, x, 94 + dy, 158 + dy, p);
    for (float side : {-1.0f, 1.0f}) {
        arm(c, {x + side * 19, 100 + dy, x + side * 36, 82 + dy, x + side * 42, 46 + dy}, p);
    }
    head(c, x, 64 + dy, p, CHEERING);
    crown(c, x, 33 + dy);
}

void zwockelCheering(Canvas& c) {
    const float x = 55, y = 206;
    celebration(c, x, 140);
    floorShadow(c, x, 286, 34);
    // The limbs come before the body, whose oval hides their inner ends.
    zwockelLimbs(c, x, y);
    zwockelBody(c, x, y, 36, 44, 27, 16);
    for (float s : {-1.0f, 1.0f}) {
        // Angles between PI and 2 PI lie above the centre, as y grows downward, so these are eyes
        // squeezed shut in a laugh.
        arcLine(c, x + s * 12, y - 8, 6, 6, PI * 1.15f, PI * 1.85f, 1.6f, INK);
    }
    zwockelGrin(c, x, y, 14);
    // The crown's lower edge, at y - 42, overlaps the top of the head at y - 44, so it sits on the
    // head without a gap.
    crown(c, x, y - 50);
}
