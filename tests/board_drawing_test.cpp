/*
 * Checks the board's drawing against pictures put together independently, pixel for pixel. Each
 * test draws into target, builds the expected bitmap from the layout constants, the picture files
 * or a copy of the bare grid, and compares the two through samePicture. The tests share one Board
 * and the global currentPlayer, so SetUp puts both back before each test.
 */
#include "board/board.h"
#include "testkit/headless.h"
#include "testkit/same_picture.h"
#include "ui/layout.h"
#include "ui/mptr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The static board is built on the first call, after startHeadless, and then serves every test of
// this program that asks for it.
Board& sharedBoard() {
    startHeadless();
    static Board board;
    return board;
}

// Stops at the first mismatch. The bounds come from a alone, so b must be at least as large; here
// both have the window's size.
bool anyPixelDiffers(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                return true;
            }
        }
    }
    return false;
}

class BoardDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boardLeft = BOARD_LEFT;
        currentPlayer = RED;
        board.reset();
        target = create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
        clear_to_color(target, background);
    }

    // gtest runs this even when an ASSERT has left the test early, so target is freed then too.
    void TearDown() override { destroy_bitmap(target); }

    Board& board = sharedBoard();
    BITMAP* target = nullptr;
    // makecol packs a colour for the depth and layout in force. These members therefore have to
    // stay below board, whose initialiser runs startHeadless first.
    const int background = makecol(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    const int fill = makecol(FIELD.r, FIELD.g, FIELD.b);
    const int line = makecol(GRID_LINE.r, GRID_LINE.g, GRID_LINE.b);
};

// The grid as a map of its pixels: one-pixel lines at every field's edge, the
// last ones on the pixel after the last field, with the fill between them,
// and a frame BOARD_FRAME pixels outside.
TEST_F(BoardDrawingTest, GridHasOnePixelLinesWithFillBetweenAndAFrameAround) {
    board.drawGrid(target);

    const int left = BOARD_LEFT, top = BOARD_TOP;
    const int right = left + BOARD_SIZE, bottom = top + BOARD_SIZE;
    const int f = BOARD_FRAME;
    BITMAP_mptr expected(create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT));
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            // right and bottom belong to the grid: at x == right, x - left is BOARD_SIZE, a whole
            // number of cells, so the closing line comes out as a grid line and not as fill.
            const bool inGrid = x >= left && x <= right && y >= top && y <= bottom;
            const bool onGridLine =
                inGrid && ((x - left) % CELL_SIZE == 0 || (y - top) % CELL_SIZE == 0);
            // Each side runs the full length including both corners, so the pixel at (left - f,
            // top - f) lies on two sides. The gap between frame and grid stays background.
            const bool onFrame =
                ((x == left - f || x == right + f) && y >= top - f && y <= bottom + f) ||
                ((y == top - f || y == bottom + f) && x >= left - f && x <= right + f);
            putpixel(expected.get(), x, y,
                     onGridLine || onFrame ? line
                     : inGrid              ? fill
                                           : background);
        }
    }
    EXPECT_TRUE(samePicture(target, expected.get(), "grid"));
}

TEST_F(BoardDrawingTest, ResetBoardDrawsNoTokens) {
    board.drawGrid(target);
    BITMAP* gridOnly = create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    // The copy is taken before drawTokens, so whatever that call paints shows up as a difference.
    blit(target, gridOnly, 0, 0, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);

    board.drawTokens(target);

    EXPECT_TRUE(samePicture(target, gridOnly, "reset_board"));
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
    BITMAP* expected = create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tokens on (" + std::to_string(c.column) + ", " +
                     std::to_string(c.row) + ")");
        // Some cases use the same field again, so the tokens of the case before have to go first.
        board.reset();
        // Count and owner are written straight into the cell, past addToken and the sweeps, so
        // that even 12 tokens can stand on a field that would burst at 4.
        board.cellAt(c.column, c.row).count = c.count;
        board.cellAt(c.column, c.row).owner = c.owner;
        clear_to_color(target, background);
        board.drawGrid(target);
        // Starting from the grid as just drawn leaves only the tokens to be judged here; the grid
        // has its own test.
        blit(target, expected, 0, 0, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);

        board.drawTokens(target);

        // Field (2, 3), for instance, starts two cells right of BOARD_LEFT and three below
        // BOARD_TOP.
        const int x = BOARD_LEFT + CELL_SIZE * c.column;
        const int y = BOARD_TOP + CELL_SIZE * c.row;
        if (c.picture) {
            // Loaded afresh from the file instead of taken from the board, so a wrong choice of
            // picture shows. The path is relative: the test has to run where data/ is found.
            BITMAP* picture = load_bitmap(c.picture, nullptr);
            ASSERT_NE(picture, nullptr) << c.picture;
            // draw_sprite leaves out pixels in the mask colour, so the grid shows through there.
            draw_sprite(expected, picture, x, y);
            destroy_bitmap(picture);
        }
        if (c.number) {
            // Without the number the drawing must differ; with it, match exactly.
            EXPECT_TRUE(anyPixelDiffers(target, expected));
            // The number's top-left corner, not its middle, goes to the middle of the field. The
            // background of -1 keeps the picture visible between the strokes. Three tokens get no
            // number, four are the first case with one.
            textprintf_ex(expected, font, x + CELL_SIZE / 2, y + CELL_SIZE / 2,
                          makecol(FIELD_COUNT.r, FIELD_COUNT.g, FIELD_COUNT.b), -1, "%s", c.number);
        }
        EXPECT_TRUE(samePicture(target, expected,
                                "field_" + std::to_string(c.column) + "_" + std::to_string(c.row) +
                                    "_" + std::to_string(c.count)));
    }
    destroy_bitmap(expected);
}

} // namespace
