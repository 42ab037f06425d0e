#pragma once

// Allegro hands the window's image to the X server only at its background
// thread's next turn, up to 10 ms after the blit: each frame would show that
// much late, and frames 50 ms apart would show from 40 to 60 ms apart. Right
// after the blit, this sends the frame at once. Elsewhere nothing.
void showFrameNow();
