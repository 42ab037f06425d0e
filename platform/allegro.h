#pragma once

// The library the game runs on: Allegro, or in the browser build our stand-in
// for the part of it that the game uses (web/allegro_stand_in/).
#ifdef ZWOCKEL_ALLEGRO_STAND_IN
#include "allegro_stand_in.h"
#else
#include <allegro.h>
#endif
