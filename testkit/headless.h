#pragma once

// Starts Allegro without a window, once per program: enough to load pictures
// and to draw into memory bitmaps at 32 bits per pixel.
void startHeadless();
