// Writing a finished picture as an XPM file, the text form that every desktop
// reads for icons.

#pragma once

#include "tools/pictures/canvas.h"

#include <string>

// Finishes the canvas and writes it to `path`; exits with a message if it
// cannot.
void saveXpm(const std::string& path, Canvas& c);
