// The desktop's icon: Zwockel's face on a tile of the window's colour.

#include "tools/pictures/icon.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/zwockel.h"

void icon(Canvas& c) {
    inked([&](float g, float, Rgb f) { roundBox(c, 4 - g, 4 - g, 124 + g, 124 + g, 22 + g, f); },
          BACKGROUND);
    const float x = 64, y = 78;
    zwockelBody(c, x, y, 36, 40, 24, 8);
    zwockelEyes(c, x, y, 0);
    zwockelGrin(c, x, y, 12);
}
