#pragma once

#include "ai/random_generator.h"
#include "app/frame.h"
#include "app/game.h"
#include "testkit/headless.h"

// A whole game without a window, as main builds it, run frame by frame with
// the mouse and keyboard written the way Allegro would.
struct HeadlessGame {
    struct Started {
        Started() {
            startHeadless();
            boardLeft = 175;
            currentPlayer = RED;
            randomGenerator.seed(4357); // as at program start
            mouse_b = 0;
            mouse_x = 0;
            mouse_y = 0;
            key[KEY_ESC] = 0;
        }
    } started;
    Board board;
    ComputerPlayer computer{board};
    Pictures pictures;
    Game game{board, computer, pictures};
    BITMAP_mptr buffer{create_bitmap(800, 600)};
    GameFlow& flow = game.flow;

    HeadlessGame() { board.reset(); }
    // Esc is Allegro's global: left pressed, it would end the next game.
    ~HeadlessGame() { key[KEY_ESC] = 0; }

    // One frame with the left button held at (x, y); true when the game ends.
    bool frameDown(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 1;
        return runFrame(game, buffer.get());
    }
    bool frameUp() {
        mouse_b = 0;
        return runFrame(game, buffer.get());
    }
    // A click: one frame with the button down, one with it up.
    void click(int x, int y) {
        frameDown(x, y);
        frameUp();
    }
    static int fieldX(int column) { return 175 + 50 * column + 25; }
    static int fieldY(int row) { return 30 + 50 * row + 25; }
    void clickField(int column, int row) { click(fieldX(column), fieldY(row)); }

    // Points on the buttons, from where the game places them.
    int rowY() const { return 550 + pictures.trainingPicture->h / 2; }
    int trainingX() const { return 50 + pictures.trainingPicture->w / 2; }
    int duelX() const { return 70 + pictures.trainingPicture->w + pictures.duelPicture->w / 2; }
    int helpX() const {
        return 90 + pictures.trainingPicture->w + pictures.duelPicture->w +
               pictures.helpPicture->w / 2;
    }
    int doorX() const { return 700 + pictures.doorPicture->w / 2; }
    int doorY() const { return 450 + pictures.doorPicture->h / 2; }
    int okX() const { return 520 + pictures.okPicture->w / 2; }
    int okY() const { return 270 + pictures.okPicture->h / 2; }

    int pixel(int x, int y) const { return getpixel(buffer.get(), x, y); }

    // True when every visible pixel of picture shows in the buffer at (x, y).
    bool shows(BITMAP* picture, int x, int y) const {
        const int mask = bitmap_mask_color(picture);
        for (int py = 0; py < picture->h; ++py) {
            for (int px = 0; px < picture->w; ++px) {
                const int colour = getpixel(picture, px, py);
                if (colour != mask && pixel(x + px, y + py) != colour) {
                    return false;
                }
            }
        }
        return true;
    }
};
