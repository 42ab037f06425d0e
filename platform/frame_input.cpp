#include "platform/frame_input.h"

#include "platform/allegro.h"

#include <atomic>
#include <cstdint>

namespace {

// The left button as the hooks saw it: how often it went down, where it last
// went down, and whether it is down. Counting, rather than flags that a frame
// clears, lets the input thread write alone and the frame only read. The
// count may wrap: it is only ever compared for equality.
struct LeftButton {
    std::int16_t x; // Allegro keeps the pointer within the window
    std::int16_t y;
    std::uint16_t presses;
    bool down;
};

// Handed from the input thread to the frame in one piece.
std::atomic<LeftButton> noted{LeftButton{0, 0, 0, false}};
std::atomic<bool> notedEscape{false};
static_assert(std::atomic<LeftButton>::is_always_lock_free, "the hooks must never wait");

// Written only by the input thread, which hands a copy over with each change.
LeftButton hookSide{0, 0, 0, false};

// What the frames took.
LeftButton taken{0, 0, 0, false};
bool framePressed = false; // the left button went down since the last frame
bool frameDown = false;
bool framePressedAgain = false;
// Which press the left button was down with when a frame last saw it down.
std::uint16_t pressSeenDown = 0;
bool frameEscape = false;

bool sameNotes(const LeftButton& a, const LeftButton& b) {
    return a.presses == b.presses && a.down == b.down;
}

} // namespace

void installInputHooks() {
    mouse_callback = onMouseEvent;
    keyboard_lowlevel_callback = onKeyEvent;
}

void onMouseEvent(int flags) {
    // Allegro has already moved mouse_x and mouse_y to where the press is.
    if (flags & MOUSE_FLAG_LEFT_DOWN) {
        hookSide.x = static_cast<std::int16_t>(mouse_x);
        hookSide.y = static_cast<std::int16_t>(mouse_y);
        ++hookSide.presses;
        hookSide.down = true;
        noted.store(hookSide);
    }
    if (flags & MOUSE_FLAG_LEFT_UP) {
        hookSide.down = false;
        noted.store(hookSide);
    }
}

void onKeyEvent(int scancode) {
    // A release comes with bit 7 set.
    if (scancode == KEY_ESC) {
        notedEscape.store(true);
    }
}

void takeInputSinceLastFrame() {
    // Allegro moves mouse_b, then calls the hook. Read between two equal
    // looks at the notes, mouse_b is therefore never behind them, and ahead
    // by at most the one change whose call is still on its way.
    LeftButton now = noted.load();
    bool held = false;
    for (;;) {
        held = mouse_b & 1;
        const LeftButton after = noted.load();
        if (sameNotes(after, now)) {
            break;
        }
        now = after;
    }
    framePressed = now.presses != taken.presses;
    frameDown = held || framePressed;
    if (frameDown) {
        std::uint16_t press = now.presses;
        if (!framePressed && !now.down) {
            // mouse_b shows a press that the notes of the next frame will
            // bring: it is this one, and must not count again then.
            ++press;
        }
        // Between two presses the button went up, so any other press than
        // the one last seen down came after a release.
        framePressedAgain = press != pressSeenDown;
        pressSeenDown = press;
    } else {
        framePressedAgain = false;
    }
    taken = now;
    frameEscape = notedEscape.exchange(false);
}

bool leftButtonDown() {
    return (mouse_b & 1) || framePressed;
}

bool leftButtonDownThisFrame() {
    return frameDown;
}

bool leftButtonPressedAgain() {
    return framePressedAgain;
}

int pointerX() {
    return framePressed ? taken.x : mouse_x;
}

int pointerY() {
    return framePressed ? taken.y : mouse_y;
}

bool escapeDown() {
    return key[KEY_ESC] || frameEscape;
}
