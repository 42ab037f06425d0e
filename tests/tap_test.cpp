#include "testkit/game_test.h"
#include "ui/frame_input.h"

#include <vector>

namespace {

// Presses as Allegro's input thread reports them: it updates mouse_b, mouse_x
// and mouse_y, then calls the hook.
class TapTest : public GameTest {
  public:
    TapTest() { takeNotedPresses(); } // nothing left from before

    void press(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 1;
        onMouseEvent(MOUSE_FLAG_MOVE | MOUSE_FLAG_LEFT_DOWN);
    }
    // Pressed and released between two frames, and the pointer moved on to
    // the board's top-left field before the next frame.
    void tap(int x, int y) {
        press(x, y);
        mouse_b = 0;
        onMouseEvent(MOUSE_FLAG_LEFT_UP);
        mouse_x = fieldX(0);
        mouse_y = fieldY(0);
        onMouseEvent(MOUSE_FLAG_MOVE);
    }
    bool frame() { return runFrame(game, buffer.get()); }
};

TEST_F(TapTest, ATapBetweenFramesIsOneClickWherePressed) {
    tap(trainingX(), rowY());
    frame();
    EXPECT_EQ(flow.clickX, trainingX());
    EXPECT_EQ(flow.clickY, rowY());
    EXPECT_EQ(flow.gameMode, MODE_TRAINING); // the button's own test saw the press
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(board.countTokens(RED), 0);
    frame(); // the button is up: the next press is a new click

    tap(fieldX(2), fieldY(2));
    frame();
    EXPECT_EQ(board.cellAt(2, 2).count, 1);
    EXPECT_EQ(board.cellAt(2, 2).owner, RED);
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_EQ(flow.moveCount, 2); // Red's tap, taken once, and Zwockel's answer
    EXPECT_EQ(board.cellAt(0, 0).count, 0);
    EXPECT_EQ(board.countTokens(BLUE), 1);
    EXPECT_EQ(flow.gameState, STATE_AWAIT_CLICK);
    EXPECT_EQ(currentPlayer, RED);
}

TEST_F(TapTest, AHeldPressIsTakenOnceAndHoldsTheChainReaction) {
    click(duelX(), rowY());
    board.cellAt(0, 0) = {1, 2, RED};
    press(fieldX(0), fieldY(0));
    for (int i = 0; i < 3; ++i) {
        frameDown(fieldX(0), fieldY(0));
        EXPECT_EQ(board.cellAt(0, 0).count, 2);
        EXPECT_EQ(flow.gameState, STATE_BURST);
    }
    EXPECT_EQ(flow.moveCount, 1);
    frameUp();
    EXPECT_EQ(board.cellAt(0, 0).count, 0);
    EXPECT_EQ(board.cellAt(1, 0).count, 1);
}

TEST_F(TapTest, WhileHelpIsOpenATapReachesOnlyOk) {
    tap(helpX(), rowY());
    frame();
    ASSERT_TRUE(flow.helpOpen);
    frame();

    tap(trainingX(), rowY());
    frame();
    frame();
    tap(doorX(), doorY());
    EXPECT_FALSE(frame());
    frame();
    EXPECT_EQ(flow.gameMode, MODE_NONE);

    tap(okX(), okY());
    frame();
    EXPECT_FALSE(flow.helpOpen);
}

TEST_F(TapTest, APressOfEscSinceTheLastFrameEndsTheGame) {
    // Allegro reports a release with bit 7 set.
    struct Case {
        const char* keys;
        std::vector<int> scancodes;
        bool ends;
    };
    const Case cases[] = {
        {"Esc pressed and released", {KEY_ESC, KEY_ESC | 0x80}, true},
        {"Esc released only", {KEY_ESC | 0x80}, false},
        {"another key", {KEY_SPACE, KEY_SPACE | 0x80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        for (int scancode : c.scancodes) {
            onKeyEvent(scancode);
        }
        EXPECT_EQ(frame(), c.ends);
        EXPECT_FALSE(frame()); // taken once
    }
}

} // namespace
