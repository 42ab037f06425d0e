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
//   "right_figure X Y" and "refusal X Y"; "background R,G,B" and the colour
//   of an empty field, "field R,G,B"
// Usage: zwockel_replay OUT_FOLDER @SESSION
//   plays a session of tests/expected/sessions and checks every frame
//   against the one kept there: a frame that differs ends the replay with
//   status 1 and one line naming it, the expected, drawn and difference
//   pictures kept in OUT_FOLDER. So a fault in the game's drawing cannot
//   show alike in the window and here.
// Usage: zwockel_replay OUT_FOLDER STEP...
//   the steps of a session, unchecked (tests/expected/sessions says what
//   each does), among them:
//   start  no click: the frame shown from the start, as SETTLED_FRAME alone
//   X,Y    a click at (X, Y): the button is held for four frames, then
//          released until the game waits for a click again
//   X,Y+   a press at (X, Y) that is held on
//   game   Red's moves until the game ends, each on the first field, row by
//          row, that Red may take
// For every click one line goes to stdout:
//   X Y CLICK_FRAME SETTLED_FRAME [TURN_FRAME...] [held]
// CLICK_FRAME is the frame in which the click is taken, SETTLED_FRAME the one
// shown from then on while nothing is clicked (for a held press, marked
// "held": while it is held), and TURN_FRAMEs are those shown on Zwockel's
// turn, in order: after each of them the computer is still to move or its
// chain reaction still runs. When the program ends, the last line is "esc"
// or, for the door, "X Y end".
// The frames are PCX pictures in OUT_FOLDER, each with the hash of its pixels
// beside it (frame_hash.h) in a file named alike, ending in .hash rather
// than .pcx. Ends with status 1 when a step cannot be played as asked.

#include "app/game.h"
#include "testkit/expected_frames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "zwockel_replay: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

// Saves the frames that the window tests wait for, and prints a line for
// each click as they are played.
class Lines {
  public:
    Lines(std::string folder, const std::vector<std::string>& steps)
        : folder(std::move(folder)), steps(steps) {}

    void see(const SessionFrame& frame) {
        switch (frame.role) {
        case FrameRole::CLICK:
            ++clicks;
            line = std::to_string(frame.x) + " " + std::to_string(frame.y) + " " +
                   save(frame.picture, "click");
            turns.clear();
            break;
        case FrameRole::TURN:
            turns += " " + save(frame.picture, "turn" + std::to_string(++turnFrames));
            break;
        case FrameRole::SETTLED: {
            const std::string settled = save(frame.picture, "settled");
            const bool held = steps[frame.step].back() == '+';
            std::printf("%s\n",
                        line.empty()
                            ? settled.c_str()
                            : (line + " " + settled + turns + (held ? " held" : "")).c_str());
            line.clear();
            turns.clear();
            turnFrames = 0;
            break;
        }
        case FrameRole::OTHER:
            break;
        }
    }

  private:
    std::string folder;
    const std::vector<std::string>& steps;
    int clicks = 0; // numbers the files of each click
    int turnFrames = 0;
    std::string line, turns;

    std::string save(BITMAP* frame, const std::string& name) const {
        const std::string path = folder + "/" + std::to_string(clicks) + "-" + name + ".pcx";
        if (save_bitmap(path.c_str(), frame, nullptr) != 0) {
            fail("cannot write " + path);
        }
        const std::string hashPath = path.substr(0, path.size() - 4) + ".hash";
        FILE* file = std::fopen(hashPath.c_str(), "w");
        if (!file || std::fprintf(file, "%s\n", frameHash(frame).c_str()) < 0 ||
            std::fclose(file) != 0) {
            fail("cannot write " + hashPath);
        }
        return path;
    }
};

// Plays the steps; with a session, checks every frame against the expected
// ones.
void replay(const char* folder, const std::vector<std::string>& steps, const Session* session) {
    Lines lines(folder, steps);
    std::unique_ptr<FrameCheck> check;
    if (session) {
        check = std::make_unique<FrameCheck>(EXPECTED_FOLDER, *session, folder);
    }
    SessionPlayer player([&](const SessionFrame& frame) {
        lines.see(frame);
        if (check) {
            check->see(frame);
        }
    });
    for (const std::string& step : steps) {
        player.play(step);
    }
    if (check) {
        const std::string difference = check->result(player.frames(), player.ended());
        if (!difference.empty()) {
            throw std::runtime_error(difference);
        }
    }
    if (player.ended()) {
        std::printf(
            "%s\n",
            steps.back() == "esc"
                ? "esc"
                : (std::to_string(mouse_x) + " " + std::to_string(mouse_y) + " end").c_str());
    }
}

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
    std::printf("field %d,%d,%d\n", FIELD.r, FIELD.g, FIELD.b);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 && !(argc == 2 && std::strcmp(argv[1], "points") == 0)) {
        fail("usage: zwockel_replay points | zwockel_replay OUT_FOLDER STEP... | zwockel_replay "
             "OUT_FOLDER @SESSION");
    }
    startHeadless();
    if (argc == 2) {
        printPoints();
        return 0;
    }
    try {
        if (argv[2][0] == '@') {
            const std::vector<Session> sessions = readSessions(EXPECTED_FOLDER "/sessions");
            const Session& session = findSession(sessions, argv[2] + 1);
            replay(argv[1], session.steps, &session);
        } else {
            replay(argv[1], std::vector<std::string>(argv + 2, argv + argc), nullptr);
        }
    } catch (const std::runtime_error& error) {
        fail(error.what());
    }
    return 0;
}
