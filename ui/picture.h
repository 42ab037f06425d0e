#pragma once

#include <allegro.h>

// Loads a TGA picture; a missing or unreadable file ends the program with
// one message naming the file and the cause.
BITMAP* loadPicture(const char* path);
