/*
 * Sets up what a frame works on, placing training, duel and help from left to right by the widths
 * of their unpressed pictures.
 */
#include "app/game.h"

namespace {

Buttons placeButtons(const Pictures& p) {
    const int trainingWidth = p.trainingPicture->w;
    const int duelX = BUTTON_ROW_X + trainingWidth + BUTTON_GAP;
    const int helpX = duelX + p.duelPicture->w + BUTTON_GAP;
    // Aggregate initialisation goes by position, so this order must match the fields of Buttons,
    // not the order on screen.
    return Buttons{
        Button(p.duelPicture.get(), p.duelPressedPicture.get(), duelX, BUTTON_ROW_Y),
        Button(p.trainingPicture.get(), p.trainingPressedPicture.get(), BUTTON_ROW_X, BUTTON_ROW_Y),
        Button(p.doorPicture.get(), p.doorPicture.get(), DOOR_X, DOOR_Y),
        Button(p.helpPicture.get(), p.helpPressedPicture.get(), helpX, BUTTON_ROW_Y),
        Button(p.okPicture.get(), p.okPressedPicture.get(), OK_X, OK_Y),
    };
}

} // namespace

Game::Game(Board& board, ComputerPlayer& computer, const Pictures& pictures)
    : board(board), computer(computer), pictures(pictures), buttons(placeButtons(pictures)) {}
