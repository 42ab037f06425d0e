#pragma once

#include "ai/random_generator.h"
#include "app/frame.h"
#include "app/game.h"
#include "tests/headless.h"

// The whole game as main builds it, without a window: frames are drawn into
// an 800 x 600 memory bitmap and the mouse is written the way Allegro would.
struct HeadlessGame {
    struct Started {
        Started() {
            startHeadless();
            boardLeft = 175;
            currentPlayer = RED;
            randomGenerator.seed(4357);
            mouse_b = 0;
            key[KEY_ESC] = 0;
        }
    } started;
    Board board;
    ComputerPlayer computer{board};
    Pictures pictures;
    Game game{board, computer, pictures, 800, 600};
    BITMAP_mptr buffer{create_bitmap(800, 600)};

    HeadlessGame() { board.reset(); }

    bool frame(int buttons) {
        mouse_b = buttons;
        return runFrame(game, buffer.get());
    }
    // One frame with the left button down at (x, y), one with it up.
    void click(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        frame(1);
        frame(0);
    }
    void clickField(int column, int row) { click(175 + 50 * column + 25, 30 + 50 * row + 25); }
    int buttonRowY() const { return 550 + pictures.trainingPicture->h / 2; }
    void clickTraining() { click(50 + pictures.trainingPicture->w / 2, buttonRowY()); }
    void clickHelp() {
        click(90 + pictures.trainingPicture->w + pictures.duelPicture->w +
                  pictures.helpPicture->w / 2,
              buttonRowY());
    }
};
