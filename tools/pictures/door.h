// The picture of the way out.

#pragma once

#include "tools/pictures/canvas.h"

// An arched wooden door standing ajar on a warm light, on a 70 x 100 canvas.
void door(Canvas& c);
