#pragma once

// On X, the signals by which a desktop, a terminal or a script ends a program
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) end the game at its next look, on its own
// thread: one line on stderr naming the signal, then the signal's own end,
// but SIGQUIT's with status 131 and no core file. Allegro's handler, which
// would shut it down inside the handler and under the frame loop's feet,
// never runs. A signal ignored when the game starts, as a
// script's background child ignores SIGINT and SIGQUIT, stays ignored.
// Elsewhere these do nothing.

// Before allegro_init: the game's handlers, and the signals held back until
// they can be let in.
void holdEndingSignals();
// After allegro_init, which sets Allegro's handlers: the game's own again,
// and the signals let in.
void catchEndingSignals();
// Ends the game as above if a signal came; call it often enough to end within
// a moment.
void endIfSignalled();
