#pragma once

#include "platform/allegro.h"
#include "ui/layout.h"

#include <cstdint>

// Every field of the board carries one as its owner, an empty field too.
enum PlayerColor : std::uint8_t { BLUE = 0, RED = 1 };

// Whose turn it is. Every token placed or handed on by a burst takes this colour.
extern PlayerColor currentPlayer;

// Left pixel edge of the board, set once at start-up.
extern int boardLeft;

// One field of the board.
struct Cell {
    int count = 0;
    int capacity = 0; // bursts at this many tokens: 2 in a corner, 3 on an edge, 4 inside
    PlayerColor owner = RED;
};

// The 9 x 9 fields and the rules that act on them: where a colour may place,
// what placing does, and the chain reaction, one sweep per call.
// Fields are named column first, then row, each 0 to 8.
class Board {
  public:
    // Loads the six token pictures; the board is not playable until reset.
    Board();

    void reset();
    Cell& cellAt(int column, int row);
    bool canPlace(int column, int row, PlayerColor colour) const;
    // Adds one token of currentPlayer's colour, with no placement test.
    void addToken(int column, int row);
    // One sweep; true when nothing burst, that is when the board is stable.
    bool burstStep();
    int countTokens(PlayerColor colour) const;

    void drawGrid(BITMAP* target) const;
    void drawTokens(BITMAP* target) const;

  private:
    Cell cells[BOARD_CELLS][BOARD_CELLS]; // [column][row]
    // One, two and three red tokens, then one, two and three blue tokens.
    // Loaded once and kept until the process ends.
    BITMAP* tokenImages[6];
};

// Pixel of a field's left and top edge.
int cellPixelX(int column);
int cellPixelY(int row);
// Whether pixel (x, y) lies on a field, and the column and row of the field a
// pixel lies on.
bool onBoard(int x, int y);
int cellColumnAt(int x);
int cellRowAt(int y);
