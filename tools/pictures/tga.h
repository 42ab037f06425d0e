// Writing a finished picture as a TGA file, the form the game loads.

#pragma once

#include "tools/pictures/canvas.h"

#include <string>

// Finishes the canvas and writes it to `path`; exits with a message if it
// cannot.
void saveTga(const std::string& path, Canvas& c);
