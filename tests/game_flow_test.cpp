/*
 * Plays games frame by frame through simulated mouse and Esc input and checks state, board and
 * pictures along the way. frameDown runs a frame with the button held, which can place a token;
 * frameUp runs one with it released, which lets a human's chain reaction go on. Both return true
 * when the program is to end. Chain reactions start from cells written straight into the board as
 * token count, limit and owner, so that a single click sets them off.
 */
#include "testkit/game_test.h"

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

TEST_F(GameFlowTest, BoardHitTestMapsTheEdgesOfTheBoard) {
    struct Case {
        int x, y;
        bool hit;
        int column, row;
    };
    const int left = BOARD_LEFT, top = BOARD_TOP;
    const int right = left + BOARD_SIZE, bottom = top + BOARD_SIZE;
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
        // Each case starts afresh: a hit passes the turn to Blue, and two cases hit the same field
        // (0, 0).
        board.reset();
        currentPlayer = RED;
        click(c.x, c.y);
        EXPECT_EQ(board.countTokens(RED), c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(board.cellAt(c.column, c.row).count, 1);
        }
        EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    }
}

TEST_F(GameFlowTest, RefusedPlacementShowsTheMessageForOneFrameAndTheNextClickWorks) {
    const int grey = colour(TEXT_GREY);
    // Searches 80 by 30 pixels for one of exactly the text's grey. The later check that none is
    // left also shows that the background there has no such pixel.
    const auto messageShown = [&] {
        for (int y = REFUSAL_Y; y < REFUSAL_Y + 30; ++y) {
            for (int x = REFUSAL_X; x < REFUSAL_X + 80; ++x) {
                if (pixel(x, y) == grey) {
                    return true;
                }
            }
        }
        return false;
    };
    click(duelX(), rowY());
    clickField(0, 0);                // Red
    // Only a press: a whole click would also run the released frame, which wipes the message.
    frameDown(fieldX(0), fieldY(0)); // Blue tries Red's field
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(board.cellAt(0, 0).count, 1);
    EXPECT_EQ(flow.moveCount, 1);
    EXPECT_EQ(currentPlayer, BLUE);
    frameUp();
    EXPECT_FALSE(messageShown());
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

TEST_F(GameFlowTest, HelpOpensDuringZwockelsChainReactionWhichGoesOn) {
    click(trainingX(), rowY());
    clickField(0, 0);
    frameUp(); // Zwockel places on (4, 3)
    ASSERT_EQ(flow.gameState, STATE_COMPUTER_BURST);
    // The button is down in this frame, which would hold up a human's sweep but not Zwockel's,
    // which has a state of its own.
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

    // With Red to move, OK leaves the mode buttons disabled.
    frameDown(okX(), okY());
    EXPECT_FALSE(flow.helpOpen);
    frameUp();
    click(trainingX(), rowY());
    EXPECT_EQ(flow.gameMode, MODE_TRAINING);
    EXPECT_TRUE(frameDown(doorX(), doorY()));
}

TEST_F(GameFlowTest, OkEnablesTheModeButtonsUnlessAHumanIsToMove) {
    frameDown(helpX(), rowY()); // before any game: idle
    frameUp();
    click(okX(), okY());
    EXPECT_FALSE(flow.helpOpen);
    click(duelX(), rowY());
    EXPECT_EQ(flow.gameMode, MODE_DUEL);
}

TEST_F(GameFlowTest, HeldClickPausesAHumansChainReaction) {
    click(duelX(), rowY());
    board.cellAt(0, 0) = {1, 2, RED};
    frameDown(fieldX(0), fieldY(0));
    // The corner stands at its limit of 2, so its burst is due, yet it must wait through all three
    // held frames for the release.
    for (int i = 0; i < 3; ++i) {
        frameDown(fieldX(0), fieldY(0));
        EXPECT_EQ(board.cellAt(0, 0).count, 2);
    }
    frameUp();
    EXPECT_EQ(board.cellAt(0, 0).count, 0);
    EXPECT_EQ(board.cellAt(1, 0).count, 1);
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
