/*
 * Checks the rules of the board without drawing: capacities, who may place where, and how full
 * fields burst. The tests set up fields with put or addToken, run burstStep one sweep at a time
 * and look at counts and owners. A sweep returns true only when nothing burst in it, so a settled
 * board takes one more quiet sweep to show. All tests share one Board and the global
 * currentPlayer, which SetUp resets.
 */
#include "board/board.h"
#include "testkit/headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The board loads its six pictures once; every test starts from a fresh reset.
Board& sharedBoard() {
    startHeadless();
    static Board board;
    return board;
}

// Bursts only move tokens, so this sum has to stay the same from sweep to sweep.
int totalTokens(Board& board) {
    int total = 0;
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            total += board.cellAt(column, row).count;
        }
    }
    return total;
}

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        currentPlayer = RED;
        board.reset();
    }

    // Sets a field directly, whatever its owner or capacity, so a test can start from positions
    // that moves alone would hardly reach.
    void put(int column, int row, int count, PlayerColor owner) {
        board.cellAt(column, row).count = count;
        board.cellAt(column, row).owner = owner;
    }

    void expectField(int column, int row, int count, PlayerColor owner) {
        const Cell& cell = board.cellAt(column, row);
        EXPECT_EQ(cell.count, count) << "field (" << column << ", " << row << ")";
        EXPECT_EQ(cell.owner, owner) << "field (" << column << ", " << row << ")";
    }

    Board& board = sharedBoard();
};

TEST_F(BoardTest, ResetGivesCapacityByNeighboursAndEmptyRedFields) {
    struct Case {
        int column, row, capacity;
    };
    // The capacity is the number of neighbours: 2 in a corner, 3 along an edge, 4 inside. (1, 0)
    // and (1, 1) check the fields right beside a corner.
    const Case cases[] = {
        {0, 0, 2}, {0, 8, 2}, {8, 0, 2}, {8, 8, 2}, {4, 0, 3}, {0, 4, 3},
        {8, 4, 3}, {4, 8, 3}, {1, 0, 3}, {4, 4, 4}, {1, 1, 4}, {7, 7, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.cellAt(c.column, c.row).capacity, c.capacity)
            << "field (" << c.column << ", " << c.row << ")";
    }

    int fieldsWithCapacity[5] = {};
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            const Cell& cell = board.cellAt(column, row);
            // These two are ASSERTs because the capacity is the index below; a value outside the
            // array ends the test before it is used.
            ASSERT_GE(cell.capacity, 2);
            ASSERT_LE(cell.capacity, 4);
            ++fieldsWithCapacity[cell.capacity];
            EXPECT_EQ(cell.count, 0);
            EXPECT_EQ(cell.owner, RED);
        }
    }
    // On nine by nine fields there are 4 corners, 4 * 7 = 28 other edge fields and 7 * 7 = 49
    // inner ones, 81 in all.
    EXPECT_EQ(fieldsWithCapacity[2], 4);
    EXPECT_EQ(fieldsWithCapacity[3], 28);
    EXPECT_EQ(fieldsWithCapacity[4], 49);
    EXPECT_EQ(board.countTokens(RED), 0);
    EXPECT_EQ(board.countTokens(BLUE), 0);
}

TEST_F(BoardTest, ResetClearsAGameInProgress) {
    currentPlayer = BLUE;
    // Five on an inner field burst once and leave one, so the reset meets scattered tokens. The
    // empty blue corner checks that the owner goes back to red even where there is no token to
    // clear.
    put(3, 3, 5, BLUE);
    put(0, 0, 0, BLUE);
    ASSERT_FALSE(board.burstStep());

    board.reset();

    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            expectField(column, row, 0, RED);
        }
    }
    EXPECT_EQ(board.cellAt(3, 3).capacity, 4);
    EXPECT_EQ(board.cellAt(0, 0).capacity, 2);
}

// The owner counts only while tokens lie on the field: an empty one is open to both sides, even if
// it still bears the other colour.
TEST_F(BoardTest, CanPlaceOnEmptyOrOwnField) {
    struct Case {
        int count;
        PlayerColor owner;
        PlayerColor mover;
        bool allowed;
    };
    const Case cases[] = {
        {0, RED, RED, true},   {0, RED, BLUE, true},  // untouched field
        {0, BLUE, RED, true},  {0, BLUE, BLUE, true}, // emptied by a burst
        {1, BLUE, RED, false}, {1, BLUE, BLUE, true}, {3, RED, BLUE, false}, {3, RED, RED, true},
    };
    for (const Case& c : cases) {
        put(2, 5, c.count, c.owner);
        EXPECT_EQ(board.canPlace(2, 5, c.mover), c.allowed)
            << c.count << " tokens owned by " << int(c.owner) << ", mover " << int(c.mover);
    }
}

TEST_F(BoardTest, AddTokenTakesTheMoversColour) {
    // Put down directly, since canPlace would refuse Blue this field; addToken recolours the
    // tokens already there along with the new one.
    put(4, 4, 2, RED);
    currentPlayer = BLUE;
    board.addToken(4, 4);
    expectField(4, 4, 3, BLUE);
}

TEST_F(BoardTest, PlacementThatFillsNothingNeedsOneQuietSweep) {
    board.addToken(4, 4);
    board.addToken(4, 4);
    board.addToken(0, 1);

    // Two of four and one of three fill nothing, so the very first sweep is quiet. The counts
    // afterwards show that it moved nothing.
    EXPECT_TRUE(board.burstStep());
    expectField(4, 4, 2, RED);
    expectField(0, 1, 1, RED);
    EXPECT_EQ(totalTokens(board), 3);
}

// A corner bursts at two tokens, one to each of its two neighbours, in the
// mover's colour; emptied, it keeps its owner.
TEST_F(BoardTest, CornerBurstHandsOneTokenToEachNeighbour) {
    struct Case {
        int column, row;
        PlayerColor mover;
        int besideColumn, belowOrAboveRow; // (besideColumn, row), (column, belowOrAboveRow)
    };
    const Case cases[] = {
        {0, 0, RED, 1, 1},
        {8, 0, BLUE, 7, 1},
        {0, 8, BLUE, 1, 7},
        {8, 8, BLUE, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "corner (" << c.column << ", " << c.row << ")");
        board.reset();
        currentPlayer = c.mover;
        board.addToken(c.column, c.row);
        board.addToken(c.column, c.row);

        // False although the board is at rest afterwards: the result tells whether this sweep
        // burst anything, not whether another one is needed.
        EXPECT_FALSE(board.burstStep());
        expectField(c.column, c.row, 0, c.mover);
        expectField(c.besideColumn, c.row, 1, c.mover);
        expectField(c.column, c.belowOrAboveRow, 1, c.mover);
        EXPECT_EQ(totalTokens(board), 2);

        EXPECT_TRUE(board.burstStep());
        expectField(c.besideColumn, c.row, 1, c.mover);
        expectField(c.column, c.belowOrAboveRow, 1, c.mover);
    }
}

TEST_F(BoardTest, ConvertedFieldBurstsWithinTheSameSweep) {
    put(0, 0, 1, RED);
    put(1, 0, 2, BLUE);
    // The corner now has two and bursts. Its token makes (1, 0) three and red, which is full for
    // an edge field, and as the sweep has yet to reach it, it bursts too and hands one back to the
    // corner.
    board.addToken(0, 0);

    EXPECT_FALSE(board.burstStep());
    expectField(0, 0, 1, RED);
    expectField(0, 1, 1, RED);
    expectField(1, 1, 1, RED);
    expectField(2, 0, 1, RED);
    expectField(1, 0, 0, RED);
    EXPECT_EQ(board.countTokens(RED), 4);
    EXPECT_EQ(board.countTokens(BLUE), 0);

    EXPECT_TRUE(board.burstStep());
}

// Tokens handed down are met later in the same sweep; tokens handed up only
// in the next one.
TEST_F(BoardTest, SweepOrderDecidesHowManySweepsAChainTakes) {
    struct Case {
        int placedRow;
        std::vector<bool> sweepResults;
        int countAtRow1, countAtRow2;
    };
    const Case cases[] = {
        {1, {false, true}, 1, 0},
        {2, {false, false, true}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placedRow);
        board.reset();
        put(0, 1, 2, RED);
        put(0, 2, 2, RED);
        board.addToken(0, c.placedRow);

        for (bool expected : c.sweepResults) {
            EXPECT_EQ(board.burstStep(), expected);
        }
        expectField(0, 1, c.countAtRow1, RED);
        expectField(0, 2, c.countAtRow2, RED);
        expectField(0, 0, 1, RED);
        expectField(1, 1, 1, RED);
        expectField(1, 2, 1, RED);
        expectField(0, 3, 1, RED);
        EXPECT_EQ(totalTokens(board), 5);
    }
}

TEST_F(BoardTest, FieldFarOverCapacityBurstsOncePerSweep) {
    // A burst takes off the capacity of four once, not as often as it fits: 9, then 5, then 1. The
    // four neighbours go from 1 to 2 and never fill, so the third sweep is quiet with 4 * 2 + 1 =
    // 9 tokens.
    put(4, 4, 9, RED);

    EXPECT_FALSE(board.burstStep());
    EXPECT_EQ(board.cellAt(4, 4).count, 5);
    EXPECT_EQ(board.cellAt(4, 3).count, 1);

    EXPECT_FALSE(board.burstStep());
    EXPECT_EQ(board.cellAt(4, 4).count, 1);
    for (const auto& [column, row] : {std::pair{4, 3}, {5, 4}, {4, 5}, {3, 4}}) {
        EXPECT_EQ(board.cellAt(column, row).count, 2) << column << ", " << row;
    }

    EXPECT_TRUE(board.burstStep());
    EXPECT_EQ(totalTokens(board), 9);
}

TEST_F(BoardTest, BoardBeyondItsStableMaximumNeverSettles) {
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            // One below capacity everywhere is the most the board can hold at rest: 4 * 1 + 28 * 2
            // + 49 * 3 = 207.
            put(column, row, board.cellAt(column, row).capacity - 1, RED);
        }
    }
    ASSERT_EQ(totalTokens(board), 207);
    EXPECT_TRUE(board.burstStep());

    // With 208 tokens at least one field must be full, wherever they lie, and since bursts lose
    // none, every later sweep finds one again. The 200 sweeps are a sample of that.
    board.addToken(4, 4);
    for (int sweep = 0; sweep < 200; ++sweep) {
        ASSERT_FALSE(board.burstStep()) << "sweep " << sweep;
        ASSERT_EQ(totalTokens(board), 208);
    }
}

TEST_F(BoardTest, CountTokensSumsTheColoursFields) {
    put(0, 0, 1, RED);
    put(3, 4, 3, RED);
    put(8, 8, 1, BLUE);
    put(5, 5, 2, BLUE);
    put(6, 6, 0, BLUE); // emptied by a burst
    put(1, 7, 7, RED);  // over capacity, between two sweeps

    // Tokens are summed, not fields: red has 1 + 3 + 7, blue 1 + 2 + 0. The seven count in full
    // although they are over capacity.
    EXPECT_EQ(board.countTokens(RED), 11);
    EXPECT_EQ(board.countTokens(BLUE), 3);
}

} // namespace
