#pragma once

// Xlib, and Allegro's X driver with it, crash or blame the display when one
// of their small allocations finds no memory. True while the game has still
// room for a megabyte more: more than all of those need together. Elsewhere
// always true.
bool hasMemoryForXlib();
