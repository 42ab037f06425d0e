// Frames onto the page's canvas.

#include "canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace web {

namespace {

// The frame shown last, as the screen holds it and as the canvas takes it:
// bytes R, G, B, A.
std::vector<std::uint32_t> shownFrame;
std::vector<std::uint32_t> canvasFrame;

// The block below is JavaScript.
// clang-format off
// The page's canvas is Module.canvas, as large as the screen. Without one
// (the game run by node, say) frames go nowhere.
EM_JS(void, showOnCanvas, (const std::uint32_t* rgba, int w, int h), {
    if (!Module.canvas) {
        return;
    }
    const context = Module.canvas.getContext('2d');
    const image = context.createImageData(w, h);
    image.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    context.putImageData(image, 0, 0);
    if (Module.onFrame) {
        Module.onFrame(image);
    }
});
// clang-format on

std::uint32_t canvasPixel(std::uint32_t pixel) {
    // 0x00RRGGBB to the bytes R, G, B, 255 of a little-endian word.
    return 0xFF000000 | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}

} // namespace

void showFrame(const std::uint32_t* pixels, int w, int h) {
    const std::size_t count = static_cast<std::size_t>(w) * h;
    // Most frames are the last one again: they cost one comparison.
    if (shownFrame.size() == count && std::equal(pixels, pixels + count, shownFrame.begin())) {
        return;
    }
    shownFrame.assign(pixels, pixels + count);
    canvasFrame.resize(count);
    std::transform(pixels, pixels + count, canvasFrame.begin(), canvasPixel);
    showOnCanvas(canvasFrame.data(), w, h);
}

} // namespace web
