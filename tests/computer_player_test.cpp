#include "ai/computer_player.h"

#include "ai/random_generator.h"
#include "testkit/headless.h"
#include "testkit/training_game.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Field = std::pair<int, int>; // column, row

struct Edit {
    int column;
    int row;
    PlayerColor owner;
    int count;
};

// Advances the shared source one output at a time until the draws that
// `upcoming` makes from a copy of it pass, so that a scan starts where the
// test wants it to.
template <typename Upcoming> void advanceUntil(Upcoming upcoming) {
    for (;;) {
        RandomGenerator ahead = randomGenerator;
        if (upcoming(ahead)) {
            return;
        }
        randomGenerator.next();
    }
}

void nextDraws(std::vector<int> values, int n) {
    advanceUntil([&](RandomGenerator& ahead) {
        for (int value : values) {
            if (ahead.randomInt(n) != value) {
                return false;
            }
        }
        return true;
    });
}

// Whether the shared source still stands where `before` stands.
bool drewNothing(RandomGenerator before) {
    RandomGenerator now = randomGenerator;
    return now.next() == before.next() && now.next() == before.next();
}

// Allegro must be running before a board loads its pictures.
struct Headless {
    Headless() { startHeadless(); }
};

class ComputerPlayerTest : public ::testing::Test {
  protected:
    ComputerPlayerTest() { board.reset(); }

    void apply(const std::vector<Edit>& edits) {
        for (const Edit& edit : edits) {
            Cell& cell = board.cellAt(edit.column, edit.row);
            cell.owner = edit.owner;
            cell.count = edit.count;
        }
    }

    void fill(PlayerColor owner, int count) {
        for (int column = 0; column < BOARD_CELLS; ++column) {
            for (int row = 0; row < BOARD_CELLS; ++row) {
                apply({{column, row, owner, count}});
            }
        }
    }

    // Zwockel keeps its level until the next chooseLevel, so a small board can
    // be searched at any level: count the tokens of a board that has enough,
    // then start again from an empty one.
    void enterLevel(int wanted) {
        const int tokens[3] = {0, 27, 54};
        board.cellAt(4, 4).count = tokens[wanted];
        zwockel.chooseLevel();
        ASSERT_EQ(zwockel.currentLevel(), wanted);
        board.reset();
    }

    Field move() {
        zwockel.chooseMove();
        return {zwockel.column(), zwockel.row()};
    }

    Headless headless;
    Board board;
    ComputerPlayer zwockel{board};
};

TEST_F(ComputerPlayerTest, LevelFollowsTheTokensOfBothColours) {
    struct Case {
        int red;
        int blue;
        int level;
    };
    const Case cases[] = {
        {0, 0, 0},   {26, 0, 0},  {0, 26, 0}, {14, 13, 1},  {27, 0, 1}, {53, 0, 1},
        {20, 33, 1}, {27, 27, 2}, {0, 54, 2}, {150, 40, 2}, {5, 5, 0},
    };
    for (const Case& c : cases) {
        apply({{0, 0, RED, c.red}, {8, 8, BLUE, c.blue}});
        zwockel.chooseLevel();
        EXPECT_EQ(zwockel.currentLevel(), c.level) << c.red << " red, " << c.blue << " blue";
    }
}

TEST_F(ComputerPlayerTest, EvaluationRatesTheRedNeighbours) {
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        Field field;
        int expected;
    };
    const Case cases[] = {
        {"empty board, corner", {}, {0, 0}, 30},
        {"empty board, far corner", {}, {8, 8}, 30},
        {"empty board, edge beside a corner", {}, {0, 1}, 30},
        {"empty board, top edge beside a corner", {}, {1, 0}, 30},
        {"empty board, bottom edge beside a corner", {}, {7, 8}, 30},
        {"empty board, mid edge, -100 / 3", {}, {0, 4}, 33},
        {"empty board, right edge", {}, {8, 4}, 33},
        {"empty board, next to a corner", {}, {1, 1}, 35},
        {"empty board, centre", {}, {4, 4}, 40},
        {"own field plays no part", {{4, 4, BLUE, 3}}, {4, 4}, 40},
        {"all neighbours Blue",
         {{4, 3, BLUE, 2}, {4, 5, BLUE, 0}, {3, 4, BLUE, 1}, {5, 4, BLUE, 3}},
         {4, 4},
         40},
        {"only Red neighbour an empty inner field",
         {{4, 3, BLUE, 1}, {4, 5, BLUE, 1}, {3, 4, BLUE, 1}},
         {4, 4},
         40},
        {"Blue neighbours leave the mean", {{1, 0, BLUE, 2}}, {1, 1}, 36},
        {"lacking 1, 1 and 2 makes S = -4",
         {{0, 3, RED, 2}, {0, 5, RED, 2}, {1, 4, RED, 2}},
         {0, 4},
         13},
        {"one Red neighbour lacking one",
         {{4, 3, RED, 3}, {4, 5, BLUE, 1}, {3, 4, BLUE, 1}, {5, 4, BLUE, 1}},
         {4, 4},
         10},
    };
    for (const Case& c : cases) {
        board.reset();
        apply(c.edits);
        EXPECT_EQ(zwockel.evaluateField(c.field.first, c.field.second), c.expected) << c.what;
    }
}

TEST_F(ComputerPlayerTest, LevelZeroStartsAtTheDrawAndPassesOverAfterARefusal) {
    struct Case {
        const char* what;
        int draw;
        std::vector<Edit> edits;
        Field expected;
    };
    const Case cases[] = {
        {"first field", 0, {}, {0, 0}},
        {"refused (0, 0) passes over (0, 1)", 0, {{0, 0, RED, 1}}, {0, 2}},
        {"two refusals", 0, {{0, 0, RED, 1}, {0, 2, RED, 2}}, {0, 4}},
        {"a Blue field may be taken", 0, {{0, 0, RED, 1}, {0, 2, BLUE, 2}}, {0, 2}},
        {"counts down first", 3, {{0, 1, RED, 1}}, {0, 3}},
        {"passes over across the column's end", 8, {{0, 8, RED, 1}}, {1, 1}},
        {"refused, passed over, refused, passed over",
         5,
         {{0, 5, RED, 1}, {0, 6, RED, 1}, {0, 7, RED, 1}},
         {1, 0}},
        {"largest common draw", 39, {}, {4, 3}},
    };
    for (const Case& c : cases) {
        board.reset();
        apply(c.edits);
        zwockel.chooseLevel();
        ASSERT_EQ(zwockel.currentLevel(), 0);
        nextDraws({c.draw}, 40);
        EXPECT_EQ(move(), c.expected) << c.what;
    }
}

TEST_F(ComputerPlayerTest, LevelZeroDrawsAgainWhenAScanFindsNothing) {
    // Only (0, 0) is left to Blue, and only a scan that starts there finds it.
    enterLevel(0);
    fill(RED, 1);
    apply({{0, 0, RED, 0}});
    nextDraws({5, 0}, 40);
    RandomGenerator afterTwoDraws = randomGenerator;
    afterTwoDraws.randomInt(40);
    afterTwoDraws.randomInt(40);

    EXPECT_EQ(move(), Field(0, 0));
    EXPECT_TRUE(drewNothing(afterTwoDraws));
}

// A Blue board with two Red fields one token short: only their neighbours
// rate 30 or less (10 each).
TEST_F(ComputerPlayerTest, LevelOneScansFromTheDrawnCorner) {
    struct Case {
        int firstColumn;
        int firstRow;
        Field expected;
    };
    const Case cases[] = {
        {0, 0, {1, 1}}, {2, 0, {2, 0}}, {2, 1, {2, 2}},
        {3, 1, {3, 1}}, {3, 2, {5, 6}}, {1, 3, {5, 6}},
    };
    enterLevel(1);
    for (const Case& c : cases) {
        fill(BLUE, 0);
        apply({{2, 1, RED, 3}, {6, 6, RED, 3}});
        nextDraws({c.firstColumn, c.firstRow}, 4);
        EXPECT_EQ(move(), c.expected) << "from " << c.firstColumn << ", " << c.firstRow;
    }
}

// One Red field one short at (5, 3): only its neighbours rate 30 or less.
// From column 0 and row 3 the scan meets (4, 3) first; a row of 4 would pass
// over it to (5, 4).
TEST_F(ComputerPlayerTest, LevelOneDrawsTheFirstRowAsAColumn) {
    enterLevel(1);
    fill(BLUE, 0);
    apply({{5, 3, RED, 3}});
    nextDraws({0, 3}, 4);
    EXPECT_EQ(move(), Field(4, 3));
}

TEST_F(ComputerPlayerTest, LevelOneDrawsAFreshCornerForEveryTry) {
    enterLevel(1);
    fill(BLUE, 0);
    apply({{2, 1, RED, 3}});
    // (3, 2) leaves every neighbour of (2, 1) out of the scan.
    nextDraws({3, 2, 0, 0}, 4);
    EXPECT_EQ(move(), Field(1, 1));
}

// The candidate (2, 2) comes early in scan order, a Blue field one short and
// rated 10 at (6, 6) late; every other field is Red, among them (0, 0), which
// rates 30.
TEST_F(ComputerPlayerTest, LevelThresholds) {
    struct Case {
        const char* what;
        int level;
        int candidateCount;
        std::vector<int> neighbourCounts; // (2, 1), (2, 3), (1, 2), (3, 2)
        bool candidateChosen;
    };
    const Case cases[] = {
        {"level 1 takes 30", 1, 0, {1, 1, 1, 1}, true},
        {"level 1 refuses 32", 1, 0, {1, 1, 1, 0}, false},
        {"level 1 takes 10", 1, 2, {3, 3, 3, 3}, true},
        {"level 2 takes 27 one short", 2, 3, {2, 1, 1, 1}, true},
        {"level 2 refuses 30", 2, 3, {1, 1, 1, 1}, false},
        {"level 2 refuses two short", 2, 2, {3, 3, 3, 3}, false},
        {"level 2 refuses an empty field", 2, 0, {3, 3, 3, 3}, false},
    };
    for (const Case& c : cases) {
        enterLevel(c.level);
        const std::vector<int>& n = c.neighbourCounts;
        apply({{2, 2, BLUE, c.candidateCount},
               {2, 1, RED, n[0]},
               {2, 3, RED, n[1]},
               {1, 2, RED, n[2]},
               {3, 2, RED, n[3]},
               {6, 6, BLUE, 3},
               {6, 5, RED, 3},
               {6, 7, RED, 3},
               {5, 6, RED, 3},
               {7, 6, RED, 3}});
        nextDraws({0, 0}, 4);
        EXPECT_EQ(move(), c.candidateChosen ? Field(2, 2) : Field(6, 6)) << c.what;
    }
}

// Corners one short, Blue's, between Red edge fields that lack two each
// (rated 20), on a board of Red fields: level 2 takes the first in scan
// order, wherever it lies, and draws nothing.
TEST_F(ComputerPlayerTest, LevelTwoTakesTheFirstFieldAnywhereAndDrawsNothing) {
    struct Case {
        std::vector<Field> corners;
        Field expected;
    };
    const Case cases[] = {
        {{{8, 8}}, {8, 8}},
        {{{8, 0}}, {8, 0}},
        {{{0, 8}, {8, 0}}, {0, 8}},
    };
    enterLevel(2);
    for (const Case& c : cases) {
        fill(RED, 1);
        for (const auto& [column, row] : c.corners) {
            apply({{column, row, BLUE, 1}});
        }
        const RandomGenerator before = randomGenerator;
        EXPECT_EQ(move(), c.expected);
        EXPECT_TRUE(drewNothing(before));
    }
}

// Before its first move Zwockel has played (0, 0): a search that finds
// nothing plays that field while Blue may take it.
TEST_F(ComputerPlayerTest, BeforeAnyMoveTheLastFieldIsTheFirstCorner) {
    enterLevel(2);
    const RandomGenerator before = randomGenerator;
    EXPECT_EQ(move(), Field(0, 0));
    EXPECT_TRUE(drewNothing(before));
}

// Every field Red's with one token, so that only what each step adds is open
// to Blue.
TEST_F(ComputerPlayerTest, WhenTheSearchFindsNothingBlueStillGetsALegalField) {
    enterLevel(2);
    fill(RED, 1);
    apply({{8, 8, BLUE, 1}});
    ASSERT_EQ(move(), Field(8, 8));

    // Not one short any more, but still Blue's: played again, without a draw.
    apply({{8, 8, BLUE, 0}});
    const RandomGenerator before = randomGenerator;
    EXPECT_EQ(move(), Field(8, 8));
    EXPECT_TRUE(drewNothing(before));

    // Red has taken it: level 1's search finds the Blue field rated 30, and
    // only then would level 0 be asked, which would start on the empty (0, 0).
    apply({{8, 8, RED, 1}, {4, 4, BLUE, 0}, {0, 0, RED, 0}});
    nextDraws({0}, 40);
    EXPECT_EQ(move(), Field(4, 4));

    // No Blue field at all: level 1 finds nothing, and then level 0 draws,
    // here 10 at its first try, after level 1's 81 tries of two draws each.
    apply({{4, 4, RED, 1}, {1, 1, RED, 0}});
    advanceUntil([](RandomGenerator& ahead) {
        for (int i = 0; i < 2 * 81; ++i) {
            ahead.randomInt(4);
        }
        return ahead.randomInt(40) == 10;
    });
    EXPECT_EQ(move(), Field(1, 1));
}

// Every field Red's but the few left empty. A level-0 try that starts on
// scan position s examines s, s + 2, s + 4 and so on while it is refused, so
// it meets an empty field p only when p - s is even and not negative. When
// none of the 81 tries meets one, Zwockel takes the first empty field in scan
// order, having drawn exactly level 1's 162 and level 0's 81 numbers.
TEST_F(ComputerPlayerTest, WhenNoSearchFindsAFieldTheFirstOneBlueMayTakeIsPlayed) {
    struct Case {
        std::vector<int> empty; // scan positions, 9 * column + row
        Field expected;
    };
    const Case cases[] = {
        {{1, 2}, {0, 1}}, {{9}, {1, 0}}, // the first field of a column, after a full column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty.front());
        enterLevel(2);
        fill(RED, 1);
        for (int p : c.empty) {
            apply({{p / 9, p % 9, RED, 0}});
        }
        advanceUntil([&](RandomGenerator& ahead) {
            for (int i = 0; i < 2 * 81; ++i) {
                ahead.randomInt(4);
            }
            for (int i = 0; i < 81; ++i) {
                const int start = ahead.randomInt(40);
                for (int p : c.empty) {
                    if (start <= p && (p - start) % 2 == 0) {
                        return false;
                    }
                }
            }
            return true;
        });
        RandomGenerator afterAllTries = randomGenerator;
        for (int i = 0; i < 3 * 81; ++i) {
            afterAllTries.next();
        }
        EXPECT_EQ(move(), c.expected);
        EXPECT_TRUE(drewNothing(afterAllTries));
    }
}

// At level 1 the one Blue field, one short in the corner (0, 0) and rated 10,
// is met only by a try that starts from (0, 0). When none of the 81 does,
// Zwockel falls back on level 0, whose tries here find nothing either, and
// then on the first field in scan order: not on level 2, which would find
// the corner without drawing.
TEST_F(ComputerPlayerTest, LevelOneFallsBackOnLevelZeroOnly) {
    enterLevel(2);
    fill(RED, 1);
    apply({{8, 8, BLUE, 1}});
    ASSERT_EQ(move(), Field(8, 8)); // the field played last, Red's below
    board.reset();
    enterLevel(1);
    fill(RED, 1);
    apply({{0, 0, BLUE, 1}, {1, 0, RED, 2}, {0, 1, RED, 2}});
    advanceUntil([](RandomGenerator& ahead) {
        for (int i = 0; i < 81; ++i) {
            const int column = ahead.randomInt(4);
            if (ahead.randomInt(4) == 0 && column == 0) {
                return false;
            }
        }
        for (int i = 0; i < 81; ++i) {
            if (ahead.randomInt(40) == 0) {
                return false;
            }
        }
        return true;
    });
    RandomGenerator afterAllTries = randomGenerator;
    for (int i = 0; i < 3 * 81; ++i) {
        afterAllTries.next();
    }
    EXPECT_EQ(move(), Field(0, 0));
    EXPECT_TRUE(drewNothing(afterAllTries));
}

TEST_F(ComputerPlayerTest, FirstReplyToRedsOpening) {
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            randomGenerator = RandomGenerator(); // as at program start
            ComputerPlayer fresh(board);
            board.reset();
            currentPlayer = RED;
            board.addToken(column, row);
            ASSERT_TRUE(board.burstStep());
            currentPlayer = BLUE;

            fresh.chooseLevel();
            fresh.chooseMove();
            const Field expected = Field(column, row) == Field(4, 3) ? Field(4, 5) : Field(4, 3);
            EXPECT_EQ(Field(fresh.column(), fresh.row()), expected)
                << "Red opened at " << column << ", " << row;
        }
    }
}

TEST_F(ComputerPlayerTest, EveryChosenFieldIsOneBlueMayTake) {
    std::mt19937 redChoices(1); // Red plays at random, from a source of its own
    int movesAtLevel[3] = {};
    for (int game = 0; game < 300; ++game) {
        playTrainingGame(board, zwockel, redChoices, INT_MAX, [&](int column, int row) {
            ++movesAtLevel[zwockel.currentLevel()];
            const bool onBoard =
                column >= 0 && column < BOARD_CELLS && row >= 0 && row < BOARD_CELLS;
            EXPECT_TRUE(onBoard && board.canPlace(column, row, BLUE))
                << "game " << game << ", level " << zwockel.currentLevel() << ", field " << column
                << ", " << row;
            return onBoard && board.canPlace(column, row, BLUE);
        });
        if (HasFailure()) {
            return;
        }
    }
    // The positions reach every level.
    EXPECT_GT(movesAtLevel[1], 0);
    EXPECT_GT(movesAtLevel[2], 0);
}

} // namespace
