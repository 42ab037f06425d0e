// The page's side of Allegro that is not drawing: it sleeps, names the page
// and takes the page's input.

#include "allegro_stand_in.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// The block below is JavaScript.
// clang-format off
// Node has no document.
EM_JS(void, setDocumentTitle, (const char* title), {
    if (typeof document !== 'undefined') {
        document.title = UTF8ToString(title);
    }
});

// Tells the page that a frame of the game has ended and its input is taken.
EM_JS(void, endFrame, (), {
    if (Module.onFrameEnd) {
        Module.onFrameEnd();
    }
});

// Returns at once while the page shows; while it is hidden, it waits for it
// to show again with no timer at all, so that a tab in the background costs
// nothing. Asyncify must be told that this import sleeps (web/CMakeLists.txt),
// and it is called on the way back from the sleep too, to end it: so it
// always goes through handleSleep.
EM_JS(void, waitWhileHidden, (), {
    Asyncify.handleSleep(function(wakeUp) {
        if (typeof document === 'undefined' || !document.hidden) {
            wakeUp();
            return;
        }
        function shown() {
            if (document.hidden) return;
            document.removeEventListener('visibilitychange', shown);
            wakeUp();
        }
        document.addEventListener('visibilitychange', shown);
    });
});
// clang-format on

// Where the window's pointer can be: Allegro keeps it inside.
int within(int value, int size) {
    return std::clamp(value, 0, std::max(size - 1, 0));
}

} // namespace

void rest(unsigned int milliseconds) {
    endFrame();
    emscripten_sleep(milliseconds);
    waitWhileHidden();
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
