#include "ui/frame_input.h"

#include <allegro.h>

#include <atomic>

namespace {

// Allegro keeps the pointer within the window, so x is never negative there.
struct Press {
    int x;
    int y;
};
constexpr Press NO_PRESS{-1, -1};

// Handed from the input thread to the frame in one piece.
std::atomic<Press> notedPress{NO_PRESS};
std::atomic<bool> notedEscape{false};
static_assert(std::atomic<Press>::is_always_lock_free, "the hooks must never wait");

// What this frame took.
Press framePress = NO_PRESS;
bool frameEscape = false;

bool pressed() {
    return framePress.x >= 0;
}

} // namespace

void installInputHooks() {
    mouse_callback = onMouseEvent;
    keyboard_lowlevel_callback = onKeyEvent;
}

void onMouseEvent(int flags) {
    // Allegro has already moved mouse_x and mouse_y to where the press is.
    if (flags & MOUSE_FLAG_LEFT_DOWN) {
        notedPress.store(Press{mouse_x, mouse_y});
    }
}

void onKeyEvent(int scancode) {
    // A release comes with bit 7 set.
    if (scancode == KEY_ESC) {
        notedEscape.store(true);
    }
}

void takeNotedPresses() {
    framePress = notedPress.exchange(NO_PRESS);
    frameEscape = notedEscape.exchange(false);
}

bool leftButtonDown() {
    return (mouse_b & 1) || pressed();
}

int pointerX() {
    return pressed() ? framePress.x : mouse_x;
}

int pointerY() {
    return pressed() ? framePress.y : mouse_y;
}

bool escapeDown() {
    return key[KEY_ESC] || frameEscape;
}
