#pragma once

#include "app/game.h"

// Everything drawn around the board: figures, winner, counts, the refusal
// message and the help box.

void drawRefusal(BITMAP* target);
// The side to move stands; the other sits or, for Zwockel, waits.
void drawFigures(const Game& game, BITMAP* target);
// Only the winner's picture, instead of the figures.
void drawWinner(const Game& game, BITMAP* target);
// Both colours' icons with their token counts, and the number of moves.
void drawStatusLine(const Game& game, BITMAP* target);
// The box with the rules; the OK button is drawn by the caller.
void drawHelpBox(BITMAP* target);
