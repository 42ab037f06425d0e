// Frames onto the page's canvas.

#include "canvas.h"

#include "area_scale.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace web {

namespace {

// The frame shown last as the canvas takes it: bytes R, G, B, A.
std::vector<std::uint32_t> canvasFrame;
int frameWidth = 0, frameHeight = 0;

// That frame at the screen's device pixels, where the page has the game
// scale it.
AreaScale scaled;
// From malloc, which tells of memory that cannot be had: the page's new
// aborts the game.
std::uint32_t* scaledFrame = nullptr;

// The block below is JavaScript.
// clang-format off
// The page's canvas is Module.canvas, made as large as the game's screen.
// The page gets each frame whole, as Module.frame, with the box of what
// changed, and only that is put on the canvas. Without a canvas (the game
// run by node, say) frames go nowhere.
EM_JS(void, showOnCanvas, (const std::uint32_t* rgba, int w, int h, int x0, int y0, int x1,
                           int y1), {
    const canvas = Module.canvas;
    if (!canvas) {
        return;
    }
    if (!Module.frame || Module.frame.width !== w || Module.frame.height !== h) {
        canvas.width = w;
        canvas.height = h;
        Module.frame = new ImageData(w, h);
    }
    const frame = Module.frame;
    frame.data.set(HEAPU8.subarray(rgba + y0 * w * 4, rgba + y1 * w * 4), y0 * w * 4);
    canvas.getContext('2d').putImageData(frame, 0, 0, x0, y0, x1 - x0, y1 - y0);
    if (Module.onFrame) {
        Module.onFrame(frame, { x0, y0, x1, y1 });
    }
});

// The box of the scaled frame onto the page's #shown, Module.shown.
EM_JS(void, showScaled, (const std::uint32_t* rgba, int w, int h, int x0, int y0, int x1,
                         int y1), {
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    Module.shown.getContext('2d').putImageData(pixels, 0, 0, x0, y0, x1 - x0, y1 - y0);
});
// clang-format on

std::uint32_t canvasPixel(std::uint32_t pixel) {
    // 0x00RRGGBB to the bytes R, G, B, 255 of a little-endian word.
    return 0xFF000000 | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}

} // namespace

void showFrame(const std::uint32_t* pixels, int w, int h, const Box& changed) {
    const std::size_t count = static_cast<std::size_t>(w) * h;
    const bool resized = canvasFrame.size() != count;
    const Box box = resized ? Box{0, 0, w, h} : changed;
    canvasFrame.resize(count);
    frameWidth = w;
    frameHeight = h;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        std::transform(pixels + row + box.x0, pixels + row + box.x1,
                       canvasFrame.begin() + row + box.x0, canvasPixel);
    }
    showOnCanvas(canvasFrame.data(), w, h, box.x0, box.y0, box.x1, box.y1);
}

} // namespace web

// The page's call, where a whole number of device pixels per game pixel
// does not fit its screen: the device pixels of a screen of w x h over the
// game pixels [x0, x1) x [y0, y1) of the frame shown last, scaled, onto
// #shown. Its script would take several times as long, most of all at the
// first frame, before the browser has compiled it. False, showing nothing,
// where there is no memory for a frame of that size: a large screen's
// takes tens of megabytes.
extern "C" EMSCRIPTEN_KEEPALIVE int zwockel_show_scaled(int w, int h, int x0, int y0, int x1,
                                                        int y1) {
    using namespace web;
    if (canvasFrame.empty()) {
        return true;
    }
    if (scaled.width != w || scaled.height != h || scaled.gameWidth != frameWidth ||
        scaled.gameHeight != frameHeight) {
        scaled = AreaScale{};
        // The last size's frame goes first, to make room.
        std::free(scaledFrame);
        scaledFrame = static_cast<std::uint32_t*>(
            std::malloc(static_cast<std::size_t>(w) * h * sizeof *scaledFrame));
        if (!scaledFrame) {
            return false;
        }
        scaled = areaScale(frameWidth, frameHeight, w, h);
        // A new frame of that size holds nothing yet.
        x0 = y0 = 0;
        x1 = frameWidth;
        y1 = frameHeight;
    }
    const Box box = deviceBox(scaled, Box{x0, y0, x1, y1});
    scaleArea(scaled, canvasFrame.data(), box, scaledFrame);
    showScaled(scaledFrame, w, h, box.x0, box.y0, box.x1, box.y1);
    return true;
}
