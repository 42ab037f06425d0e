/*
 * Plays one game without drawing: each turn sets the shared currentPlayer, adds a token and sweeps
 * until the board is calm or the game is decided. Red takes the odd moves from the caller's random
 * source, Blue the even ones through ComputerPlayer, with chooseLevel before chooseMove.
 */
#include "testkit/training_game.h"

namespace {

int tokensOn(const Board& board) {
    return board.countTokens(RED) + board.countTokens(BLUE);
}

// Sweeps until the board is calm; the game may end in the middle.
bool settle(Board& board) {
    // Asking after each sweep that moved tokens ends a won game even when its board is too full to
    // come to rest.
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
            fields[allowed++] = field;
        }
    }
    // A game not yet decided always leaves Red a field.
    const int field = fields[red() % allowed];
    board.addToken(field / BOARD_CELLS, field % BOARD_CELLS);
}

} // namespace

bool decided(const Board& board) {
    const int red = board.countTokens(RED);
    const int blue = board.countTokens(BLUE);
    // After Red's opening Blue has 0 tokens of a total of 1, which must not count as lost.
    return red + blue > 2 && (red == 0 || blue == 0);
}

int playTrainingGame(Board& board, ComputerPlayer& zwockel, std::mt19937& red, int stopAt,
                     const ZwockelWatch& watch) {
    board.reset();
    for (int moves = 1;; ++moves) {
        currentPlayer = RED;
        if (moves % 2 == 0) {
            if (tokensOn(board) >= stopAt) {
                // moves already numbers the move about to be made, hence one less.
                return moves - 1;
            }
            currentPlayer = BLUE;
            zwockel.chooseLevel();
            zwockel.chooseMove();
            if (watch && !watch(zwockel.column(), zwockel.row())) {
                return moves;
            }
            board.addToken(zwockel.column(), zwockel.row());
        } else {
            playRed(board, red);
        }
        if (settle(board)) {
            return moves;
        }
    }
}
