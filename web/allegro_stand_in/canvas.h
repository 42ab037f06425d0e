#pragma once

#include "call.h"

#include <cstdint>

namespace web {

// Shows h rows of w pixels, 0x00RRGGBB, on the page's canvas, of which those
// in the box changed since the frame shown before.
void showFrame(const std::uint32_t* pixels, int w, int h, const Box& changed);

} // namespace web
