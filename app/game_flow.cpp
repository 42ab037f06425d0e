#include "app/game_flow.h"

#include "app/status.h"
#include "platform/frame_input.h"

namespace {

void computerMove(Game& game) {
    GameFlow& flow = game.flow;
    game.computer.chooseLevel();
    game.computer.chooseMove();
    flow.targetColumn = game.computer.column();
    flow.targetRow = game.computer.row();
    // Zwockel only ever chooses a field that Blue may take.
    game.board.addToken(flow.targetColumn, flow.targetRow);
    flow.gameState = STATE_COMPUTER_BURST;
    ++flow.moveCount;
}

void startGame(Game& game, Button& chosen, GameMode mode, BITMAP* target) {
    game.flow.gameMode = mode;
    game.flow.gameState = STATE_AWAIT_CLICK;
    // Shows the chosen button pressed over the look drawn earlier this frame.
    chosen.draw(target);
    game.buttons.training.setEnabled(false);
    game.buttons.duel.setEnabled(false);
}

// A click that reaches the game, with the help box closed.
void handleClick(Game& game, BITMAP* target) {
    GameFlow& flow = game.flow;
    Buttons& buttons = game.buttons;
    if (flow.gameState == STATE_IDLE) {
        game.board.reset();
        currentPlayer = RED;
        if (buttons.training.testPress(flow.clickX, flow.clickY)) {
            startGame(game, buttons.training, MODE_TRAINING, target);
        } else if (buttons.duel.testPress(flow.clickX, flow.clickY)) {
            startGame(game, buttons.duel, MODE_DUEL, target);
        }
    } else if (flow.gameState == STATE_AWAIT_CLICK && onBoard(flow.clickX, flow.clickY)) {
        flow.targetColumn = cellColumnAt(flow.clickX);
        flow.targetRow = cellRowAt(flow.clickY);
        flow.gameState = STATE_PLACE;
    }
}

void sweep(Game& game) {
    GameFlow& flow = game.flow;
    if (!game.board.burstStep()) {
        return;
    }
    // The turn passes only once the board is stable.
    flow.gameState = STATE_AWAIT_CLICK;
    currentPlayer = currentPlayer == RED ? BLUE : RED;
    if (currentPlayer == BLUE && flow.gameMode == MODE_TRAINING) {
        flow.gameState = STATE_COMPUTER_MOVE;
    }
}

} // namespace

bool flowStep(Game& game, BITMAP* target) {
    GameFlow& flow = game.flow;
    Buttons& buttons = game.buttons;
    const bool mouseDown = leftButtonDownThisFrame();

    if (flow.gameState == STATE_GAME_OVER) {
        flow.gameState = STATE_IDLE;
    }
    if (flow.gameState == STATE_COMPUTER_MOVE) {
        // That frame does the placement and nothing else.
        computerMove(game);
        return false;
    }

    // No frame saw the button up between this press and the last, but it
    // was: the latch re-arms, and the press is taken.
    if (leftButtonPressedAgain()) {
        flow.clickArmed = true;
    }
    if (mouseDown && flow.clickArmed) {
        flow.clickArmed = false;
        flow.clickX = pointerX();
        flow.clickY = pointerY();
        if (buttons.door.testPress(flow.clickX, flow.clickY)) {
            return true;
        }
        if (buttons.help.testPress(flow.clickX, flow.clickY)) {
            flow.helpOpen = true;
            buttons.training.setEnabled(false);
            buttons.duel.setEnabled(false);
            buttons.help.setEnabled(false);
            buttons.door.setEnabled(false);
        }
        if (!flow.helpOpen) {
            handleClick(game, target);
        }
    }
    if (!mouseDown && !flow.clickArmed) {
        flow.clickArmed = true;
    }

    if (flow.gameState == STATE_PLACE) {
        if (game.board.canPlace(flow.targetColumn, flow.targetRow, currentPlayer)) {
            game.board.addToken(flow.targetColumn, flow.targetRow);
            ++flow.moveCount;
            flow.gameState = STATE_BURST;
        } else {
            flow.gameState = STATE_INVALID;
        }
    }

    // A human's chain reaction waits while the mouse button is held.
    if ((flow.gameState == STATE_BURST && flow.clickArmed) ||
        flow.gameState == STATE_COMPUTER_BURST) {
        sweep(game);
    }

    if (flow.gameState == STATE_INVALID) {
        drawRefusal(target);
    }

    flow.redTokens = game.board.countTokens(RED);
    flow.blueTokens = game.board.countTokens(BLUE);

    // Checked after every sweep, so a game can end in the middle of a chain
    // reaction.
    const bool goesOn = gameGoesOn(flow.redTokens, flow.blueTokens);
    if (goesOn) {
        drawFigures(game, target);
    } else {
        drawWinner(game, target);
        if (flow.gameState != STATE_IDLE) {
            flow.gameState = STATE_GAME_OVER;
            buttons.training.setEnabled(true);
            buttons.duel.setEnabled(true);
        }
    }

    if (flow.gameState == STATE_INVALID) {
        flow.gameState = STATE_AWAIT_CLICK;
    }
    return false;
}

bool gameGoesOn(int redTokens, int blueTokens) {
    return (redTokens != 0 && blueTokens != 0) || redTokens + blueTokens <= 2;
}

void testOkButton(Game& game) {
    GameFlow& flow = game.flow;
    Buttons& buttons = game.buttons;
    if (!buttons.ok.testPress(flow.clickX, flow.clickY)) {
        return;
    }
    flow.helpOpen = false;
    buttons.help.setEnabled(true);
    buttons.door.setEnabled(true);
    // With a human to move, the mode buttons keep the look they had.
    if (flow.gameState != STATE_AWAIT_CLICK) {
        buttons.training.setEnabled(true);
        buttons.duel.setEnabled(true);
    }
}
