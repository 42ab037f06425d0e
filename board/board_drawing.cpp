#include "board/board.h"

int cellPixelX(int column) {
    return boardLeft + column * CELL_SIZE;
}

int cellPixelY(int row) {
    return BOARD_TOP + row * CELL_SIZE;
}

bool onBoard(int x, int y) {
    return x >= boardLeft && x < boardLeft + BOARD_SIZE && y >= BOARD_TOP &&
           y < BOARD_TOP + BOARD_SIZE;
}

int cellColumnAt(int x) {
    return (x - boardLeft) / CELL_SIZE;
}

int cellRowAt(int y) {
    return (y - BOARD_TOP) / CELL_SIZE;
}

void Board::drawGrid(BITMAP* target) const {
    const int grid = makecol(GRID_LINE.r, GRID_LINE.g, GRID_LINE.b);
    // Corners are inclusive: each square is 51 pixels wide and shares its
    // border lines with its neighbours, so every line is one pixel thick.
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            const int x = cellPixelX(column);
            const int y = cellPixelY(row);
            rectfill(target, x, y, x + CELL_SIZE, y + CELL_SIZE,
                     makecol(FIELD.r, FIELD.g, FIELD.b));
            rect(target, x, y, x + CELL_SIZE, y + CELL_SIZE, grid);
        }
    }
    rect(target, boardLeft - BOARD_FRAME, BOARD_TOP - BOARD_FRAME,
         boardLeft + BOARD_SIZE + BOARD_FRAME, BOARD_TOP + BOARD_SIZE + BOARD_FRAME, grid);
}

void Board::drawTokens(BITMAP* target) const {
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            const Cell& cell = cells[column][row];
            // An emptied field keeps its owner but shows nothing.
            if (cell.count == 0) {
                continue;
            }
            const int x = cellPixelX(column);
            const int y = cellPixelY(row);
            const int firstImage = cell.owner == RED ? 0 : 3;
            const int shown = cell.count < 3 ? cell.count : 3;
            draw_sprite(target, tokenImages[firstImage + shown - 1], x, y);
            // Three tokens is the fullest picture; larger counts are written out.
            if (cell.count >= 4) {
                textprintf_ex(target, font, x + CELL_SIZE / 2, y + CELL_SIZE / 2,
                              makecol(FIELD_COUNT.r, FIELD_COUNT.g, FIELD_COUNT.b), -1, "%d",
                              cell.count);
            }
        }
    }
}
