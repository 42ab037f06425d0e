#include "platform/frame_input.h"
#include "testkit/game_test.h"

#include <string>
#include <vector>

namespace {

// Presses as Allegro's input thread reports them: it updates mouse_b, mouse_x
// and mouse_y, then calls the hook.
class TapTest : public GameTest {
  public:
    TapTest() { takeInputSinceLastFrame(); } // nothing left from before

    void press(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 1;
        onMouseEvent(MOUSE_FLAG_MOVE | MOUSE_FLAG_LEFT_DOWN);
    }
    void release() {
        mouse_b = 0;
        onMouseEvent(MOUSE_FLAG_LEFT_UP);
    }
    // Pressed and released between two frames, and the pointer moved on to
    // the board's top-left field before the next frame.
    void tap(int x, int y) {
        press(x, y);
        release();
        mouse_x = fieldX(0);
        mouse_y = fieldY(0);
        onMouseEvent(MOUSE_FLAG_MOVE);
    }
    bool frame() { return runFrame(game, buffer.get()); }
};

TEST_F(TapTest, TheHooksAreAllegros) {
    installInputHooks();
    EXPECT_EQ(mouse_callback, onMouseEvent);
    EXPECT_EQ(keyboard_lowlevel_callback, onKeyEvent);
    // Nothing calls them here but the tests.
    mouse_callback = nullptr;
    keyboard_lowlevel_callback = nullptr;
}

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

// A press held across frames, as the frames poll mouse_b and as the hook
// tells of it too.
TEST_F(TapTest, AHeldPressIsTakenOnceAndHoldsTheChainReaction) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told by the hook" : "polled only");
        HeadlessGame t;
        t.click(t.duelX(), t.rowY());
        t.board.cellAt(0, 0) = {1, 2, RED};
        if (told) {
            press(fieldX(0), fieldY(0));
        }
        for (int i = 0; i < 3; ++i) {
            t.frameDown(fieldX(0), fieldY(0));
            EXPECT_EQ(t.board.cellAt(0, 0).count, 2);
            EXPECT_EQ(t.flow.gameState, STATE_BURST);
        }
        EXPECT_EQ(t.flow.moveCount, 1);
        if (told) {
            release();
        }
        t.frameUp();
        EXPECT_EQ(t.board.cellAt(0, 0).count, 0);
        EXPECT_EQ(t.board.cellAt(1, 0).count, 1);
        EXPECT_EQ(t.board.cellAt(0, 1).count, 1);
    }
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

// The clicks that frames take from the left button, whatever happens to it
// between them. Allegro moves mouse_b, mouse_x and mouse_y first and calls
// the hook after, so a frame may come between the two.
TEST_F(TapTest, EachPressSinceTheLastFrameIsOneClick) {
    enum Step {
        PRESS_A,        // pressed at field (1, 1), and the hook told
        PRESS_B,        // the same at field (7, 7)
        PRESS_B_UNTOLD, // mouse_b down at field (7, 7), the hook not yet called
        TELL,           // the hook is called for PRESS_B_UNTOLD
        RELEASE,
        FRAME,
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* clicks; // one for each frame: A or B where it took one, - for none
    };
    const Case cases[] = {
        {"a tap", {PRESS_A, RELEASE, FRAME, FRAME}, "A-"},
        {"a press held across frames", {PRESS_A, FRAME, FRAME, RELEASE, FRAME}, "A--"},
        {"released and pressed again between two frames",
         {PRESS_A, FRAME, RELEASE, PRESS_B, FRAME, FRAME},
         "AB-"},
        {"a tap in the frame after a tap",
         {PRESS_A, RELEASE, FRAME, PRESS_B, RELEASE, FRAME},
         "AB"},
        {"a press the hook hears of after a frame took it",
         {PRESS_B_UNTOLD, FRAME, TELL, FRAME},
         "B-"},
        {"released and pressed again, the hook not yet told of the press",
         {PRESS_A, FRAME, RELEASE, PRESS_B_UNTOLD, FRAME, TELL, FRAME},
         "AB-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        release(); // whatever the case before left
        frame();
        std::string clicks;
        for (Step step : c.steps) {
            switch (step) {
            case PRESS_A:
                press(fieldX(1), fieldY(1));
                break;
            case PRESS_B:
                press(fieldX(7), fieldY(7));
                break;
            case PRESS_B_UNTOLD:
                mouse_x = fieldX(7);
                mouse_y = fieldY(7);
                mouse_b = 1;
                break;
            case TELL:
                onMouseEvent(MOUSE_FLAG_MOVE | MOUSE_FLAG_LEFT_DOWN);
                break;
            case RELEASE:
                release();
                break;
            case FRAME:
                frame();
                clicks += flow.clickX == fieldX(1) && flow.clickY == fieldY(1)   ? 'A'
                          : flow.clickX == fieldX(7) && flow.clickY == fieldY(7) ? 'B'
                          : flow.clickX == 0 && flow.clickY == 0                 ? '-'
                                                                                 : '?';
                break;
            }
        }
        EXPECT_EQ(clicks, c.clicks);
    }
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
