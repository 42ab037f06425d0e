#include "testkit/game_test.h"

#include <string>

namespace {

using GameFlowTest = GameTest;

TEST_F(GameFlowTest, TrainingGameRedMovesThenZwockelRepliesAfterTheBoardSettles) {
    click(trainingX(), rowY());
    EXPECT_EQ(flow.gameMode, MODE_TRAINING);
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);

    // Placed in the frame of the click; no sweep while the button is held.
    frameDown(fieldX(0), fieldY(0));
    EXPECT_EQ(board.cellAt(0, 0).count, 1);
    EXPECT_EQ(board.cellAt(0, 0).owner, RED);
    EXPECT_EQ(flow.moveCount, 1);
    frameDown(fieldX(0), fieldY(0));
    EXPECT_EQ(flow.gameState, STATE_BURST);
    EXPECT_EQ(currentPlayer, RED);

    frameUp(); // the sweep finds the board stable and the turn passes
    EXPECT_EQ(currentPlayer, BLUE);
    EXPECT_EQ(flow.gameState, STATE_COMPUTER_MOVE);
    // Passing the turn and replying take separate frames, so Blue still has nothing here.
    EXPECT_EQ(board.countTokens(BLUE), 0);

    frameUp(); // Zwockel moves without a click
    // The exact field is expected, so a change to how Zwockel picks a move breaks this test.
    EXPECT_EQ(board.cellAt(4, 3).count, 1);
    EXPECT_EQ(board.cellAt(4, 3).owner, BLUE);
    EXPECT_EQ(flow.moveCount, 2);
    EXPECT_EQ(flow.gameState, STATE_COMPUTER_BURST);

    frameUp();
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(currentPlayer, RED);
    EXPECT_EQ(flow.redTokens, 1);
    EXPECT_EQ(flow.blueTokens, 1);
}

TEST_F(GameFlowTest, DuelPlacesBothColoursWithTheMouse) {
    click(duelX(), rowY());
    EXPECT_EQ(flow.gameMode, MODE_DUEL);
    clickField(4, 4);
    EXPECT_EQ(currentPlayer, BLUE);
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    clickField(8, 8);
    EXPECT_EQ(board.cellAt(8, 8).owner, BLUE);
    EXPECT_EQ(currentPlayer, RED);
    clickField(4, 4);
    EXPECT_EQ(board.cellAt(4, 4).count, 2);
    EXPECT_EQ(flow.moveCount, 3);
}

// Whether the refusal's first line shows in the buffer.
bool refusalShown(const HeadlessGame& t) {
    const int grey = t.colour(TEXT_GREY);
    for (int y = REFUSAL_Y; y < REFUSAL_Y + 30; ++y) {
        for (int x = REFUSAL_X; x < REFUSAL_X + 80; ++x) {
            if (t.pixel(x, y) == grey) {
                return true;
            }
        }
    }
    return false;
}

// The board's 9 x 9 fields of 50 pixels cover x 175 to 624 and y 30 to 479.
TEST_F(GameFlowTest, BoardHitTestMapsTheEdgesOfTheBoard) {
    struct Case {
        int x, y;
        bool hit;
        int column, row;
    };
    const int left = 175, top = 30, right = 625, bottom = 480;
    const Case cases[] = {
        {left, top, true, 0, 0},
        {right - 1, bottom - 1, true, 8, 8},
        {left + CELL_SIZE - 1, top + CELL_SIZE - 1, true, 0, 0},
        {left + CELL_SIZE, top + CELL_SIZE, true, 1, 1},
        {right, top + 70, false, 0, 0},
        {left + 125, bottom, false, 0, 0},
        {left - 1, top + 70, false, 0, 0},
        {left + 125, top - 1, false, 0, 0},
    };
    click(duelX(), rowY());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "click at " << c.x << ", " << c.y);
        board.reset();
        currentPlayer = RED;
        frameDown(c.x, c.y);
        // Off the board a click is no move, not even a refused one.
        EXPECT_EQ(flow.gameState, c.hit ? STATE_BURST : STATE_AWAIT_CLICK);
        EXPECT_FALSE(refusalShown(*this));
        frameUp();
        EXPECT_EQ(board.countTokens(RED), c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(board.cellAt(c.column, c.row).count, 1);
        }
        EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    }
}

TEST_F(GameFlowTest, RefusedPlacementShowsTheMessageForOneFrameAndTheNextClickWorks) {
    click(duelX(), rowY());
    clickField(0, 0);                // Red
    frameDown(fieldX(0), fieldY(0)); // Blue tries Red's field
    EXPECT_TRUE(refusalShown(*this));
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(board.cellAt(0, 0).count, 1);
    EXPECT_EQ(flow.moveCount, 1);
    EXPECT_EQ(currentPlayer, BLUE);
    frameUp();
    EXPECT_FALSE(refusalShown(*this));
    clickField(1, 1);
    EXPECT_EQ(board.cellAt(1, 1).owner, BLUE);
    EXPECT_EQ(currentPlayer, RED);
}

TEST_F(GameFlowTest, GameEndsInTheMiddleOfAChainReaction) {
    click(duelX(), rowY());
    // Red's move on (0, 0) converts Blue's only field in the first sweep and
    // leaves (0, 1) full for a second sweep that never comes.
    board.cellAt(0, 0) = {1, 2, RED};
    board.cellAt(0, 1) = {1, 3, RED};
    board.cellAt(1, 0) = {2, 3, BLUE};
    board.cellAt(1, 1) = {3, 4, RED};
    // (0, 0) goes from 1 to its limit of 2. The sweep bursts it and lifts (1, 0) from 2 to 3, now
    // Red's, which bursts in the same sweep and lifts (1, 1) from 3 to 4, which bursts too. (0, 1)
    // gets one token from (0, 0) and one from (1, 1), but the second arrives after the sweep has
    // passed it, so it stays at 3.
    frameDown(fieldX(0), fieldY(0));
    EXPECT_EQ(flow.gameState, STATE_BURST);
    frameUp();
    EXPECT_EQ(flow.gameState, STATE_GAME_OVER);
    EXPECT_EQ(board.countTokens(BLUE), 0);
    EXPECT_EQ(board.cellAt(0, 1).count, 3);
    EXPECT_EQ(currentPlayer, RED);
    EXPECT_TRUE(shows(pictures.redWinner.get(), LEFT_FIGURE_X, FIGURE_Y));

    // One frame is enough to become idle; the second shows that the idle state leaves the full
    // field alone.
    frameUp();
    frameUp();
    EXPECT_EQ(flow.gameState, STATE_IDLE);
    EXPECT_EQ(board.cellAt(0, 1).count, 3); // no further sweep
    EXPECT_TRUE(shows(pictures.redWinner.get(), LEFT_FIGURE_X, FIGURE_Y));

    // A click beside the buttons empties the board but starts no game.
    click(400, 20);
    EXPECT_EQ(flow.gameState, STATE_IDLE);
    EXPECT_EQ(board.countTokens(RED), 0);
    EXPECT_TRUE(shows(pictures.redStanding.get(), LEFT_FIGURE_X, FIGURE_Y));
    EXPECT_TRUE(shows(pictures.blueSeated.get(), RIGHT_FIGURE_X, FIGURE_Y)); // the last game's mode

    // The mode buttons work again.
    click(trainingX(), rowY());
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(flow.gameMode, MODE_TRAINING);
    EXPECT_EQ(flow.moveCount, 1); // counts on across games
}

TEST_F(GameFlowTest, AfterBluesWinTheNextClickGivesRedTheMove) {
    click(duelX(), rowY());
    clickField(4, 4);
    // Blue's move on (0, 0) takes (1, 0), Red's only field.
    board.reset();
    board.cellAt(0, 0) = {1, 2, BLUE};
    board.cellAt(1, 0) = {2, 3, RED};
    clickField(0, 0);
    EXPECT_EQ(flow.gameState, STATE_GAME_OVER);
    EXPECT_EQ(currentPlayer, BLUE);
    EXPECT_TRUE(shows(pictures.blueWinner.get(), RIGHT_FIGURE_X, FIGURE_Y));
    frameUp();
    click(400, 20);
    EXPECT_EQ(currentPlayer, RED);
    EXPECT_TRUE(shows(pictures.redStanding.get(), LEFT_FIGURE_X, FIGURE_Y));
}

// Zwockel chooses its level before every move: with 30 tokens on the board,
// level 1.
TEST_F(GameFlowTest, ZwockelsLevelFollowsTheBoard) {
    click(trainingX(), rowY());
    for (int column = 0; column < 6; ++column) {
        for (int row = 1; row < 6; ++row) {
            board.cellAt(column, row).count = 1;
            board.cellAt(column, row).owner = column < 3 ? RED : BLUE;
        }
    }
    clickField(8, 8);
    frameUp();
    EXPECT_EQ(flow.moveCount, 2);
    EXPECT_EQ(computer.currentLevel(), 1);
}

TEST_F(GameFlowTest, RedsWinningMoveInTrainingLeavesZwockelNoMove) {
    click(trainingX(), rowY());
    board.cellAt(0, 0) = {1, 2, RED};
    board.cellAt(1, 0) = {1, 3, BLUE};
    // Red's corner goes from 1 to 2 and bursts, which turns (1, 0) Red with 2 of 3 tokens. Blue is
    // left with nothing, and the game ends before the turn can pass to Zwockel.
    clickField(0, 0);
    EXPECT_EQ(flow.gameState, STATE_GAME_OVER);
    frameUp();
    EXPECT_EQ(flow.gameState, STATE_IDLE);
    EXPECT_EQ(board.countTokens(BLUE), 0);
}

// How the four buttons look, in the order training, duel, help, door: N
// normal, P pressed, G greyed (disabled), ? none of these. Their places are
// those of the layout table: the row starts at x 50, 20 pixels between
// buttons, at y 550; the door at (700, 450).
std::string buttonLooks(const HeadlessGame& t) {
    const Pictures& p = t.pictures;
    const int duelLeft = 50 + p.trainingPicture->w + 20;
    const int helpLeft = duelLeft + p.duelPicture->w + 20;
    const struct {
        BITMAP *normal, *pressed;
        int x, y;
    } buttons[] = {
        {p.trainingPicture.get(), p.trainingPressedPicture.get(), 50, 550},
        {p.duelPicture.get(), p.duelPressedPicture.get(), duelLeft, 550},
        {p.helpPicture.get(), p.helpPressedPicture.get(), helpLeft, 550},
        {p.doorPicture.get(), p.doorPicture.get(), 700, 450},
    };
    std::string looks;
    for (const auto& b : buttons) {
        looks += t.shows(b.normal, b.x, b.y)         ? 'N'
                 : t.shows(b.pressed, b.x, b.y)      ? 'P'
                 : t.showsGreyed(b.normal, b.x, b.y) ? 'G'
                                                     : '?';
    }
    return looks;
}

TEST_F(GameFlowTest, HelpOpensDuringZwockelsChainReactionWhichGoesOn) {
    click(trainingX(), rowY());
    clickField(0, 0);
    frameUp(); // Zwockel places on (4, 3)
    ASSERT_EQ(flow.gameState, STATE_COMPUTER_BURST);
    frameDown(helpX(), rowY());
    EXPECT_TRUE(flow.helpOpen);
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK); // the sweep ran all the same
    EXPECT_EQ(currentPlayer, RED);
    frameUp();

    // Only OK reacts while the box is open: not the door, not the board.
    EXPECT_FALSE(frameDown(doorX(), doorY()));
    frameUp();
    clickField(2, 2);
    EXPECT_EQ(board.cellAt(2, 2).count, 0);

    frameDown(okX(), okY());
    EXPECT_FALSE(flow.helpOpen);
    frameUp();
    // With Red to move, OK leaves the mode buttons disabled.
    EXPECT_EQ(buttonLooks(*this), "GGNN") << "training, duel, help, door";
    EXPECT_TRUE(frameDown(doorX(), doorY()));
}

TEST_F(GameFlowTest, ChoosingAModeShowsItsButtonPressedThenGreysBothModeButtons) {
    frameUp();
    EXPECT_EQ(buttonLooks(*this), "NNNN");
    frameDown(duelX(), rowY());
    EXPECT_EQ(buttonLooks(*this), "NPNN");
    frameUp();
    EXPECT_EQ(buttonLooks(*this), "GGNN");
}

// The help box opened and closed with OK in each state: while it is open all
// four buttons are greyed; OK enables help and the door, and the mode buttons
// too unless a human is to move.
TEST_F(GameFlowTest, HelpGreysEveryButtonAndOkEnablesThemUnlessAHumanIsToMove) {
    struct Case {
        const char* state;
        void (*prepare)(HeadlessGame&);
        GameState atOk;     // when OK is clicked
        const char* before; // the looks before the box opens
        const char* afterOk;
    };
    const Case cases[] = {
        {"before any game", [](HeadlessGame& t) { t.frameUp(); }, STATE_IDLE, "NNNN", "NNNN"},
        {"a human to move",
         [](HeadlessGame& t) {
             t.click(t.duelX(), t.rowY());
             t.clickField(4, 4);
         },
         STATE_AWAIT_CLICK, "GGNN", "GGNN"},
        // Four sweeps up column 0, each handing a token to the field above:
        // the reaction outlasts the clicks on help and OK.
        {"a human's chain reaction",
         [](HeadlessGame& t) {
             t.click(t.duelX(), t.rowY());
             t.board.cellAt(0, 0) = {1, 2, RED};
             t.board.cellAt(0, 1) = {2, 3, RED};
             t.board.cellAt(0, 2) = {2, 3, RED};
             t.board.cellAt(0, 3) = {2, 3, RED};
             t.board.cellAt(8, 8) = {1, 2, BLUE};
             t.clickField(0, 3);
         },
         STATE_BURST, "GGNN", "NNNN"},
        // Zwockel answers (0, 0) on (4, 3), and its chain runs up column 4.
        {"Zwockel's chain reaction",
         [](HeadlessGame& t) {
             t.click(t.trainingX(), t.rowY());
             t.board.cellAt(4, 0) = {2, 3, BLUE};
             t.board.cellAt(4, 1) = {3, 4, BLUE};
             t.board.cellAt(4, 2) = {3, 4, BLUE};
             t.board.cellAt(4, 3) = {3, 4, BLUE};
             t.clickField(0, 0);
             t.frameUp();
         },
         STATE_COMPUTER_BURST, "GGNN", "NNNN"},
        {"after the end",
         [](HeadlessGame& t) {
             t.click(t.duelX(), t.rowY());
             t.board.cellAt(0, 0) = {1, 2, RED};
             t.board.cellAt(1, 0) = {1, 3, BLUE};
             t.clickField(0, 0);
             t.frameUp();
         },
         STATE_IDLE, "NNNN", "NNNN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        HeadlessGame t;
        c.prepare(t);
        EXPECT_EQ(buttonLooks(t), c.before) << "training, duel, help, door";
        t.frameDown(t.helpX(), t.rowY());
        t.frameUp();
        ASSERT_TRUE(t.flow.helpOpen);
        EXPECT_EQ(buttonLooks(t), "GGGG") << "training, duel, help, door";
        EXPECT_TRUE(t.shows(t.pictures.okPicture.get(), 520, 270));

        t.frameDown(t.okX(), t.okY());
        EXPECT_EQ(t.flow.gameState, c.atOk);
        EXPECT_FALSE(t.flow.helpOpen);
        EXPECT_TRUE(t.shows(t.pictures.okPressedPicture.get(), 520, 270));
        t.frameUp();
        EXPECT_EQ(buttonLooks(t), c.afterOk) << "training, duel, help, door";
    }
}

struct EscCase {
    const char* name;
    void (*prepare)(GameTest&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EscCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const EscCase& c, std::ostream* out) {
    *out << c.name;
}

class EscTest : public GameTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, EndsTheProgramWithoutDrawingTheFrame) {
    GetParam().prepare(*this);
    // Blackened first, so that anything the frame draws at the checked pixel shows up as a value
    // other than 0.
    clear_to_color(buffer.get(), 0);
    key[KEY_ESC] = 1;
    EXPECT_TRUE(frameUp());
    EXPECT_EQ(pixel(400, 300), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AnyState, EscTest,
    ::testing::Values(EscCase{"BeforeAnyGame", [](GameTest&) {}},
                      EscCase{"HelpOpen", [](GameTest& t) { t.frameDown(t.helpX(), t.rowY()); }},
                      EscCase{"RedsChainReaction",
                              [](GameTest& t) {
                                  t.click(t.duelX(), t.rowY());
                                  t.board.cellAt(0, 0) = {1, 2, RED};
                                  // No release follows, so the burst is still pending when Esc
                                  // comes.
                                  t.frameDown(GameTest::fieldX(0), GameTest::fieldY(0));
                              }},
                      EscCase{"ZwockelToMove",
                              [](GameTest& t) {
                                  t.click(t.trainingX(), t.rowY());
                                  // The click's release passes the turn, so Esc comes just before
                                  // Zwockel's reply.
                                  t.clickField(0, 0);
                              }}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return std::string(info.param.name); });

} // namespace
