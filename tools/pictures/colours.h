// Colours that more than one picture uses; what the pictures lie on in the
// game comes from the window's layout (canvas.h). INK, for outlines and labels, is
// the drawing kit's own (shapes.h).

#pragma once

#include "tools/pictures/canvas.h"

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb GOLD{255, 200, 40};
