// The pictures of the buttons, normal and pressed.

#pragma once

#include "tools/pictures/canvas.h"

// A key as big as the canvas with `label` on it, `scale` pixels per font pixel.
void button(Canvas& c, const char* label, float scale, bool pressed);
