// Text drawn in the built-in 8x8 font with rounded strokes.

#pragma once

#include "tools/pictures/canvas.h"

// Text with its top left at (x, y), `scale` pixels per font pixel; its strokes
// are `weight` font pixels thick.
void lettering(Canvas& c, float x, float y, const char* s, float scale, float weight, Rgb fill);
float letteringWidth(const char* s, float scale);
