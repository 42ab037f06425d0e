// The canvas a picture is drawn on, and the colours drawn with.
//
// A canvas is four times larger than its picture and averaged down when the
// picture is done. Magenta is the mask colour and has no alpha, so a partly
// covered pixel is blended with the colour the picture will lie on in the
// game, never with magenta.

#pragma once

#include "ui/layout.h"

#include <allegro.h>

// a, moved the part t of the way towards b.
Rgb mix(Rgb a, Rgb b, float t);
// The colour in the canvas's pixel format.
int col(Rgb c);
// The pixel of the canvas's big bitmap where output coordinate v lies.
int px(float v);

// A picture being drawn, in output pixel coordinates. `ground` is what the
// picture lies on in the game.
struct Canvas {
    BITMAP* big;
    int w, h;
    Rgb ground;
};

Canvas makeCanvas(int w, int h, Rgb ground);
// The finished picture at its own size; frees the canvas.
BITMAP* finish(Canvas& c);
