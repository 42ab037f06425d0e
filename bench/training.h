#pragma once

#include "ai/computer_player.h"
#include "board/board.h"

#include <climits>
#include <random>

// Training games without frames or drawing: a Red that places on a random
// field it may take, against Zwockel, with the game's own rules and the same
// order of moves and sweeps as the frame loop.

// Red, or Blue, has no token left with more than two on the board.
bool decided(const Board& board);

// Plays from a reset board, Red first, until the game is decided. With
// stopAt, stops instead before the first of Zwockel's moves that meets at
// least that many tokens on the board. Returns the number of moves made.
int playTrainingGame(Board& board, ComputerPlayer& zwockel, std::mt19937& red,
                     int stopAt = INT_MAX);

// A position from a real game: the board Zwockel meets when it first has at
// least `tokens` tokens to face, from the first seeded game that gets there.
Board positionBeforeZwockel(Board& board, ComputerPlayer& zwockel, int tokens);

// A calm, crowded board: every inner field one token short of bursting, one
// token on every edge field, none in the corners, the colours laid as a
// chequerboard with Red on (0, 0).
void crowd(Board& board);
