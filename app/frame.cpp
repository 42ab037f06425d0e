/*
 * Runs one frame in a fixed order: input, background and buttons, the game step, then tokens and
 * help box on top.
 */
#include "app/frame.h"

#include "app/game_flow.h"
#include "app/status.h"
#include "platform/frame_input.h"

bool runFrame(Game& game, BITMAP* target) {
    // flowStep writes these only when it takes a click; a stale one would reach testOkButton
    // again.
    game.flow.clickX = 0;
    game.flow.clickY = 0;
    takeInputSinceLastFrame();
    if (escapeDown()) {
        return true;
    }
    clear_to_color(target, makecol(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b));
    game.board.drawGrid(target);
    game.buttons.door.draw(target);
    game.buttons.training.draw(target);
    game.buttons.duel.draw(target);
    game.buttons.help.draw(target);
    if (flowStep(game, target)) {
        return true;
    }
    drawStatusLine(game, target);
    // After flowStep, so a token placed this frame already shows.
    game.board.drawTokens(target);
    if (game.flow.helpOpen) {
        drawHelpBox(target);
        testOkButton(game);
        game.buttons.ok.draw(target);
    }
    return false;
}
