#pragma once

// The window's image lies in memory that the game shares with the X server,
// which the system keeps until it is removed. Allegro removes it only as it
// shuts down, so each game ended by a signal would leave its 1.9 MB behind
// until the system has none to share. Called once the window is open: the
// image goes with the last process that uses it, however the game ends.
// Elsewhere nothing.
void removeWindowMemoryWithGame();
