#pragma once

#include "board/board.h"

// Zwockel, who plays Blue in training games.
class ComputerPlayer {
  public:
    explicit ComputerPlayer(Board& board);

    // Picks the strategy level from the number of tokens on the board.
    void chooseLevel();
    // Rates a field by its Red neighbours: ten times the mean number of tokens
    // they still lack before bursting; 40 when it has none.
    int evaluateField(int column, int row);
    // Chooses a field that Blue may take.
    void chooseMove();
    int column() const { return chosenColumn; }
    int row() const { return chosenRow; }
    int currentLevel() const { return level; }

  private:
    // Up to 81 scans of the given level; true when one of them chose a field.
    bool search(int searchLevel);
    // One scan each; true when it chose a field.
    bool scanFromRandomField();
    bool scanFromRandomCorner();
    bool scanOneShortFields();
    void choose(int column, int row);

    Board& board;
    int chosenColumn = 0;
    int chosenRow = 0;
    int level = 0;
};
