#pragma once

#include "allegro.h"

// What browser.cpp does for the rest of the layer.

// Shows the screen on the page's canvas, unless it is the frame shown last.
void presentScreen(const BITMAP& screen);
