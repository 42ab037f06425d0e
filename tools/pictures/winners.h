// The pictures of the winners: Red's girl, Blue's boy or Zwockel jumping for
// joy, with a crown, in rays, confetti and stars.

#pragma once

#include "tools/pictures/canvas.h"
#include "tools/pictures/people.h"

// A winner jumps for joy, both arms up, with a crown.
void cheering(Canvas& c, const Person& p);
void zwockelCheering(Canvas& c);
