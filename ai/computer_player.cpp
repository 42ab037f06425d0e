#include "ai/computer_player.h"

#include "ai/random_generator.h"

ComputerPlayer::ComputerPlayer(Board& board) : board(board) {}

void ComputerPlayer::chooseLevel() {
    const int tokens = board.countTokens(RED) + board.countTokens(BLUE);
    if (tokens < 27) {
        level = 0;
    } else if (tokens < 54) {
        level = 1;
    } else {
        level = 2;
    }
}

int ComputerPlayer::evaluateField(int column, int row) {
    const int neighbours[4][2] = {
        {column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
    int redNeighbours = 0;
    int sum = 0;
    for (const auto& neighbour : neighbours) {
        const int c = neighbour[0];
        const int r = neighbour[1];
        if (c < 0 || c >= BOARD_CELLS || r < 0 || r >= BOARD_CELLS) {
            continue;
        }
        // An empty field counts too if it is Red's: never played, or emptied
        // by a burst while Red held it.
        const Cell& cell = board.cellAt(c, r);
        if (cell.owner == RED) {
            ++redNeighbours;
            sum += cell.count - cell.capacity;
        }
    }
    if (redNeighbours == 0) {
        return 40;
    }
    return -((10 * sum) / redNeighbours);
}

// Zwockel plays its level's search. When none of the 81 tries finds a field,
// it plays again the field of its last move, or (0, 0) before its first, as
// long as Blue may still take it (empty or Blue's). If Red has since taken
// that field, Zwockel must not play it: the game flow places Blue's token
// without asking. It then runs the lower levels' searches, the next lower
// level first, and at last takes the first field in scan order that Blue may
// take. All of this is deterministic, so the same human moves from program
// start still meet the same computer moves.
void ComputerPlayer::chooseMove() {
    if (search(level) || board.canPlace(chosenColumn, chosenRow, BLUE)) {
        return;
    }
    for (int lower = level - 1; lower >= 0; --lower) {
        if (search(lower)) {
            return;
        }
    }
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            if (board.canPlace(column, row, BLUE)) {
                choose(column, row);
                return;
            }
        }
    }
    // No field is left to Blue only once the game is over.
}

bool ComputerPlayer::search(int searchLevel) {
    // Level 2 draws no random numbers, so all its repetitions would scan
    // alike: one gives the same answer.
    const int repetitions = searchLevel == 2 ? 1 : BOARD_CELLS * BOARD_CELLS;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const bool found = searchLevel == 0   ? scanFromRandomField()
                           : searchLevel == 1 ? scanFromRandomCorner()
                                              : scanOneShortFields();
        if (found) {
            return true;
        }
    }
    return false;
}

// Level 0: a pseudo-random field that Blue may take.
bool ComputerPlayer::scanFromRandomField() {
    int skip = randomGenerator.randomInt(40);
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            if (skip > 0) {
                --skip;
            } else if (board.canPlace(column, row, BLUE)) {
                choose(column, row);
                return true;
            } else {
                // After a refused field the next one is passed over, across a
                // column's end too.
                skip = 1;
            }
        }
    }
    return false;
}

// Level 1: the first Blue field, from a random starting corner, whose Red
// neighbours are close enough to bursting.
bool ComputerPlayer::scanFromRandomCorner() {
    const int firstColumn = randomGenerator.randomInt(4);
    const int firstRow = randomGenerator.randomInt(4);
    for (int column = firstColumn; column < BOARD_CELLS; ++column) {
        for (int row = firstRow; row < BOARD_CELLS; ++row) {
            if (board.cellAt(column, row).owner == BLUE && evaluateField(column, row) <= 30) {
                choose(column, row);
                return true;
            }
        }
    }
    return false;
}

// Level 2: the first Blue field one token short of bursting whose Red
// neighbours are close to bursting; draws nothing.
bool ComputerPlayer::scanOneShortFields() {
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            const Cell& cell = board.cellAt(column, row);
            if (cell.owner == BLUE && cell.count == cell.capacity - 1 &&
                evaluateField(column, row) < 30) {
                choose(column, row);
                return true;
            }
        }
    }
    return false;
}

void ComputerPlayer::choose(int column, int row) {
    chosenColumn = column;
    chosenRow = row;
}
