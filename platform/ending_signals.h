#pragma once

// On X, the signals by which a desktop, a terminal or a script ends a program
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) end the game at once, whatever its own
// thread waits on: an X server that stopped, a display or an authority file
// that never answers. One line on stderr names the signal, then the game
// ends by it, but SIGQUIT with status 131 and no core file. A thread of the
// game's own waits for them, and every other thread holds them back, so that
// Allegro's handler, which would shut the game down over a display that may
// be what hangs, never runs. The first that comes ends the game; of two that
// are already waiting when the thread looks, the lower-numbered, as the
// system hands them out (SIGHUP 1, SIGINT 2, SIGQUIT 3, SIGTERM 15). A
// signal ignored when the game starts, as a script's background child
// ignores SIGINT and SIGQUIT, stays ignored. Elsewhere this does nothing.

// First thing in main, before any other thread starts: those inherit the
// held-back signals. Ends the game with a message if the thread cannot start.
void watchEndingSignals();
