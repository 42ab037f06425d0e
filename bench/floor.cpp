// The floor for the window benchmarks: a bare Allegro program doing only what
// every frame of the game must do at the least (clear the buffer, draw the
// 81 fields, copy the buffer to the window and send it at once, as the game
// does, sleep 50 ms). What the game costs above it, in start-up, memory and
// idle CPU, is the game's own. Esc quits.
#include "platform/frame_output.h"
#include "platform/window_memory.h"

#include <allegro.h>

int main() {
    allegro_init();
    install_keyboard();
    install_mouse();
    set_color_depth(32);
    set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0);
    // bench/window ends it with SIGKILL, which would leave its window's
    // image in the system's shared memory each time.
    removeWindowMemoryWithGame();
    show_mouse(screen);

    BITMAP* buffer = create_bitmap(SCREEN_W, SCREEN_H);
    while (!key[KEY_ESC]) {
        clear_to_color(buffer, makecol(240, 230, 140));
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                int x = 175 + 50 * column;
                int y = 30 + 50 * row;
                rectfill(buffer, x, y, x + 49, y + 49, makecol(255, 255, 255));
                rect(buffer, x, y, x + 49, y + 49, makecol(0, 0, 0));
            }
        }
        blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        showFrameNow();
        rest(50);
    }
    destroy_bitmap(buffer);
    return 0;
}
END_OF_MAIN()
