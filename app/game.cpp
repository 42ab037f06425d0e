#include "app/game.h"

namespace {

Buttons placeButtons(const Pictures& p, int screenHeight) {
    const int buttonRowY = screenHeight - 50;
    const int trainingWidth = p.trainingPicture->w;
    const int duelWidth = p.duelPicture->w;
    // Training, duel and help stand in a row from x 50, 20 pixels apart.
    return Buttons{
        Button(p.duelPicture.get(), p.duelPressedPicture.get(), trainingWidth + 70, buttonRowY),
        Button(p.trainingPicture.get(), p.trainingPressedPicture.get(), 50, buttonRowY),
        Button(p.doorPicture.get(), p.doorPicture.get(), 700, 450),
        Button(p.helpPicture.get(), p.helpPressedPicture.get(), trainingWidth + duelWidth + 90,
               buttonRowY),
        Button(p.okPicture.get(), p.okPressedPicture.get(), 520, 270),
    };
}

} // namespace

Game::Game(Board& board, ComputerPlayer& computer, const Pictures& pictures, int screenWidth,
           int screenHeight)
    : board(board), computer(computer), pictures(pictures), screenWidth(screenWidth),
      rightFigureX(screenWidth - 120), buttons(placeButtons(pictures, screenHeight)) {}
