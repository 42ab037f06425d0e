/*
 * Plays whole games by alternating playRed with the computer player, each move followed by settle,
 * which sweeps the board until it is calm or the game is decided. Placed and handed-on tokens take
 * their colour from the global currentPlayer, so it is set before each move and must stay put
 * until settle returns.
 */
#include "training.h"

#include "ai/random_generator.h"
#include "app/game_flow.h"

namespace {

int tokensOn(const Board& board) {
    return board.countTokens(RED) + board.countTokens(BLUE);
}

// Sweeps until the board is calm; the game may end in the middle.
bool settle(Board& board) {
    while (!board.burstStep()) {
        if (decided(board)) {
            return true;
        }
    }
    return decided(board);
}

void playRed(Board& board, std::mt19937& red) {
    int fields[BOARD_CELLS * BOARD_CELLS];
    int allowed = 0;
    for (int field = 0; field < BOARD_CELLS * BOARD_CELLS; ++field) {
        if (board.canPlace(field / BOARD_CELLS, field % BOARD_CELLS, RED)) {
            // Column and row are packed as column * 9 + row: 31 stands for column 3, row 4.
            fields[allowed++] = field;
        }
    }
    // A game not yet decided always leaves Red a field.
    const int field = fields[red() % allowed];
    board.addToken(field / BOARD_CELLS, field % BOARD_CELLS);
}

} // namespace

bool decided(const Board& board) {
    return !gameGoesOn(board.countTokens(RED), board.countTokens(BLUE));
}

int playTrainingGame(Board& board, ComputerPlayer& zwockel, std::mt19937& red, int stopAt) {
    board.reset();
    for (int moves = 1;; ++moves) {
        currentPlayer = RED;
        if (moves % 2 == 0) {
            // Each move adds one token and bursts keep the sum, so it is odd here: stopAt 10 stops
            // at 11 tokens and returns 11, with currentPlayer still RED.
            if (tokensOn(board) >= stopAt) {
                return moves - 1;
            }
            currentPlayer = BLUE;
            zwockel.chooseLevel();
            zwockel.chooseMove();
            board.addToken(zwockel.column(), zwockel.row());
        } else {
            playRed(board, red);
        }
        if (settle(board)) {
            return moves;
        }
    }
}

Board positionBeforeZwockel(Board& board, ComputerPlayer& zwockel, int tokens) {
    std::mt19937 red(1);
    // Seeding inside the loop would start each retry from the same numbers.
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
