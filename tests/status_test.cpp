#include "testkit/game_test.h"

namespace {

class StatusTest : public GameTest {
  public:
    const int background = makecol(240, 230, 140);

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
    bool leftEmpty() const { return empty(10, 100, 150, 340); }
    bool rightEmpty() const { return empty(680, 100, 120, 340); }
};

TEST_F(StatusTest, BeforeTheFirstGameRedStandsAloneAndEveryCountIsZero) {
    frameUp();
    EXPECT_TRUE(shows(pictures.redStanding.get(), 10, 100));
    EXPECT_TRUE(rightEmpty());
    const int red = makecol(255, 0, 0);
    const int blue = makecol(0, 0, 255);
    // " %d": the first character cell stays blank, the digit follows.
    EXPECT_FALSE(anyPixel(80, 60, 8, 8, red));
    EXPECT_TRUE(anyPixel(88, 60, 8, 8, red));
    EXPECT_FALSE(anyPixel(645, 60, 8, 8, blue));
    EXPECT_TRUE(anyPixel(653, 60, 8, 8, blue));
    EXPECT_TRUE(anyPixel(645, 80, 8, 8, blue)); // "Summe: 0"
    EXPECT_TRUE(shows(pictures.redIcon.get(), 20, 30));
    EXPECT_TRUE(shows(pictures.blueIcon.get(), 700, 30));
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
        flow.gameMode = c.mode;
        currentPlayer = c.toMove;
        frameUp();
        EXPECT_TRUE(shows(c.left, 10, 100));
        if (c.right) {
            EXPECT_TRUE(shows(c.right, 680, 100));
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
        {MODE_TRAINING, RED, p.redWinner.get(), 10},
        {MODE_DUEL, RED, p.redWinner.get(), 10},
        {MODE_DUEL, BLUE, p.blueWinner.get(), 680},
        {MODE_TRAINING, BLUE, p.zwockelWinner.get(), 680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", winner " << int(c.winner));
        flow.gameMode = c.mode;
        board.reset();
        board.cellAt(4, 4) = {3, 4, c.winner};
        frameUp();
        EXPECT_TRUE(shows(c.picture, c.x, 100));
        EXPECT_TRUE(c.x == 10 ? rightEmpty() : leftEmpty());
    }
}

TEST_F(StatusTest, NoFigureInTheFrameOfZwockelsMove) {
    click(trainingX(), rowY());
    clickField(0, 0);
    ASSERT_EQ(flow.gameState, STATE_COMPUTER_MOVE);
    frameUp();
    EXPECT_TRUE(leftEmpty());
    EXPECT_TRUE(rightEmpty());
}

TEST_F(StatusTest, HelpBoxCoversTheMiddleOfTheBoardWithItsOkButton) {
    board.cellAt(0, 0) = {1, 2, RED};
    board.cellAt(0, 8) = {1, 2, RED};
    frameDown(helpX(), rowY());
    frameUp();
    const int fill = makecol(255, 255, 224);
    const int border = makecol(0, 255, 255);
    struct Probe {
        int x, y, colour;
    };
    const Probe probes[] = {
        {135, 100, fill},   {665, 300, fill},   {136, 150, fill},   {664, 150, fill},
        {137, 102, border}, {663, 298, border}, {400, 102, border}, {137, 200, border},
        {663, 200, border}, {400, 298, border}, {138, 103, fill},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(pixel(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
    }
    EXPECT_NE(pixel(134, 150), fill);
    EXPECT_NE(pixel(666, 150), fill);
    EXPECT_NE(pixel(400, 99), fill);
    EXPECT_NE(pixel(400, 301), fill);
    EXPECT_TRUE(anyPixel(140, 105, 520, 8, makecol(50, 50, 50)));  // the first line
    EXPECT_TRUE(anyPixel(140, 225, 300, 8, makecol(50, 50, 50)));  // the last line
    EXPECT_FALSE(anyPixel(140, 165, 520, 8, makecol(50, 50, 50))); // the gap between
    EXPECT_TRUE(shows(pictures.okPicture.get(), 520, 270));
    // Tokens above and below the box stay visible.
    EXPECT_TRUE(shows(pictures.redIcon.get(), 20, 30));
    EXPECT_NE(pixel(200, 55), makecol(198, 193, 107));
    EXPECT_NE(pixel(200, 455), makecol(198, 193, 107));
}

} // namespace
