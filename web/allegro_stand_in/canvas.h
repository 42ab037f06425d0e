#pragma once

#include <cstdint>

namespace web {

// Shows h rows of w pixels, 0x00RRGGBB, on the page's canvas, unless they
// are the frame shown last.
void showFrame(const std::uint32_t* pixels, int w, int h);

} // namespace web
