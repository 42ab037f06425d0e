// Plays clicks headlessly through the game's own frames, from the state in
// which the program starts, and writes the frames that the real window must
// show. The window tests click the same points and wait for these frames;
// Zwockel's moves follow from program start, so both games run alike.
//
// Usage: zwockel_replay points
//   prints where the window tests click and what they look for, one line each:
//   "window WIDTH HEIGHT"; the buttons as "NAME X Y", a point 10 pixels inside
//   their top-left corner; "board LEFT TOP CELL_SIZE CELLS"; the top-left
//   corners of the figures and of the refusal's text as "left_figure X Y",
//   "right_figure X Y" and "refusal X Y"; "background R,G,B"
// Usage: zwockel_replay OUT_FOLDER STEP...
//   start  no click: the frame shown from the start, as SETTLED_FRAME alone
//   X,Y    a click at (X, Y): the button is held for four frames, then
//          released until the game waits for a click again
//   X,Y+   a press at (X, Y) that is held on
//   game   Red's moves until the game ends, each on the first field, row by
//          row, that Red may take
// For every click one line goes to stdout:
//   X Y CLICK_FRAME SETTLED_FRAME [TURN_FRAME...]
// CLICK_FRAME is the frame in which the click is taken, SETTLED_FRAME the one
// shown from then on while nothing is clicked (for a held press: while it is
// held), and TURN_FRAMEs are those shown on Zwockel's turn, in order: after
// each of them the computer is still to move or its chain reaction still runs.
// The frames are PCX pictures in OUT_FOLDER, each with the hash of its pixels
// beside it (frame_hash.h) in a file named alike, ending in .hash rather
// than .pcx. Ends with status 1 when a step cannot be played as asked.

#include "app/frame.h"
#include "app/game.h"
#include "testkit/frame_hash.h"
#include "testkit/headless.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "zwockel_replay: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

bool samePixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], a->w * sizeof(std::uint32_t)) != 0) {
            return false;
        }
    }
    return true;
}

class Replay {
  public:
    explicit Replay(const char* folder) : folder(folder) {
        boardLeft = BOARD_LEFT;
        board.reset();
    }

    void click(int x, int y) {
        ++clicks;
        std::printf("%d %d %s", x, y, runFrame(true, x, y, "click").c_str());
        for (int i = 0; i < 3; ++i) {
            runFrame(true, x, y);
        }
        int turnFrames = 0;
        std::string turns;
        for (int i = 0; !waiting(); ++i) {
            if (i == 10000) {
                fail("the game does not settle");
            }
            runFrame(false, x, y);
            const GameState state = game.flow.gameState;
            if (state == STATE_COMPUTER_MOVE || state == STATE_COMPUTER_BURST) {
                turns += " " + save("turn" + std::to_string(++turnFrames));
            }
        }
        runFrame(false, x, y);
        std::printf(" %s%s\n", settledFrame(false, x, y).c_str(), turns.c_str());
    }

    void start() {
        runFrame(false, 0, 0);
        std::printf("%s\n", settledFrame(false, 0, 0).c_str());
    }

    void hold(int x, int y) {
        ++clicks;
        std::printf("%d %d %s", x, y, runFrame(true, x, y, "click").c_str());
        std::printf(" %s\n", settledFrame(true, x, y).c_str());
    }

    // Red keeps to the first field it may take until somebody has won.
    void playToTheEnd() {
        while (game.flow.gameState != STATE_IDLE) {
            if (game.flow.gameState != STATE_AWAIT_CLICK || currentPlayer != RED) {
                fail("it is not Red's turn");
            }
            int field = 0;
            while (!board.canPlace(field % BOARD_CELLS, field / BOARD_CELLS, RED)) {
                ++field;
            }
            click(boardLeft + CELL_SIZE * (field % BOARD_CELLS) + CELL_SIZE / 2,
                  BOARD_TOP + CELL_SIZE * (field / BOARD_CELLS) + CELL_SIZE / 2);
        }
    }

  private:
    bool waiting() const {
        return game.flow.gameState == STATE_AWAIT_CLICK || game.flow.gameState == STATE_IDLE;
    }

    // Runs one frame with the mouse as given, and saves it under name if one
    // is given.
    std::string runFrame(bool down, int x, int y, const std::string& name = "") {
        mouse_x = x;
        mouse_y = y;
        mouse_b = down ? 1 : 0;
        if (::runFrame(game, frame.get())) {
            fail("the game ended");
        }
        return name.empty() ? "" : save(name);
    }

    // The frame that stays while the mouse stays as it is.
    std::string settledFrame(bool down, int x, int y) {
        blit(frame.get(), previous.get(), 0, 0, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
        const std::string path = runFrame(down, x, y, "settled");
        if (!samePixels(frame.get(), previous.get())) {
            fail("the picture does not settle");
        }
        return path;
    }

    std::string save(const std::string& name) {
        const std::string path = folder + "/" + std::to_string(clicks) + "-" + name + ".pcx";
        if (save_bitmap(path.c_str(), frame.get(), nullptr) != 0) {
            fail("cannot write " + path);
        }
        FrameHash hash;
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const int pixel = _getpixel32(frame.get(), x, y);
                hash.add(getr32(pixel), getg32(pixel), getb32(pixel));
            }
        }
        const std::string hashPath = path.substr(0, path.size() - 4) + ".hash";
        FILE* file = std::fopen(hashPath.c_str(), "w");
        if (!file || std::fprintf(file, "%s\n", hash.text().c_str()) < 0 ||
            std::fclose(file) != 0) {
            fail("cannot write " + hashPath);
        }
        return path;
    }

    std::string folder;
    int clicks = 0; // numbers the files of each click
    Board board;
    ComputerPlayer computer{board};
    BITMAP_mptr frame{create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT)};
    BITMAP_mptr previous{create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT)};
    Pictures pictures;
    Game game{board, computer, pictures};
};

void printPoints() {
    Board board;
    ComputerPlayer computer{board};
    Pictures pictures;
    const Game game{board, computer, pictures};
    const std::pair<const char*, const Button&> buttons[] = {
        {"training", game.buttons.training},
        {"duel", game.buttons.duel},
        {"help", game.buttons.help},
        {"door", game.buttons.door},
        {"ok", game.buttons.ok},
    };
    std::printf("window %d %d\n", WINDOW_WIDTH, WINDOW_HEIGHT);
    for (const auto& [name, button] : buttons) {
        std::printf("%s %d %d\n", name, button.left() + 10, button.top() + 10);
    }
    std::printf("board %d %d %d %d\n", BOARD_LEFT, BOARD_TOP, CELL_SIZE, BOARD_CELLS);
    std::printf("left_figure %d %d\n", LEFT_FIGURE_X, FIGURE_Y);
    std::printf("right_figure %d %d\n", RIGHT_FIGURE_X, FIGURE_Y);
    std::printf("refusal %d %d\n", REFUSAL_X, REFUSAL_Y);
    std::printf("background %d,%d,%d\n", BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fail("usage: zwockel_replay points | zwockel_replay OUT_FOLDER STEP...");
    }
    startHeadless();
    // The window's pixel layout rather than the headless default: blending,
    // as in the washed-out look of a disabled button, rounds differently in
    // each.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (std::strcmp(argv[1], "points") == 0) {
        printPoints();
        return 0;
    }
    Replay replay(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        int x = 0;
        int y = 0;
        char held = 0;
        if (step == "start") {
            replay.start();
        } else if (step == "game") {
            replay.playToTheEnd();
        } else if (std::sscanf(step.c_str(), "%d,%d%c", &x, &y, &held) >= 2) {
            if (held == '+') {
                replay.hold(x, y);
            } else {
                replay.click(x, y);
            }
        } else {
            fail("unknown step " + step);
        }
    }
    return 0;
}
