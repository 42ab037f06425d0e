#pragma once

#include <cstdint>

// The names every part of the game shares: the two colours, whose turn it is,
// and where the board lies in the window.

// Every field of the board carries one as its owner, an empty field too.
enum PlayerColor : std::uint8_t { BLUE = 0, RED = 1 };

// Whose turn it is. Every token placed or handed on by a burst takes this colour.
extern PlayerColor currentPlayer;

constexpr int CELL_SIZE = 50;
constexpr int BOARD_TOP = 30;
constexpr int BOARD_CELLS = 9;

// Left pixel edge of the board, set once at start-up from the window's width.
extern int boardLeft;
