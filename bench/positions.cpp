/*
 * Sets up boards for the benchmarks: one reached by a seeded training game, one filled by formula.
 */
#include "positions.h"

#include "ai/random_generator.h"
#include "testkit/training_game.h"

#include <random>

Board positionBeforeZwockel(Board& board, ComputerPlayer& zwockel, int tokens) {
    std::mt19937 red(1);
    // Both generators are seeded before the loop, so a retry goes on with fresh numbers instead of
    // starting the decided game's again.
    randomGenerator.seed(4357);
    // A game that ends first is decided; the next one is tried.
    do {
        playTrainingGame(board, zwockel, red, tokens);
    } while (decided(board));
    return board;
}

void crowd(Board& board) {
    board.reset();
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            Cell& cell = board.cellAt(column, row);
            cell.count = cell.capacity == 4 ? 3 : cell.capacity - 2;
            cell.owner = (column + row) % 2 == 0 ? RED : BLUE;
        }
    }
}
