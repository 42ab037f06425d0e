#pragma once

#include "ai/random_generator.h"
#include "app/frame.h"
#include "app/game.h"
#include "testkit/headless.h"
#include "ui/layout.h"

#include <cstdlib>
#include <string>

// A whole game without a window, as main builds it, run frame by frame with
// the mouse and keyboard written the way Allegro would.
struct HeadlessGame {
    struct Started {
        Started() {
            startHeadless();
            boardLeft = BOARD_LEFT;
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
    BITMAP_mptr buffer{create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT)};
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
    static int fieldX(int column) { return BOARD_LEFT + CELL_SIZE * column + CELL_SIZE / 2; }
    static int fieldY(int row) { return BOARD_TOP + CELL_SIZE * row + CELL_SIZE / 2; }
    void clickField(int column, int row) { click(fieldX(column), fieldY(row)); }

    // The middles of the buttons, placed here as the layout says rather than
    // asked of the game, so that a button out of place shows.
    int rowY() const { return BUTTON_ROW_Y + pictures.trainingPicture->h / 2; }
    int trainingX() const { return BUTTON_ROW_X + pictures.trainingPicture->w / 2; }
    int duelX() const {
        return BUTTON_ROW_X + pictures.trainingPicture->w + BUTTON_GAP +
               pictures.duelPicture->w / 2;
    }
    int helpX() const {
        return BUTTON_ROW_X + pictures.trainingPicture->w + pictures.duelPicture->w +
               2 * BUTTON_GAP + pictures.helpPicture->w / 2;
    }
    int doorX() const { return DOOR_X + pictures.doorPicture->w / 2; }
    int doorY() const { return DOOR_Y + pictures.doorPicture->h / 2; }
    int okX() const { return OK_X + pictures.okPicture->w / 2; }
    int okY() const { return OK_Y + pictures.okPicture->h / 2; }

    // The colour as drawn at the buffer's depth.
    static int colour(Rgb rgb) { return makecol(rgb.r, rgb.g, rgb.b); }
    // Colours as "r,g,b", for comparisons whose failures read as colours.
    static std::string rgbText(Rgb rgb) {
        return std::to_string(rgb.r) + "," + std::to_string(rgb.g) + "," + std::to_string(rgb.b);
    }
    std::string rgbAt(int x, int y) const {
        const int p = pixel(x, y);
        return rgbText({getr(p), getg(p), getb(p)});
    }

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
    // The same for the picture as a disabled button shows it: each channel
    // lit towards grey 160 with intensity 160 of 255, give or take the
    // blender's rounding.
    bool showsGreyed(BITMAP* picture, int x, int y) const {
        const auto near = [](int got, int channel) {
            return std::abs(got - (channel + (160 - channel) * 160 / 255)) <= 2;
        };
        const int mask = bitmap_mask_color(picture);
        for (int py = 0; py < picture->h; ++py) {
            for (int px = 0; px < picture->w; ++px) {
                const int c = getpixel(picture, px, py);
                const int p = pixel(x + px, y + py);
                if (c != mask &&
                    !(near(getr(p), getr(c)) && near(getg(p), getg(c)) && near(getb(p), getb(c)))) {
                    return false;
                }
            }
        }
        return true;
    }
};
