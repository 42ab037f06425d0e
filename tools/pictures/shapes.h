// Shapes drawn on a canvas in output pixel coordinates, filled with one
// colour, and the outlines and shading that make them look drawn by hand.

#pragma once

#include "tools/pictures/canvas.h"

#include <functional>
#include <vector>

constexpr float PI = 3.14159265f;

constexpr Rgb INK{58, 36, 24}; // outlines and labels
constexpr float LINE = 1.6f;   // outline width

void disc(Canvas& c, float x, float y, float r, Rgb fill);
void oval(Canvas& c, float x, float y, float rx, float ry, Rgb fill);
// A polygon through the points x0, y0, x1, y1, ...
void poly(Canvas& c, const std::vector<float>& xy, Rgb fill);
// A thick line with round ends.
void capsule(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill);
// A thick line through the points.
void stroke(Canvas& c, const std::vector<float>& xy, float r, Rgb fill);
// A thick arc from angle a0 to a1 (radians, clockwise on screen from the right).
void arcLine(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, float r,
             Rgb fill);
// The part of an ellipse between two angles, closed by its chord.
void slice(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, Rgb fill);
void roundBox(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill);
// A five-pointed star standing on two points.
void star(Canvas& c, float x, float y, float r, float turn, Rgb fill);

// A shape drawn grown by `grow` on every side and moved up and to the left by
// `shift`, so that it can be outlined and shaded.
using Shape = std::function<void(float grow, float shift, Rgb fill)>;

// A shape with a dark outline: once grown by the line width in ink, then in
// its own colour.
void inked(const Shape& shape, Rgb fill);
// An outlined shape in the light from the upper left: its lower right rim
// keeps a darker shade.
void shaded(const Shape& shape, Rgb fill);

Shape discShape(Canvas& c, float x, float y, float r);
Shape ovalShape(Canvas& c, float x, float y, float rx, float ry);
Shape strokeShape(Canvas& c, std::vector<float> xy, float r);

// A ball lit from the upper left.
void ball(Canvas& c, float x, float y, float r, Rgb shade, Rgb light);
// A soft light behind a figure that fades into the ground colour.
void glow(Canvas& c, float x, float y, float rx, float ry, Rgb light);
// The shadow a figure standing at (x, y) casts on the floor.
void floorShadow(Canvas& c, float x, float y, float rx);
