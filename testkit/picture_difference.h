#pragma once

#include <allegro.h>

#include <string>

// Empty when the two bitmaps have the same size and the same pixels.
// Otherwise one summary: the two sizes, or how many pixels differ and the
// first of them (row by row) as r,g,b against r,g,b.
std::string pixelDifference(BITMAP* got, BITMAP* expected);

// pixelDifference's summary after the name, and where both bitmaps were
// saved for a look: as got.bmp and expected.bmp in failedPicturesFolder(NAME).
std::string pictureDifference(BITMAP* got, BITMAP* expected, const std::string& name);
