#pragma once

// On X, the game ends at once when its display goes away (the server quits,
// the session ends, a forwarded display drops), with one message on stderr
// and exit status 1, whichever thread meets the broken connection. Call this
// before allegro_init, which opens the display. Elsewhere it does nothing.
void quitOnDisplayLoss();
