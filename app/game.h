#pragma once

#include "ai/computer_player.h"
#include "app/pictures.h"
#include "board/board.h"
#include "ui/button.h"

enum GameState {
    STATE_IDLE = 0,          // no game running; the board may still show the last one
    STATE_PLACE = 1,         // a human clicked a field; placed later in the same frame
    STATE_BURST = 2,         // a human's chain reaction, swept while the mouse button is up
    STATE_INVALID = 3,       // a refused placement, for the one frame of its message
    STATE_AWAIT_CLICK = 4,   // a human is to move
    STATE_GAME_OVER = 5,     // the game ended in this frame
    STATE_COMPUTER_MOVE = 6, // Zwockel places its token at the start of the next frame
    STATE_COMPUTER_BURST = 7 // Zwockel's chain reaction, one sweep every frame
};

// Never returns to MODE_NONE once a game has been chosen.
enum GameMode { MODE_NONE = 0, MODE_TRAINING = 1, MODE_DUEL = 2 };

// In the order of their construction.
struct Buttons {
    Button duel;
    Button training;
    Button door;
    Button help;
    Button ok;
};

struct GameFlow {
    GameState gameState = STATE_IDLE;
    GameMode gameMode = MODE_NONE;
    bool clickArmed = true; // the next press of the left button is taken as a click
    bool helpOpen = false;  // while open, clicks reach only the OK button
    int clickX = 0;         // where this frame's click was taken; (0, 0) without one
    int clickY = 0;
    int targetColumn = 0;
    int targetRow = 0;
    int moveCount = 0; // runs on across games
    int redTokens = 0; // as of the last frame that counted
    int blueTokens = 0;
};

// Everything a frame works on. main owns it, and all it refers to, for the
// whole run.
struct Game {
    // Places the buttons from the pictures' widths.
    Game(Board& board, ComputerPlayer& computer, const Pictures& pictures);

    Board& board;
    ComputerPlayer& computer;
    const Pictures& pictures;
    Buttons buttons;
    GameFlow flow;
};
