#include "board/board.h"
#include "tests/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Board& sharedBoard() {
    startHeadless();
    static Board board;
    return board;
}

// Number of pixels in which two bitmaps of the same size differ.
int differingPixels(BITMAP* a, BITMAP* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            differing += getpixel(a, x, y) != getpixel(b, x, y);
        }
    }
    return differing;
}

class BoardDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boardLeft = 175;
        currentPlayer = RED;
        board.reset();
        target = create_bitmap(800, 600);
        clear_to_color(target, background);
    }

    void TearDown() override { destroy_bitmap(target); }

    Board& board = sharedBoard();
    BITMAP* target = nullptr;
    const int background = makecol(240, 230, 140);
    const int fill = makecol(198, 193, 107);
    const int line = makecol(17, 25, 3);
};

TEST_F(BoardDrawingTest, FieldsStartEveryFiftyPixels) {
    EXPECT_EQ(cellPixelX(0), 175);
    EXPECT_EQ(cellPixelX(8), 575);
    EXPECT_EQ(cellPixelY(0), 30);
    EXPECT_EQ(cellPixelY(8), 430);
}

TEST_F(BoardDrawingTest, GridHasOnePixelLinesWithFillBetween) {
    board.drawGrid(target);

    for (int k = 0; k <= 9; ++k) {
        for (int along : {1, 225, 449}) {
            EXPECT_EQ(getpixel(target, 175 + 50 * k, 30 + along), line) << "vertical line " << k;
            EXPECT_EQ(getpixel(target, 175 + along, 30 + 50 * k), line) << "horizontal line " << k;
        }
    }
    for (int column = 0; column < 9; ++column) {
        for (int row = 0; row < 9; ++row) {
            const int x = 175 + 50 * column;
            const int y = 30 + 50 * row;
            for (int inside : {1, 25, 49}) {
                EXPECT_EQ(getpixel(target, x + inside, y + inside), fill)
                    << "field (" << column << ", " << row << ")";
            }
            EXPECT_EQ(getpixel(target, x + 1, y + 49), fill);
            EXPECT_EQ(getpixel(target, x + 49, y + 1), fill);
        }
    }
}

TEST_F(BoardDrawingTest, FrameLiesThreePixelsOutsideTheGrid) {
    board.drawGrid(target);

    struct Probe {
        int x, y;
        bool isLine;
    };
    const Probe probes[] = {
        {172, 27, true},  {628, 483, true},  {172, 483, true},  {628, 27, true},
        {400, 27, true},  {172, 250, true},  {628, 250, true},  {400, 483, true},
        {171, 26, false}, {629, 484, false}, {400, 26, false},  {400, 484, false},
        {173, 28, false}, {174, 29, false},  {627, 482, false}, {626, 481, false},
        {400, 28, false}, {400, 482, false}, {173, 250, false}, {627, 250, false},
        {625, 480, true}, {575, 430, true},  {625, 430, true},  {575, 480, true},
    };
    for (const Probe& p : probes) {
        const int expected = p.isLine ? line : background;
        EXPECT_EQ(getpixel(target, p.x, p.y), expected) << "(" << p.x << ", " << p.y << ")";
    }
    // The last field ends at (625, 480): filled up to its lines, background beyond.
    EXPECT_EQ(getpixel(target, 624, 479), fill);
    EXPECT_EQ(getpixel(target, 576, 431), fill);
}

TEST_F(BoardDrawingTest, ResetBoardDrawsNoTokens) {
    board.drawGrid(target);
    BITMAP* gridOnly = create_bitmap(800, 600);
    blit(target, gridOnly, 0, 0, 0, 0, 800, 600);

    board.drawTokens(target);

    EXPECT_EQ(differingPixels(target, gridOnly), 0);
    destroy_bitmap(gridOnly);
}

// Each field is drawn into the grid alone and compared with the picture (and
// number) placed by hand at the field's top-left pixel.
TEST_F(BoardDrawingTest, FieldShowsThePictureOfItsCountAndOwner) {
    struct Case {
        int column, row, count;
        PlayerColor owner;
        const char* picture; // nullptr: nothing drawn
        const char* number;  // nullptr: no number written
    };
    const Case cases[] = {
        {2, 3, 1, RED, "data/1_plomm_rot.tga", nullptr},
        {8, 8, 2, RED, "data/2_plomm_rot.tga", nullptr},
        {0, 4, 3, RED, "data/3_plomm_rot.tga", nullptr}, // full edge field
        {0, 0, 1, BLUE, "data/1_plomm_blau.tga", nullptr},
        {5, 0, 2, BLUE, "data/2_plomm_blau.tga", nullptr},
        {7, 1, 3, BLUE, "data/3_plomm_blau.tga", nullptr},
        {4, 4, 4, BLUE, "data/3_plomm_blau.tga", "4"},
        {4, 4, 12, RED, "data/3_plomm_rot.tga", "12"},
        {3, 3, 0, BLUE, nullptr, nullptr}, // emptied by a burst
        {3, 3, 0, RED, nullptr, nullptr},
    };
    BITMAP* expected = create_bitmap(800, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tokens on (" + std::to_string(c.column) + ", " +
                     std::to_string(c.row) + ")");
        board.reset();
        board.cellAt(c.column, c.row).count = c.count;
        board.cellAt(c.column, c.row).owner = c.owner;
        clear_to_color(target, background);
        board.drawGrid(target);
        blit(target, expected, 0, 0, 0, 0, 800, 600);

        board.drawTokens(target);

        const int x = 175 + 50 * c.column;
        const int y = 30 + 50 * c.row;
        if (c.picture) {
            BITMAP* picture = load_bitmap(c.picture, nullptr);
            ASSERT_NE(picture, nullptr) << c.picture;
            draw_sprite(expected, picture, x, y);
            destroy_bitmap(picture);
        }
        if (c.number) {
            // Without the number the drawing must differ; with it, match exactly.
            EXPECT_GT(differingPixels(target, expected), 0);
            textprintf_ex(expected, font, x + 25, y + 25, makecol(0, 0, 0), -1, "%s", c.number);
        }
        EXPECT_EQ(differingPixels(target, expected), 0);
    }
    destroy_bitmap(expected);
}

} // namespace
