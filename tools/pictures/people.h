// The pictures of the two children who play: Red's girl and Blue's boy,
// waiting or to move, and the parts of them that the winners' pictures use.

#pragma once

#include "tools/pictures/canvas.h"

#include <vector>

struct Person {
    Rgb shirt, trousers, hair;
    bool red;   // Red's girl has pigtails and a ring, Blue's boy a cap and a star
    float look; // toward the board: +1 right, -1 left
};

constexpr Person RED_PLAYER{{222, 54, 40}, {70, 76, 120}, {176, 86, 30}, true, 1};
constexpr Person BLUE_PLAYER{{46, 108, 214}, {104, 80, 58}, {64, 44, 34}, false, -1};

enum Mood { CALM, EAGER, CHEERING };

// An open, laughing mouth; Zwockel's grin is one too.
void mouth(Canvas& c, float x, float y, float size);
void head(Canvas& c, float x, float y, const Person& p, Mood mood);
void torso(Canvas& c, float x, float top, float bottom, const Person& p);
// An arm along the points, ending in a hand.
void arm(Canvas& c, const std::vector<float>& xy, const Person& p);
// A leg from hip to ankle, its foot turned `toward` (+1 right, -1 left).
void leg(Canvas& c, float x0, float y0, float x1, float y1, float toward, const Person& p);

// Standing, to move: upright in a warm light, one arm high toward the board.
void standing(Canvas& c, const Person& p);
// Seated, waiting: on a stool, hands on the knees, watching the board.
void seated(Canvas& c, const Person& p);
