#pragma once

#include "platform/allegro.h"

// Loads a TGA picture into a 32-bit bitmap. A file that is missing, not a
// regular file, larger than 4 MB, unreadable for a reason the system gives or
// not a picture ui/tga_decoder takes ends the program with one message naming
// the file and the cause.
BITMAP* loadPicture(const char* path);
