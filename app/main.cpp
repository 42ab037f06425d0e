#include "app/display_loss.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/pictures.h"
#include "app/window_identity.h"
#include "ui/frame_input.h"
#include "ui/mptr.h"
#include "ui/startup_failure.h"

#include <allegro.h>

int main() {
    quitOnDisplayLoss();
    prepareWindowIdentity();
    if (allegro_init() != 0) {
        // Allegro gives no reason when it cannot open its window, which is
        // the one way it fails: on X for want of a display, on Windows when
        // the system refuses the window.
#ifdef ALLEGRO_WINDOWS
        const char* noWindow = "Windows did not let it open a window";
#else
        const char* noWindow = "no X display to open the window on";
#endif
        quitAtStartup("cannot start Allegro", allegro_error[0] ? allegro_error : noWindow);
    }
    setWindowTitle();
    if (install_keyboard() != 0) {
        quitAtStartup("cannot use the keyboard", allegro_error);
    }
    if (install_mouse() < 0) {
        quitAtStartup("cannot use the mouse", allegro_error);
    }
    installInputHooks();
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0) != 0) {
        quitAtStartup("cannot open the 800 x 600 window", allegro_error);
    }
    // The X server's own pointer, which Allegro turns into its arrow: a pointer
    // drawn onto the screen would be wiped by the next frame's blit.
    enable_hardware_cursor();
    show_mouse(screen);

    Board board;
    ComputerPlayer computer(board);
    boardLeft = BOARD_LEFT;
    BITMAP_mptr backBuffer(create_bitmap(SCREEN_W, SCREEN_H));
    if (!backBuffer.get()) {
        quitAtStartup("cannot create the frame buffer", "out of memory");
    }
    Pictures pictures;
    Game game(board, computer, pictures);
    board.reset();

    while (!runFrame(game, backBuffer.get())) {
        blit(backBuffer.get(), screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        rest(50);
    }
    // The pictures go in the reverse order of loading, then the buffer.
    return 0;
}
END_OF_MAIN()
