// Shapes drawn on a canvas, outlined and shaded.

#include "tools/pictures/shapes.h"

#include <algorithm>
#include <cmath>

// Paints filled shapes into the canvas's big bitmap and builds outlines and shading by filling the
// same shape several times. Discs, ovals, polygons and boxes go straight to Allegro, and the thick
// lines, arcs, stars and lights are put together from those. A Shape keeps its geometry by copy
// but the canvas by reference, so the canvas must outlive it. Fills are opaque and cover what is
// beneath, so the order of calls decides what stays visible.
void disc(Canvas& c, float x, float y, float r, Rgb fill) {
    circlefill(c.big, px(x), px(y), std::max(0, px(r)), col(fill));
}

void oval(Canvas& c, float x, float y, float rx, float ry, Rgb fill) {
    ellipsefill(c.big, px(x), px(y), std::max(0, px(rx)), std::max(0, px(ry)), col(fill));
}

// Allegro wants the number of corners, not of values: a star's 20 values make 10 corners. It joins
// the last corner to the first itself.
void poly(Canvas& c, const std::vector<float>& xy, Rgb fill) {
    std::vector<int> p;
    for (float v : xy) {
        p.push_back(px(v));
    }
    polygon(c.big, static_cast<int>(p.size() / 2), p.data(), col(fill));
}

void capsule(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction to divide by, so they leave just the discs. Otherwise
    // (nx, ny) is the direction turned a quarter and scaled to r: from (0, 0) to (10, 0) with r =
    // 2 it is (0, 2).
    if (len > 0) {
        float nx = -dy / len * r, ny = dx / len * r;
        poly(c, {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, fill);
    }
    disc(c, x0, y0, r, fill);
    disc(c, x1, y1, r, fill);
}

void stroke(Canvas& c, const std::vector<float>& xy, float r, Rgb fill) {
    // i stands at the end point of each piece, so fewer than two points draw nothing. The
    // capsules' round ends fill the joints.
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        capsule(c, xy[i - 2], xy[i - 1], xy[i], xy[i + 1], r, fill);
    }
}

void arcLine(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, float r,
             Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i <= 16; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / 16;
        xy.push_back(x + rx * std::cos(a));
        xy.push_back(y + ry * std::sin(a));
    }
    stroke(c, xy, r, fill);
}

// The centre is not among the points, so the polygon closes along the chord and not as a wedge.
void slice(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i <= 24; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / 24;
        xy.push_back(x + rx * std::cos(a));
        xy.push_back(y + ry * std::sin(a));
    }
    poly(c, xy, fill);
}

void roundBox(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill) {
    // A larger radius would make the corners cross: a 10 x 4 box asked for r = 5 gets 2.
    r = std::min(r, std::min(x1 - x0, y1 - y0) / 2);
    // rectfill includes its last column and row, hence the - 1.
    rectfill(c.big, px(x0 + r), px(y0), px(x1 - r) - 1, px(y1) - 1, col(fill));
    rectfill(c.big, px(x0), px(y0 + r), px(x1) - 1, px(y1 - r) - 1, col(fill));
    disc(c, x0 + r, y0 + r, r, fill);
    disc(c, x1 - r, y0 + r, r, fill);
    disc(c, x0 + r, y1 - r, r, fill);
    disc(c, x1 - r, y1 - r, r, fill);
}

void star(Canvas& c, float x, float y, float r, float turn, Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes on in steps of 36 degrees, with odd points on the inner
        // radius.
        float a = -PI / 2 + turn + static_cast<float>(i) * PI / 5;
        float d = i % 2 ? r * 0.45f : r;
        xy.push_back(x + d * std::cos(a));
        xy.push_back(y + d * std::sin(a));
    }
    poly(c, xy, fill);
}

void inked(const Shape& shape, Rgb fill) {
    shape(LINE, 0, INK);
    shape(0, 0, fill);
}

void shaded(const Shape& shape, Rgb fill) {
    shape(LINE, 0, INK);
    shape(0, 0, mix(fill, INK, 0.28f));
    // Shrinking and shifting by the same 1.3 keeps the left and top edges in place: a disc of
    // radius 10 leaves 2.6 of shade at its right edge.
    shape(-1.3f, 1.3f, fill);
}

Shape discShape(Canvas& c, float x, float y, float r) {
    return [&c, x, y, r](float g, float d, Rgb f) { disc(c, x - d, y - d, r + g, f); };
}

Shape ovalShape(Canvas& c, float x, float y, float rx, float ry) {
    return
        [&c, x, y, rx, ry](float g, float d, Rgb f) { oval(c, x - d, y - d, rx + g, ry + g, f); };
}

Shape strokeShape(Canvas& c, std::vector<float> xy, float r) {
    return [&c, xy, r](float g, float d, Rgb f) {
        // The captured points stay unchanged, so every call shifts from the original place.
        std::vector<float> moved = xy;
        for (float& v : moved) {
            v -= d;
        }
        stroke(c, moved, r + g, f);
    };
}

void ball(Canvas& c, float x, float y, float r, Rgb shade, Rgb light) {
    const int steps = 14;
    // Largest first, or the later discs would hide the highlight. Each shrinks faster than it
    // moves, so none leaves the first one.
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / steps;
        disc(c, x - r * 0.3f * t, y - r * 0.3f * t, r * (1 - 0.8f * t), mix(shade, light, t));
    }
}

void glow(Canvas& c, float x, float y, float rx, float ry, Rgb light) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // The square root brings the light up quickly from the rim: a quarter of the way in, it is
        // already at half strength.
        oval(c, x, y, rx * (1 - t), ry * (1 - t), mix(c.ground, light, std::sqrt(t)));
    }
}

void floorShadow(Canvas& c, float x, float y, float rx) {
    oval(c, x, y, rx, 6, mix(c.ground, INK, 0.22f));
}
