#include "app/frame.h"
#include "app/game.h"
#include "app/pictures.h"
#include "platform/allegro.h"
#include "platform/allegro_start.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/frame_input.h"
#include "platform/frame_output.h"
#include "platform/memory_check.h"
#include "platform/startup_failure.h"
#include "platform/window_identity.h"
#include "platform/window_memory.h"
#include "ui/layout.h"
#include "ui/mptr.h"

#include <cerrno>
#include <cstring>

namespace {

// The cause of a failed step of Allegro's. When memory runs out Allegro tells
// none, or a wrong one, but the system's errno tells, if cleared before; only
// the window's image, which finds no memory once the window is up, Allegro
// cleans up after, errno and all.
const char* allegroCause(const char* otherwise) {
    if (errno == ENOMEM || std::strcmp(allegro_error, "Can not create XImage") == 0) {
        return "out of memory";
    }
    return allegro_error[0] ? allegro_error : otherwise;
}

} // namespace

int main() {
    watchEndingSignals();
    quitOnDisplayLoss();
    prepareWindowIdentity();
    giveAllegroNoConfiguration();
    errno = 0;
    if (allegro_init() != 0) {
        quitAtStartup("cannot start Allegro", allegroCause(whyNoWindow()));
    }
    if (!hasMemoryForXlib()) {
        quitAtStartup("cannot start Allegro", "out of memory");
    }
    setWindowTitle();
    errno = 0;
    if (install_keyboard() != 0) {
        quitAtStartup("cannot use the keyboard", allegroCause(""));
    }
    errno = 0;
    if (install_mouse() < 0) {
        quitAtStartup("cannot use the mouse", allegroCause(""));
    }
    installInputHooks();
    set_color_depth(32);
    errno = 0;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0) != 0) {
        quitAtStartup("cannot open the 800 x 600 window", allegroCause(""));
    }
    removeWindowMemoryWithGame();
    // The X server's own pointer, which Allegro turns into its arrow: a pointer
    // drawn onto the screen would be wiped by the next frame's blit.
    enable_hardware_cursor();
    show_mouse(screen);
    // The background, rather than black, while the pictures load: on a slow
    // disk that takes long.
    clear_to_color(screen, makecol(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b));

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
    // Allegro's input thread asks Xlib for memory now and then while the
    // game runs, as when the keyboard's layout changes.
    if (!hasMemoryForXlib()) {
        quitAtStartup("cannot keep memory for the display", "out of memory");
    }

    while (!runFrame(game, backBuffer.get())) {
        blit(backBuffer.get(), screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        showFrameNow();
        rest(50);
    }
    // The pictures go in the reverse order of loading, then the buffer.
    return 0;
}
END_OF_MAIN()
