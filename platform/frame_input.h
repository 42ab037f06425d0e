#pragma once

// Allegro keeps mouse_b and key[] up to date on its own input thread, and a
// frame looks at them only every 50 ms, so a tap pressed and released between
// two frames would never be seen. Allegro's hooks note every press and release
// of the left button and every press of Esc here; each frame takes what was
// noted since the last one and counts such a press as the button, or Esc,
// being down in that frame.

// Sets Allegro's hooks; after install_mouse and install_keyboard.
void installInputHooks();

// The hooks themselves, called on Allegro's input thread.
void onMouseEvent(int flags);
void onKeyEvent(int scancode);

// At the start of every frame: takes the presses noted since the last one.
void takeInputSinceLastFrame();

// The left button is down, or was pressed since the last frame.
bool leftButtonDown();
// The same as this frame saw it at its start, in one look together with the
// notes, so that no press is taken twice: for the frame's click latch.
bool leftButtonDownThisFrame();
// The left button went up and was pressed again since it was last down in a
// frame: a new click, even though no frame saw the button up in between.
bool leftButtonPressedAgain();
// Where the left button was pressed since the last frame, or else where the
// pointer is now.
int pointerX();
int pointerY();
// Esc is down, or was pressed since the last frame.
bool escapeDown();
