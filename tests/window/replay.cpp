// Plays clicks headlessly through the game's own frames, from the state in
// which the program starts, and writes the frames that the real window must
// show. The window tests click the same points and wait for these frames;
// Zwockel's moves follow from program start, so both games run alike.
// Everything it tells goes to stdout as JSON lines, one object a line, which
// testkit/harness/replay.py reads (and, for Node, firefox_test.mjs).
//
// Usage: zwockel_replay points
//   prints where the window tests click and what they look for, each named:
//   {"name": "window", "width": W, "height": H}; the buttons (training, duel,
//   help, door, ok) as {"name": NAME, "x": X, "y": Y}, a point 10 pixels
//   inside their top-left corner; {"name": "board", "left": L, "top": T,
//   "cell": SIZE, "cells": N}; the top-left corners of the figures and of the
//   refusal's text (left_figure, right_figure, refusal) as x and y; the
//   background's colour and an empty field's (background, field) as "red",
//   "green" and "blue"
// Usage: zwockel_replay OUT_FOLDER @SESSION
//   plays a session of tests/expected/sessions and checks every frame
//   against the one kept there: a frame that differs ends the replay with
//   status 1 and one line naming it, the expected, drawn and difference
//   pictures kept in OUT_FOLDER. So a fault in the game's drawing cannot
//   show alike in the window and here.
// Usage: zwockel_replay OUT_FOLDER STEP...
//   the steps of a session, unchecked (tests/expected/sessions says what
//   each does), among them:
//   start  no click: the frame shown from the start
//   X,Y    a click at (X, Y): the button is held for four frames, then
//          released until the game waits for a click again
//   X,Y+   a press at (X, Y) that is held on
//   game   Red's moves until the game ends, each on the first field, row by
//          row, that Red may take
// For every click one line: {"kind": KIND, "x": X, "y": Y, "click": FRAME,
// "settled": FRAME, "turns": [FRAME...]}. KIND is "click", or "held" for a
// press held on. "click" is the frame in which the click is taken,
// "settled" the one shown from then on while nothing is clicked (for a held
// press: while it is held), and "turns" those shown on Zwockel's turn, in
// order: after each of them the computer is still to move or its chain
// reaction still runs. "start" gives {"kind": "start", "settled": FRAME}.
// When the program ends, the last line is {"kind": "esc"} or, for the door,
// {"kind": "end", "x": X, "y": Y}. A FRAME is {"file": PATH, "hash": HASH}:
// a PCX picture in OUT_FOLDER and the hash of its pixels (frame_hash.h).
// Ends with status 1 when a step cannot be played as asked.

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

// A JSON string: the paths it holds are the caller's.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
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
            line = "\"x\": " + std::to_string(frame.x) + ", \"y\": " + std::to_string(frame.y) +
                   ", \"click\": " + save(frame.picture, "click");
            turns.clear();
            break;
        case FrameRole::TURN:
            turns += (turns.empty() ? "" : ", ") +
                     save(frame.picture, "turn" + std::to_string(++turnFrames));
            break;
        case FrameRole::SETTLED: {
            const std::string settled = "\"settled\": " + save(frame.picture, "settled");
            if (line.empty()) {
                std::printf("{\"kind\": \"start\", %s}\n", settled.c_str());
            } else {
                const bool held = steps[frame.step].back() == '+';
                std::printf("{\"kind\": \"%s\", %s, %s, \"turns\": [%s]}\n",
                            held ? "held" : "click", line.c_str(), settled.c_str(), turns.c_str());
            }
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

    // Writes the frame's picture; returns the frame as JSON.
    std::string save(BITMAP* frame, const std::string& name) const {
        const std::string path = folder + "/" + std::to_string(clicks) + "-" + name + ".pcx";
        if (save_bitmap(path.c_str(), frame, nullptr) != 0) {
            fail("cannot write " + path);
        }
        return "{\"file\": " + quoted(path) + ", \"hash\": \"" + frameHash(frame) + "\"}";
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
        if (steps.back() == "esc") {
            std::printf("{\"kind\": \"esc\"}\n");
        } else {
            std::printf("{\"kind\": \"end\", \"x\": %d, \"y\": %d}\n", mouse_x, mouse_y);
        }
    }
}

void printPoint(const char* name, int x, int y) {
    std::printf("{\"name\": \"%s\", \"x\": %d, \"y\": %d}\n", name, x, y);
}

void printColour(const char* name, const Rgb& colour) {
    std::printf("{\"name\": \"%s\", \"red\": %d, \"green\": %d, \"blue\": %d}\n", name, colour.r,
                colour.g, colour.b);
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
    std::printf("{\"name\": \"window\", \"width\": %d, \"height\": %d}\n", WINDOW_WIDTH,
                WINDOW_HEIGHT);
    for (const auto& [name, button] : buttons) {
        printPoint(name, button.left() + 10, button.top() + 10);
    }
    std::printf("{\"name\": \"board\", \"left\": %d, \"top\": %d, \"cell\": %d, \"cells\": %d}\n",
                BOARD_LEFT, BOARD_TOP, CELL_SIZE, BOARD_CELLS);
    printPoint("left_figure", LEFT_FIGURE_X, FIGURE_Y);
    printPoint("right_figure", RIGHT_FIGURE_X, FIGURE_Y);
    printPoint("refusal", REFUSAL_X, REFUSAL_Y);
    printColour("background", BACKGROUND);
    printColour("field", FIELD);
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
