#include "ui/button.h"

#include "platform/frame_input.h"

Button::Button(BITMAP* normalImage, BITMAP* pressedImage, int x, int y)
    : normalImage(normalImage), pressedImage(pressedImage), width(normalImage ? normalImage->w : 0),
      height(normalImage ? normalImage->h : 0), x(x), y(y), state(BUTTON_ENABLED) {}

void Button::draw(BITMAP* target) const {
    if (state == BUTTON_PRESSED) {
        if (pressedImage) {
            draw_sprite(target, pressedImage, x, y);
        }
        return;
    }
    if (!normalImage) {
        return;
    }
    if (state == BUTTON_DISABLED) {
        // Lit drawing washes the picture out towards mid-grey and keeps its
        // transparent pixels transparent.
        set_trans_blender(160, 160, 160, 160);
        draw_sprite_ex(target, normalImage, x, y, DRAW_SPRITE_LIT, DRAW_SPRITE_NO_FLIP);
    } else {
        draw_sprite(target, normalImage, x, y);
    }
}

bool Button::testPress(int mouseX, int mouseY) {
    if (state == BUTTON_DISABLED) {
        return false;
    }
    // The area reaches one pixel beyond the picture on the right and below.
    if (leftButtonDown() && x <= mouseX && mouseX <= x + width && y <= mouseY &&
        mouseY <= y + height) {
        state = BUTTON_PRESSED;
        return true;
    }
    state = BUTTON_ENABLED;
    return false;
}

void Button::setEnabled(bool enabled) {
    state = enabled ? BUTTON_ENABLED : BUTTON_DISABLED;
}
