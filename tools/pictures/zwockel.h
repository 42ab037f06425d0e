// The pictures of Zwockel, the computer player, and the parts of him that the
// winner's picture and the icon use.

#pragma once

#include "tools/pictures/canvas.h"

// Zwockel: a round, sky-blue little fellow with a tuft, two feelers with
// golden bobbles and orange feet. (x, y) is the middle of his body; the
// feelers end (tipX, tipY) away from the top of his head.
void zwockelBody(Canvas& c, float x, float y, float rx, float ry, float tipX, float tipY);
// Open eyes, looking `look` (+1 right, -1 left, 0 ahead).
void zwockelEyes(Canvas& c, float x, float y, float look);
void zwockelGrin(Canvas& c, float x, float y, float size);
// Arms and legs of a Zwockel jumping up, arms high.
void zwockelLimbs(Canvas& c, float x, float y);

// Standing, to move: up on his feet, arms high, eyes wide on the board.
void zwockelStanding(Canvas& c);
// Waiting: sitting on the floor, dozing while the human thinks.
void zwockelWaiting(Canvas& c);
