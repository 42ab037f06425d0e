#pragma once

#include "platform/allegro.h"

enum ButtonState { BUTTON_DISABLED = 0, BUTTON_ENABLED = 1, BUTTON_PRESSED = 3 };

// A clickable picture: normal, pressed, or washed out towards grey while
// disabled. It borrows both pictures from handles that outlive it.
class Button {
  public:
    // Size comes from the normal picture. A null picture is never drawn, and a
    // null normal picture gives the button size 0, so it reacts only at (x, y).
    Button(BITMAP* normalImage, BITMAP* pressedImage, int x, int y);

    void draw(BITMAP* target) const;
    // True when the left mouse button is down, as this frame sees it, and
    // (mouseX, mouseY) lies on the enabled button, right and bottom end points
    // included.
    bool testPress(int mouseX, int mouseY);
    void setEnabled(bool enabled);
    int left() const { return x; }
    int top() const { return y; }

  private:
    BITMAP* normalImage;
    BITMAP* pressedImage;
    int width;
    int height;
    int x;
    int y;
    ButtonState state;
};
