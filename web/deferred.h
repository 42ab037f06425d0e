#pragma once

#include "allegro.h"
#include "call.h"

// Drawing on a bitmap cleared whole waits until its pixels are needed. Most
// frames are the last one again, and comparing their calls with those of the
// frame on the screen shows that without drawing or comparing any pixels.

// Draws the call on the target, or keeps it for later. A call that reads a
// bitmap has that bitmap's pixels as its source.
void draw(BITMAP* target, const webdraw::Call& call);

// Draws what waits. Before anything reads or frees pixels other than by draw.
void drawWaiting();

// What changes pixels other than by draw, so that the screen's frame is
// known no more.
void forgetShownFrame();

// Copies all of the source, as large as the screen, to the screen and shows
// it on the page, unless the screen shows the same calls' result already.
void showWhole(BITMAP* source);
