// Colours that more than one picture uses. INK, for outlines and labels, is
// the drawing kit's own (shapes.h).

#pragma once

#include "tools/pictures/canvas.h"

// What the pictures are drawn on in the game.
constexpr Rgb FIELD{198, 193, 107};
constexpr Rgb WINDOW{240, 230, 140};
constexpr Rgb HELP_BOX{255, 255, 224};

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb GOLD{255, 200, 40};
