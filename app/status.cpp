/*
 * Draws figures, counts, messages and rules into a bitmap that runFrame clears first, so nothing
 * here erases old output. The turn comes from currentPlayer, mode and counts from game.flow, which
 * is only read. Order matters: flowStep stores fresh counts before calling drawWinner, and the
 * help box comes last to cover the tokens.
 */
#include "app/status.h"

namespace {

// Paired by index with HELP_LINE_OFFSETS: entry 5, the first English line, lies at 77, which is 24
// pixels below entry 4 instead of the usual 12.
const char* const HELP_LINES[] = {
    "Spielregel: Setze deine Steine auf freie Felder oder bereits",
    "von dir besetzte. Wenn auf ein Feld so viele Steine gelegt werden",
    "wie das Feld Nachbarn hat, verteilen sich die Steine auf die",
    "Nachbarfelder und wandeln ggf. fremde Spielsteine in eigene um.",
    "Ziel ist es, dem Gegner alle Steine wegzunehmen.",
    "Rules: Place your token on an empty field or a field which you",
    "have already occupied. If there are as many tokens on one field",
    "as the field has neigbors, then the tokens are distributed on",
    "the neigbor fields and turn your opponent's tokens into yours.",
    "Your goal is to own all tokens on the board.",
};
// Below the box's top edge; one empty line between German and English.
const int HELP_LINE_OFFSETS[] = {5, 17, 29, 41, 53, 77, 89, 101, 113, 125};

} // namespace

void drawRefusal(BITMAP* target) {
    const int grey = makecol(TEXT_GREY.r, TEXT_GREY.g, TEXT_GREY.b);
    // Background -1 leaves the pixels between the letters as they are.
    textprintf_ex(target, font, REFUSAL_X, REFUSAL_Y, grey, -1,
                  "Setze den Stein nur auf leere Felder");
    textprintf_ex(target, font, REFUSAL_X, REFUSAL_Y + 20, grey, -1,
                  "oder welche, die bereits von deiner Farbe besetzt sind!");
}

void drawFigures(const Game& game, BITMAP* target) {
    const Pictures& p = game.pictures;
    const bool redToMove = currentPlayer == RED;
    draw_sprite(target, redToMove ? p.redStanding.get() : p.redSeated.get(), LEFT_FIGURE_X,
                FIGURE_Y);
    // Stays null until a mode is chosen, so before the first game only the left figure is drawn.
    BITMAP* right = nullptr;
    if (game.flow.gameMode == MODE_TRAINING) {
        right = redToMove ? p.zwockelWaiting.get() : p.zwockelStanding.get();
    } else if (game.flow.gameMode == MODE_DUEL) {
        right = redToMove ? p.blueSeated.get() : p.blueStanding.get();
    }
    if (right) {
        draw_sprite(target, right, RIGHT_FIGURE_X, FIGURE_Y);
    }
}

void drawWinner(const Game& game, BITMAP* target) {
    const Pictures& p = game.pictures;
    // Relies on one colour having no tokens left: with 12 red and 0 blue Red has won; with 0 red
    // the mode decides which picture stands for Blue.
    if (game.flow.redTokens != 0) {
        draw_sprite(target, p.redWinner.get(), LEFT_FIGURE_X, FIGURE_Y);
    } else if (game.flow.gameMode == MODE_DUEL) {
        draw_sprite(target, p.blueWinner.get(), RIGHT_FIGURE_X, FIGURE_Y);
    } else {
        draw_sprite(target, p.zwockelWinner.get(), RIGHT_FIGURE_X, FIGURE_Y);
    }
}

void drawStatusLine(const Game& game, BITMAP* target) {
    const GameFlow& flow = game.flow;
    const int red = makecol(RED_TEXT.r, RED_TEXT.g, RED_TEXT.b);
    const int blue = makecol(BLUE_TEXT.r, BLUE_TEXT.g, BLUE_TEXT.b);
    draw_sprite(target, game.pictures.redIcon.get(), RED_ICON_X, ICON_Y);
    // In the frame where Zwockel places its token, flowStep returns before counting, so the old
    // counts show beside a move total already one higher.
    textprintf_ex(target, font, RED_COUNT_X, COUNT_Y, red, -1, " %d", flow.redTokens);
    draw_sprite(target, game.pictures.blueIcon.get(), BLUE_ICON_X, ICON_Y);
    textprintf_ex(target, font, BLUE_COUNT_X, COUNT_Y, blue, -1, " %d", flow.blueTokens);
    textprintf_ex(target, font, BLUE_COUNT_X, MOVES_Y, blue, -1, "Summe: %d", flow.moveCount);
}

void drawHelpBox(BITMAP* target) {
    rectfill(target, HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM,
             makecol(HELP_BOX.r, HELP_BOX.g, HELP_BOX.b));
    rect(target, HELP_LEFT + HELP_FRAME_INSET, HELP_TOP + HELP_FRAME_INSET,
         HELP_RIGHT - HELP_FRAME_INSET, HELP_BOTTOM - HELP_FRAME_INSET,
         makecol(HELP_FRAME.r, HELP_FRAME.g, HELP_FRAME.b));
    const int grey = makecol(TEXT_GREY.r, TEXT_GREY.g, TEXT_GREY.b);
    // A further line of text needs an entry in both arrays and a higher bound here.
    for (int i = 0; i < 10; ++i) {
        textprintf_ex(target, font, HELP_LEFT + 5, HELP_TOP + HELP_LINE_OFFSETS[i], grey, -1, "%s",
                      HELP_LINES[i]);
    }
}
