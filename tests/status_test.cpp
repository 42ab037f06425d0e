/*
 * Sets up a game state, runs one or more frames and reads the drawn pixels back, to check the
 * counts, the figures beside the board, the winner's picture and the help box. The state comes
 * either from writing to flow, board and currentPlayer directly or from clicks. The checks read
 * what the last frame drew, so a frame has to be run after each change of state. Pictures are
 * looked for whole with shows, text by its colour within an area, and missing figures by an area
 * of plain background.
 */
#include "testkit/game_test.h"

#include <utility>

namespace {

class StatusTest : public GameTest {
  public:
    const int background = colour(BACKGROUND);

    // True when some pixel of the w x h area at (x, y) has the colour.
    bool anyPixel(int x, int y, int w, int h, int colour) const {
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                if (pixel(px, py) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    // True when the whole area shows only the window's background.
    bool empty(int x, int y, int w, int h) const {
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                if (pixel(px, py) != background) {
                    return false;
                }
            }
        }
        return true;
    }
    bool leftEmpty() const { return empty(LEFT_FIGURE_X, FIGURE_Y, 150, 340); }
    bool rightEmpty() const { return empty(RIGHT_FIGURE_X, FIGURE_Y, 120, 340); }
};

TEST_F(StatusTest, BeforeTheFirstGameRedStandsAloneAndEveryCountIsZero) {
    frameUp();
    EXPECT_TRUE(shows(pictures.redStanding.get(), LEFT_FIGURE_X, FIGURE_Y));
    EXPECT_TRUE(rightEmpty());
    const int red = colour(RED_TEXT);
    const int blue = colour(BLUE_TEXT);
    // " %d": the first character cell stays blank, the digit follows.
    EXPECT_FALSE(anyPixel(RED_COUNT_X, COUNT_Y, 8, 8, red));
    EXPECT_TRUE(anyPixel(RED_COUNT_X + 8, COUNT_Y, 8, 8, red));
    EXPECT_FALSE(anyPixel(BLUE_COUNT_X, COUNT_Y, 8, 8, blue));
    EXPECT_TRUE(anyPixel(BLUE_COUNT_X + 8, COUNT_Y, 8, 8, blue));
    // This text starts with a letter, not a blank, so its first character cell already holds
    // coloured pixels.
    EXPECT_TRUE(anyPixel(BLUE_COUNT_X, MOVES_Y, 8, 8, blue)); // "Summe: 0"
    EXPECT_TRUE(shows(pictures.redIcon.get(), RED_ICON_X, ICON_Y));
    EXPECT_TRUE(shows(pictures.blueIcon.get(), BLUE_ICON_X, ICON_Y));
}

TEST_F(StatusTest, FiguresFollowTheModeAndTheSideToMove) {
    struct Case {
        GameMode mode;
        PlayerColor toMove;
        BITMAP* left;
        BITMAP* right; // null: nothing on the right
    };
    const Pictures& p = pictures;
    const Case cases[] = {
        {MODE_NONE, RED, p.redStanding.get(), nullptr},
        {MODE_TRAINING, RED, p.redStanding.get(), p.zwockelWaiting.get()},
        {MODE_TRAINING, BLUE, p.redSeated.get(), p.zwockelStanding.get()},
        {MODE_DUEL, RED, p.redStanding.get(), p.blueSeated.get()},
        {MODE_DUEL, BLUE, p.redSeated.get(), p.blueStanding.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", to move " << int(c.toMove));
        // The mode and the side to move are written straight into the state, with no game started;
        // the frame has to pick its figures by them.
        flow.gameMode = c.mode;
        currentPlayer = c.toMove;
        frameUp();
        EXPECT_TRUE(shows(c.left, LEFT_FIGURE_X, FIGURE_Y));
        if (c.right) {
            EXPECT_TRUE(shows(c.right, RIGHT_FIGURE_X, FIGURE_Y));
        } else {
            EXPECT_TRUE(rightEmpty());
        }
    }
}

TEST_F(StatusTest, OnlyTheWinnersPictureShowsOnceAGameHasEnded) {
    struct Case {
        GameMode mode;
        PlayerColor winner;
        BITMAP* picture;
        int x;
    };
    const Pictures& p = pictures;
    const Case cases[] = {
        {MODE_TRAINING, RED, p.redWinner.get(), LEFT_FIGURE_X},
        {MODE_DUEL, RED, p.redWinner.get(), LEFT_FIGURE_X},
        {MODE_DUEL, BLUE, p.blueWinner.get(), RIGHT_FIGURE_X},
        {MODE_TRAINING, BLUE, p.zwockelWinner.get(), RIGHT_FIGURE_X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", winner " << int(c.winner));
        flow.gameMode = c.mode;
        board.reset();
        // Three tokens in a field with a capacity of four, and none of the other colour: the game
        // is decided and nothing is due to burst.
        board.cellAt(4, 4) = {3, 4, c.winner};
        frameUp();
        EXPECT_TRUE(shows(c.picture, c.x, FIGURE_Y));
        // The other side has to be blank as well. When the third case moves from the left picture
        // to the right one, this also shows that the previous round's figure has been wiped.
        EXPECT_TRUE(c.x == LEFT_FIGURE_X ? rightEmpty() : leftEmpty());
    }
}

TEST_F(StatusTest, NoFigureInTheFrameOfZwockelsMove) {
    click(trainingX(), rowY());
    clickField(0, 0);
    // Red's token has passed the turn, and the next frame carries out Zwockel's move; in another
    // state the checks below would look at the wrong frame.
    ASSERT_EQ(flow.gameState, STATE_COMPUTER_MOVE);
    frameUp();
    EXPECT_TRUE(leftEmpty());
    EXPECT_TRUE(rightEmpty());
}

TEST_F(StatusTest, HelpBoxCoversTheMiddleOfTheBoardWithItsOkButton) {
    // Tokens in the top and bottom fields of the first column; their pixels are probed at the end
    // to show that the box leaves both uncovered.
    board.cellAt(0, 0) = {1, 2, RED};
    board.cellAt(0, 8) = {1, 2, RED};
    frameDown(helpX(), rowY());
    frameUp();
    // The box's fill reaches its edges; its frame lies two pixels inside.
    struct Probe {
        int x, y;
        Rgb colour;
    };
    // HELP_RIGHT and HELP_BOTTOM still belong to the box, which ends one pixel further out. The
    // probes 2 and 3 pixels in from the top left corner show a frame one pixel wide.
    const Probe probes[] = {
        {HELP_LEFT, HELP_TOP, HELP_BOX},
        {HELP_RIGHT, HELP_BOTTOM, HELP_BOX},
        {HELP_LEFT + 1, 150, HELP_BOX},
        {HELP_RIGHT - 1, 150, HELP_BOX},
        {HELP_LEFT + 2, HELP_TOP + 2, HELP_FRAME},
        {HELP_RIGHT - 2, HELP_BOTTOM - 2, HELP_FRAME},
        {400, HELP_TOP + 2, HELP_FRAME},
        {HELP_LEFT + 2, 200, HELP_FRAME},
        {HELP_RIGHT - 2, 200, HELP_FRAME},
        {400, HELP_BOTTOM - 2, HELP_FRAME},
        {HELP_LEFT + 3, HELP_TOP + 3, HELP_BOX},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(rgbAt(probe.x, probe.y), rgbText(probe.colour)) << probe.x << ", " << probe.y;
    }
    // One pixel beyond each of the four sides, the box's colour has to be gone.
    for (const auto& [x, y] : {std::pair{HELP_LEFT - 1, 150},
                               {HELP_RIGHT + 1, 150},
                               {400, HELP_TOP - 1},
                               {400, HELP_BOTTOM + 1}}) {
        EXPECT_NE(rgbAt(x, y), rgbText(HELP_BOX)) << x << ", " << y;
    }
    EXPECT_TRUE(anyPixel(140, 105, 520, 8, colour(TEXT_GREY)));  // the first line
    EXPECT_TRUE(anyPixel(140, 225, 300, 8, colour(TEXT_GREY)));  // the last line
    // The blank gap shows that the two areas above were matched by lines of text and not by one
    // large patch of grey.
    EXPECT_FALSE(anyPixel(140, 165, 520, 8, colour(TEXT_GREY))); // the gap between
    EXPECT_TRUE(shows(pictures.okPicture.get(), OK_X, OK_Y));
    // Tokens above and below the box stay visible.
    EXPECT_TRUE(shows(pictures.redIcon.get(), RED_ICON_X, ICON_Y));
    EXPECT_NE(rgbAt(200, 55), rgbText(FIELD));
    EXPECT_NE(rgbAt(200, 455), rgbText(FIELD));
}

} // namespace
