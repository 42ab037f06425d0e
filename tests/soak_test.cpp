#include "testkit/game_test.h"
#include "testkit/training_game.h"

#include <cstdint>
#include <random>
#include <string>

namespace {

// The placement rule: a side may take a field that is empty or its own.
bool mayTake(const Cell& cell, PlayerColor side) {
    return cell.count == 0 || cell.owner == side;
}

// Thousands of frames of random clicks from a fixed seed, in both modes: on
// and off the board and the buttons, pressed for random lengths, the help box
// opened and closed, new games started. After every frame the rules that hold
// in any state are checked.
class SoakTest : public GameTest {
  public:
    static constexpr std::uint32_t SEED = 4711;
    static constexpr int FRAMES = 12000;
    std::mt19937 random{SEED};
    const int background = colour(BACKGROUND);
    BITMAP_mptr expectedText{create_bitmap(160, 8)};

    static int boardRight() { return BOARD_LEFT + BOARD_SIZE; }
    static int boardBottom() { return BOARD_TOP + BOARD_SIZE; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    struct Point {
        int x, y;
    };
    Point inside(BITMAP* picture, int x, int y) {
        return {x + between(0, picture->w), y + between(0, picture->h)};
    }

    // Mostly what a player would click in the state at hand, sometimes
    // anything at all.
    Point choosePoint() {
        if (chance(10)) {
            return {between(0, WINDOW_WIDTH - 1), between(0, WINDOW_HEIGHT - 1)};
        }
        if (flow.helpOpen) {
            return chance(60) ? inside(pictures.okPicture.get(), OK_X, OK_Y) : doorPoint();
        }
        if (chance(3)) {
            return {helpX(), rowY()};
        }
        if (chance(2)) {
            return doorPoint();
        }
        // New games take turns at the two modes.
        if (flow.gameState == STATE_IDLE && chance(90)) {
            return flow.gameMode == MODE_TRAINING ? Point{duelX(), rowY()}
                                                  : Point{trainingX(), rowY()};
        }
        if (flow.gameState == STATE_AWAIT_CLICK && chance(70)) {
            return fieldThatMayBeTaken();
        }
        return {between(BOARD_LEFT, boardRight() - 1), between(BOARD_TOP, boardBottom() - 1)};
    }
    // Somewhere on a field that the side to move may take: half the time one
    // of its own closest to bursting, which brings games to their end.
    Point fieldThatMayBeTaken() {
        int column = between(0, 8);
        int row = between(0, 8);
        while (!board.canPlace(column, row, currentPlayer)) {
            column = between(0, 8);
            row = between(0, 8);
        }
        if (chance(50)) {
            for (int c = 0; c < BOARD_CELLS; ++c) {
                for (int r = 0; r < BOARD_CELLS; ++r) {
                    const Cell& cell = board.cellAt(c, r);
                    const Cell& chosen = board.cellAt(column, row);
                    if (cell.owner == currentPlayer && cell.count > 0 &&
                        cell.capacity - cell.count < chosen.capacity - chosen.count) {
                        column = c;
                        row = r;
                    }
                }
            }
        }
        return {BOARD_LEFT + CELL_SIZE * column + between(0, CELL_SIZE - 1),
                BOARD_TOP + CELL_SIZE * row + between(0, CELL_SIZE - 1)};
    }
    Point doorPoint() { return inside(pictures.doorPicture.get(), DOOR_X, DOOR_Y); }
    bool onDoor(int x, int y) const {
        BITMAP* door = pictures.doorPicture.get();
        return x >= DOOR_X && x <= DOOR_X + door->w && y >= DOOR_Y && y <= DOOR_Y + door->h;
    }

    int tokens() const { return board.countTokens(RED) + board.countTokens(BLUE); }

    // Whether the picture's every visible pixel shows at (x, y): shows() of
    // the fixture, quick enough for every frame.
    bool pictureShown(BITMAP* picture, int x, int y) const {
        const std::uint32_t mask = bitmap_mask_color(picture);
        for (int py = 0; py < picture->h; ++py) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(picture->line[py]);
            const auto* shown = reinterpret_cast<const std::uint32_t*>(buffer->line[y + py]) + x;
            for (int px = 0; px < picture->w; ++px) {
                if (row[px] != mask && row[px] != shown[px]) {
                    return false;
                }
            }
        }
        return true;
    }

    // Whether text, written as the status line writes it, shows at (x, y)
    // over the background, with nothing more in the character after it.
    bool textShown(int x, int y, int colour, const std::string& text) const {
        const int width = 8 * static_cast<int>(text.size() + 1);
        clear_to_color(expectedText.get(), background);
        textprintf_ex(expectedText.get(), font, 0, 0, colour, -1, "%s", text.c_str());
        for (int py = 0; py < 8; ++py) {
            for (int px = 0; px < width; ++px) {
                if (getpixel(expectedText.get(), px, py) != pixel(x + px, y + py)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(SoakTest, RandomPlayKeepsEveryRuleInEveryFrame) {
    int placedSinceReset = 0;
    int endedGames[3] = {0, 0, 0}; // by mode
    int helpOpened = 0;
    bool armed = true;
    int pressLeft = 0;
    int releaseLeft = 0;
    Point point{0, 0};
    for (int frame = 0; frame < FRAMES; ++frame) {
        SCOPED_TRACE("seed " + std::to_string(SEED) + ", frame " + std::to_string(frame));
        if (pressLeft == 0 && releaseLeft == 0) {
            point = choosePoint();
            pressLeft = between(1, 4);
            releaseLeft = between(0, 4);
        }
        const bool down = pressLeft > 0;
        down ? --pressLeft : --releaseLeft;

        Board before = board;
        const GameState state = flow.gameState == STATE_GAME_OVER ? STATE_IDLE : flow.gameState;
        const bool helpWasOpen = flow.helpOpen;
        // A press is taken as a click in its first frame, or the frame after
        // when that one is Zwockel's move.
        const bool clickTaken = down && armed && state != STATE_COMPUTER_MOVE;
        if (state != STATE_COMPUTER_MOVE) {
            armed = !down;
        }
        const int movesBefore = flow.moveCount;
        const PlayerColor mover = currentPlayer;

        const bool ended = down ? frameDown(point.x, point.y) : frameUp();

        // The door ends the game only when it is clicked with the help box
        // closed. The rest of that frame is never drawn.
        EXPECT_EQ(ended, clickTaken && !helpWasOpen && onDoor(point.x, point.y));
        EXPECT_GE(flow.gameState, STATE_IDLE);
        EXPECT_LE(flow.gameState, STATE_COMPUTER_BURST);
        EXPECT_NE(flow.gameState, STATE_PLACE);
        EXPECT_NE(flow.gameState, STATE_INVALID);
        helpOpened += flow.helpOpen && !helpWasOpen;

        // A click in a game-less state, not on Hilfe, empties the board.
        if (clickTaken && !ended && state == STATE_IDLE && !helpWasOpen && !flow.helpOpen) {
            placedSinceReset = 0;
        }
        placedSinceReset += flow.moveCount - movesBefore;
        EXPECT_EQ(tokens(), placedSinceReset);

        // A human's click on the board places a token exactly when the field
        // is empty or the mover's own.
        const bool onBoard = point.x >= BOARD_LEFT && point.x < boardRight() &&
                             point.y >= BOARD_TOP && point.y < boardBottom();
        if (clickTaken && !ended && state == STATE_AWAIT_CLICK && !helpWasOpen && onBoard) {
            const int column = (point.x - BOARD_LEFT) / CELL_SIZE;
            const int row = (point.y - BOARD_TOP) / CELL_SIZE;
            EXPECT_EQ(flow.moveCount > movesBefore, mayTake(before.cellAt(column, row), mover))
                << "click on " << column << ", " << row;
        } else if (state != STATE_COMPUTER_MOVE) {
            EXPECT_EQ(flow.moveCount, movesBefore);
        }
        if (state == STATE_COMPUTER_MOVE) {
            const int column = flow.targetColumn;
            const int row = flow.targetRow;
            EXPECT_TRUE(mayTake(before.cellAt(column, row), BLUE))
                << "Zwockel on " << column << ", " << row;
            EXPECT_EQ(board.cellAt(column, row).owner, BLUE);
        }

        if (!ended) {
            // In the frame of Zwockel's move the counts are those of the
            // frame before, without its new token.
            const int zwockelsToken = state == STATE_COMPUTER_MOVE ? 1 : 0;
            EXPECT_TRUE(textShown(RED_COUNT_X, COUNT_Y, colour(RED_TEXT),
                                  " " + std::to_string(board.countTokens(RED))));
            EXPECT_TRUE(textShown(BLUE_COUNT_X, COUNT_Y, colour(BLUE_TEXT),
                                  " " + std::to_string(board.countTokens(BLUE) - zwockelsToken)));
            EXPECT_TRUE(textShown(BLUE_COUNT_X, MOVES_Y, colour(BLUE_TEXT),
                                  "Summe: " + std::to_string(flow.moveCount)));

            const bool red = pictureShown(pictures.redWinner.get(), LEFT_FIGURE_X, FIGURE_Y);
            const bool blue = pictureShown(pictures.blueWinner.get(), RIGHT_FIGURE_X, FIGURE_Y);
            const bool zwockel =
                pictureShown(pictures.zwockelWinner.get(), RIGHT_FIGURE_X, FIGURE_Y);
            if (decided(board)) {
                EXPECT_EQ(red + blue + zwockel, 1);
                if (board.countTokens(RED) != 0) {
                    EXPECT_TRUE(red);
                } else {
                    EXPECT_TRUE(flow.gameMode == MODE_DUEL ? blue : zwockel);
                }
            } else {
                EXPECT_EQ(red + blue + zwockel, 0);
            }
        }
        if (flow.gameState == STATE_GAME_OVER) {
            ++endedGames[flow.gameMode];
        }
        if (HasFailure()) {
            return;
        }
    }
    // What the random play went through, so that it keeps proving something
    // when the odds above change.
    EXPECT_GE(endedGames[MODE_TRAINING], 3);
    EXPECT_GE(endedGames[MODE_DUEL], 3);
    EXPECT_GE(helpOpened, 10);
}

} // namespace
