#pragma once

#include "app/game.h"

// One frame's work, drawn into target (the back buffer; any bitmap of the
// window's size will do): everything but showing it and the pause after.
// True when the program is to end: Esc, or a click on the door.
bool runFrame(Game& game, BITMAP* target);
