#pragma once

// Before allegro_init. The game reads no configuration: given an empty one,
// from the system's file that is always empty, Allegro looks for none of its
// own files, beside the game, in /etc or in the home folder.
void giveAllegroNoConfiguration();

// Allegro gives no reason when it cannot open its window, which is the one
// way allegro_init fails: on X for want of a display, on Windows when the
// system refuses the window. This is that reason, in words.
const char* whyNoWindow();
