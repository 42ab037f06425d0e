/*
 * Keeps the fields and applies the rules: addToken places for the global currentPlayer, then the
 * caller repeats burstStep until it returns true or the game is decided. currentPlayer must not
 * change during those sweeps, since handed-on tokens take its colour. Call reset first: until then
 * each capacity is 0, so every field would burst in every sweep.
 */
#include "board/board.h"

#include "ui/picture.h"

PlayerColor currentPlayer = RED;
int boardLeft = 0;

Board::Board() {
    static const char* const files[6] = {
        "data/1_plomm_rot.tga",  "data/2_plomm_rot.tga",  "data/3_plomm_rot.tga",
        "data/1_plomm_blau.tga", "data/2_plomm_blau.tga", "data/3_plomm_blau.tga",
    };
    for (int i = 0; i < 6; ++i) {
        tokenImages[i] = loadPicture(files[i]);
    }
}

void Board::reset() {
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            Cell& cell = cells[column][row];
            const bool edgeColumn = column == 0 || column == BOARD_CELLS - 1;
            const bool edgeRow = row == 0 || row == BOARD_CELLS - 1;
            cell.count = 0;
            cell.owner = RED;
            // This equals the number of neighbours, so a burst hands out exactly what the field
            // loses: 4 - 1 - 1 = 2 in a corner.
            cell.capacity = 4 - edgeColumn - edgeRow;
        }
    }
}

Cell& Board::cellAt(int column, int row) {
    return cells[column][row];
}

bool Board::canPlace(int column, int row, PlayerColor colour) const {
    const Cell& cell = cells[column][row];
    // An empty field is open to both colours, whatever owner it still carries.
    return cell.owner == colour || cell.count == 0;
}

void Board::addToken(int column, int row) {
    Cell& cell = cells[column][row];
    ++cell.count;
    cell.owner = currentPlayer;
}

// A field bursts at most once per sweep and keeps the surplus: an edge field with 4 tokens hands
// out 3, turning those neighbours to currentPlayer's colour, and keeps 1.
bool Board::burstStep() {
    bool burst = false;
    // In place: a token handed right or down can fill a field later in this sweep.
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            Cell& cell = cells[column][row];
            if (cell.count < cell.capacity) {
                continue;
            }
            if (row >= 1) {
                addToken(column, row - 1);
            }
            if (column <= BOARD_CELLS - 2) {
                addToken(column + 1, row);
            }
            if (row <= BOARD_CELLS - 2) {
                addToken(column, row + 1);
            }
            if (column >= 1) {
                addToken(column - 1, row);
            }
            // A field emptied by a burst keeps its owner.
            cell.count -= cell.capacity;
            burst = true;
        }
    }
    return !burst;
}

int Board::countTokens(PlayerColor colour) const {
    int total = 0;
    for (const auto& column : cells) {
        for (const Cell& cell : column) {
            if (cell.owner == colour) {
                total += cell.count;
            }
        }
    }
    return total;
}
