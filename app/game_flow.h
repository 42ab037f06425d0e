#pragma once

#include "app/game.h"

// One step of the game, once per frame: takes a click, places a token, runs
// one sweep of a chain reaction, passes the turn, lets Zwockel move, counts
// the tokens and ends the game, drawing the refusal message and the figures
// or the winner into target on the way. True when a click hit the door.
bool flowStep(Game& game, BITMAP* target);

// A game goes on while both colours have tokens, or while two tokens or
// fewer lie on the board: nobody has lost yet.
bool gameGoesOn(int redTokens, int blueTokens);

// While the help box is open: a click taken this frame on OK closes it.
void testOkButton(Game& game);
