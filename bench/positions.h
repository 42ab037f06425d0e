#pragma once

#include "ai/computer_player.h"
#include "board/board.h"

// Boards to measure Zwockel and the frames on.

// A position from a real game: the board Zwockel meets when it first has at
// least `tokens` tokens to face, from the first seeded training game that
// gets there.
Board positionBeforeZwockel(Board& board, ComputerPlayer& zwockel, int tokens);

// A calm, crowded board: every inner field one token short of bursting, one
// token on every edge field, none in the corners, the colours laid as a
// chequerboard with Red on (0, 0).
void crowd(Board& board);
