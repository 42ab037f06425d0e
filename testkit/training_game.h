#pragma once

#include "ai/computer_player.h"
#include "board/board.h"

#include <climits>
#include <functional>
#include <random>

// Training games without frames or drawing: a Red that places on a random
// field it may take, against Zwockel, with the game's own rules and the same
// order of moves and sweeps as the frame loop.

// Once the first moves are made, one side has no token left: it has lost.
bool decided(const Board& board);

// Told the field Zwockel chose, before its token is placed there; false stops
// the game at once.
using ZwockelWatch = std::function<bool(int column, int row)>;

// Plays from a reset board, Red first, until the game is decided. With
// stopAt, stops instead before the first of Zwockel's moves that meets at
// least that many tokens on the board. Returns the number of moves made,
// Zwockel's last one counted when a watch stopped the game.
int playTrainingGame(Board& board, ComputerPlayer& zwockel, std::mt19937& red, int stopAt = INT_MAX,
                     const ZwockelWatch& watch = nullptr);
