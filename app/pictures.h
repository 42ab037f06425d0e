#pragma once

#include "ui/mptr.h"
#include "ui/picture.h"

// The twenty pictures that main owns, loaded in this order at start-up and,
// as members, released in the reverse order when the game ends. The board
// loads its own six token pictures; the icons here are separate copies.
struct Pictures {
    BITMAP_mptr trainingPicture{loadPicture("data/button_training.tga")};
    BITMAP_mptr trainingPressedPicture{loadPicture("data/button_training_gedr.tga")};
    BITMAP_mptr duelPicture{loadPicture("data/button_duell.tga")};
    BITMAP_mptr helpPressedPicture{loadPicture("data/button_hilfe_gedr.tga")};
    BITMAP_mptr helpPicture{loadPicture("data/button_hilfe.tga")};
    BITMAP_mptr duelPressedPicture{loadPicture("data/button_duell_gedr.tga")};
    BITMAP_mptr okPicture{loadPicture("data/button_ok.tga")};
    BITMAP_mptr okPressedPicture{loadPicture("data/button_ok_gedr.tga")};
    BITMAP_mptr doorPicture{loadPicture("data/tuer.tga")};
    BITMAP_mptr blueSeated{loadPicture("data/mini_blau_sitzt.tga")};
    BITMAP_mptr blueStanding{loadPicture("data/mini_blau_steht.tga")};
    BITMAP_mptr redSeated{loadPicture("data/mini_rot_sitzt.tga")};
    BITMAP_mptr redStanding{loadPicture("data/mini_rot_steht.tga")};
    BITMAP_mptr redIcon{loadPicture("data/3_plomm_rot.tga")};
    BITMAP_mptr blueIcon{loadPicture("data/3_plomm_blau.tga")};
    BITMAP_mptr redWinner{loadPicture("data/sieger_rot.tga")};
    BITMAP_mptr blueWinner{loadPicture("data/sieger_blau.tga")};
    BITMAP_mptr zwockelWaiting{loadPicture("data/zwockel_pause.tga")};
    BITMAP_mptr zwockelStanding{loadPicture("data/zwockel_steht.tga")};
    BITMAP_mptr zwockelWinner{loadPicture("data/sieger_zwockel.tga")};
};
