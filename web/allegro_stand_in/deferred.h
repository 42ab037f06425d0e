#pragma once

#include "call.h"

// Drawing on a bitmap cleared whole waits until its pixels are needed. Most
// frames are the last one again, and comparing their calls with those of the
// frame on the screen shows that without drawing or comparing any pixels;
// the calls that differ tell where a new frame differs. This is where the
// page learns what of a frame is new, and nowhere else. Bitmaps are known by
// their pixels.
namespace web {

// Draws the call on a memory bitmap, or keeps it for later. A call that
// reads a bitmap has that bitmap's pixels as its source.
void drawOrKeep(Surface target, const Call& call);

// Draws the call on the screen at once: its pixels are shown as soon as
// they are drawn.
void drawOnScreen(Surface screen, const Call& call);

// Before pixels change other than by drawOrKeep (a pixel put, a bitmap
// freed, whose pixels a new one may get): what waits is drawn, as it may
// read them, and the screen's frame is known by its calls no more.
void beforePixelsChange();

// Copies all of the source, as large as the screen, to the screen, unless
// the screen shows the same calls' result already. Returns the part of the
// screen that may now differ from the frame it held: empty when it holds
// the same, whole when the frame before is not known by its calls.
Box showWhole(Surface source, Surface screen);

} // namespace web
