// The desktop's icon.

#pragma once

#include "tools/pictures/canvas.h"

// Zwockel's face on a tile of the window's colour, on a 128 x 128 canvas.
void icon(Canvas& c);
