// The one part of the layer that talks to the browser: it sleeps, shows
// frames on the page's canvas and takes the page's input.

#include "browser.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The frame shown last, as the screen holds it and as the canvas takes it:
// bytes R, G, B, A.
std::vector<std::uint32_t> shownFrame;
std::vector<std::uint32_t> canvasFrame;

// The blocks below are JavaScript.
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
        Module.onFrame();
    }
});

// Node has no document.
EM_JS(void, setDocumentTitle, (const char* title), {
    if (typeof document !== 'undefined') {
        document.title = UTF8ToString(title);
    }
});
// clang-format on

std::uint32_t canvasPixel(std::uint32_t pixel) {
    // 0x00RRGGBB to the bytes R, G, B, 255 of a little-endian word.
    return 0xFF000000 | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}

// Where the window's pointer can be: Allegro keeps it inside.
int within(int value, int size) {
    return std::clamp(value, 0, std::max(size - 1, 0));
}

} // namespace

void presentScreen(const BITMAP& screen) {
    const std::uint32_t* pixels = screen.pixels.get();
    const std::size_t count = static_cast<std::size_t>(screen.w) * screen.h;
    // Most frames are the last one again: they cost one comparison.
    if (shownFrame.size() == count && std::equal(pixels, pixels + count, shownFrame.begin())) {
        return;
    }
    shownFrame.assign(pixels, pixels + count);
    canvasFrame.resize(count);
    std::transform(pixels, pixels + count, canvasFrame.begin(), canvasPixel);
    showOnCanvas(canvasFrame.data(), screen.w, screen.h);
}

void rest(unsigned int milliseconds) {
    emscripten_sleep(milliseconds);
}

void set_window_title(const char* title) {
    setDocumentTitle(title);
}

// The page's input, as Allegro reports it: the state first, then the hook.

extern "C" EMSCRIPTEN_KEEPALIVE void zwockel_pointer(int x, int y) {
    mouse_x = within(x, SCREEN_W);
    mouse_y = within(y, SCREEN_H);
    if (mouse_callback) {
        mouse_callback(MOUSE_FLAG_MOVE);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void zwockel_button(int down) {
    mouse_b = down ? 1 : 0;
    if (mouse_callback) {
        mouse_callback(down ? MOUSE_FLAG_LEFT_DOWN : MOUSE_FLAG_LEFT_UP);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void zwockel_escape(int down) {
    key[KEY_ESC] = down ? 1 : 0;
    if (keyboard_lowlevel_callback) {
        // A release comes with bit 7 set.
        keyboard_lowlevel_callback(down ? KEY_ESC : KEY_ESC | 0x80);
    }
}
