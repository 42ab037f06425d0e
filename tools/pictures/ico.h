// Writing a finished picture as an ICO file, the form Windows takes icons in.

#pragma once

#include "tools/pictures/canvas.h"

#include <string>

// Finishes the square canvas and writes it to `path` at its own size and
// halved again and again down to 16 x 16; exits with a message if it cannot.
void saveIco(const std::string& path, Canvas& c);
