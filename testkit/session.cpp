/*
 * Reads a text table of named click scripts and plays them against a headless game. play strips
 * the repeat count and hands the bare step to playOnce; point finds the coordinates, and frame,
 * the one place that runs the game, sets Allegro's input globals, draws and calls the watch.
 * settle and settledFrame build on frame to wait for the game and to check that the picture has
 * stopped changing. The mouse position lasts from step to step in mouse_x and mouse_y, so the
 * order of steps matters.
 */
#include "testkit/session.h"

#include "app/frame.h"
#include "testkit/frame_hash.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A step with "*N" after it is played N times.
int repeats(std::string& step) {
    const auto star = step.rfind('*');
    if (star == std::string::npos) {
        return 1;
    }
    char* end = nullptr;
    const long count = std::strtol(step.c_str() + star + 1, &end, 10);
    // A star with nothing after it parses as 0 and is refused by the lower bound; a number too
    // long for strtol comes back as its largest value and is refused by the upper one.
    if (*end != '\0' || count < 1 || count > 10000) {
        throw std::runtime_error("no such count of times");
    }
    // Cuts the count off the caller's string as well: "ok*3" becomes "ok" and 3 is returned.
    step.resize(star);
    return static_cast<int>(count);
}

bool startsWith(const std::string& text, const char* head) {
    return text.compare(0, std::strlen(head), head) == 0;
}

struct StateName {
    const char* name;
    GameState state;
};
constexpr StateName STATE_NAMES[] = {
    {"idle", STATE_IDLE},
    {"burst", STATE_BURST},
    {"await_click", STATE_AWAIT_CLICK},
    {"computer_move", STATE_COMPUTER_MOVE},
    {"computer_burst", STATE_COMPUTER_BURST},
};

} // namespace

std::vector<Session> readSessions(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read the sessions in " + path);
    }
    std::vector<Session> sessions;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) {
            continue;
        }
        // A line that starts with anything but a space opens a new session, and its further words
        // are already steps. An indented line adds all its words to the session above it.
        if (line[0] != ' ') {
            sessions.push_back({word, {}});
        } else if (sessions.empty()) {
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": steps before the first session's name");
        } else {
            sessions.back().steps.push_back(word);
        }
        while (words >> word) {
            sessions.back().steps.push_back(word);
        }
    }
    return sessions;
}

const Session& findSession(const std::vector<Session>& sessions, const std::string& name) {
    for (const Session& session : sessions) {
        if (session.name == name) {
            return session;
        }
    }
    throw std::runtime_error("no session named " + name);
}

std::string frameHash(BITMAP* frame) {
    FrameHash hash;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            // _getpixel32 neither clips nor looks at the depth, so the frame has to be a 32-bit
            // memory bitmap. Hashing channels rather than raw pixels keeps the unused byte out.
            const int pixel = _getpixel32(frame, x, y);
            hash.add(getr32(pixel), getg32(pixel), getb32(pixel));
        }
    }
    return hash.text();
}

// The window's pixel layout rather than the headless default: blending, as
// in the washed-out look of a disabled button, rounds differently in each.
// Set before any picture is loaded.
SessionPlayer::WindowLayout::WindowLayout() {
    // layout is declared before game and previous, and members are built in that order, so this
    // runs before either exists. The shifts are set after startHeadless so that they have the last
    // word; pure red is then 0xFF0000.
    startHeadless();
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
}

SessionPlayer::SessionPlayer(FrameWatch watch) : watch(std::move(watch)) {}

void SessionPlayer::play(const std::string& step) {
    std::string once = step;
    try {
        const int count = repeats(once);
        if (programEnded) {
            throw std::runtime_error("the program has ended");
        }
        // A program that ends partway through the repeats is no error here; the next call of play
        // is the one that throws.
        for (int i = 0; i < count && !programEnded; ++i) {
            playOnce(once);
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("step " + std::to_string(stepCount) + " (" + step +
                                 "): " + error.what());
    }
    // Counted only after the step is done, so its frames and its error message carry the same
    // number. A repeated step counts once.
    ++stepCount;
}

void SessionPlayer::playOnce(const std::string& step) {
    const Game& played = game.game;
    int x = 0, y = 0;
    if (step == "start") {
        frame(false, 0, 0);
        settledFrame(false, 0, 0);
    } else if (step == "game") {
        // Red keeps to the first field it may take until somebody has won.
        if (played.flow.gameState == STATE_IDLE) {
            throw std::runtime_error("no game is running");
        }
        while (played.flow.gameState != STATE_IDLE && !programEnded) {
            if (played.flow.gameState != STATE_AWAIT_CLICK || currentPlayer != RED) {
                throw std::runtime_error("it is not Red's turn");
            }
            // click comes back only when the game awaits a click, is idle or has ended, so the
            // loop never sees a state in between unless it began there.
            point("first", x, y);
            click(x, y);
        }
    } else if (step == "up") {
        frame(false, mouse_x, mouse_y);
    } else if (startsWith(step, "down:")) {
        point(step.substr(5), x, y);
        frame(true, x, y);
    } else if (step == "settle") {
        settle(false, mouse_x, mouse_y);
    } else if (step == "esc") {
        frame(mouse_b & 1, mouse_x, mouse_y, FrameRole::OTHER, true);
    } else if (startsWith(step, "upto:")) {
        const std::string name = step.substr(5);
        const StateName* wanted = nullptr;
        for (const StateName& state : STATE_NAMES) {
            if (name == state.name) {
                wanted = &state;
            }
        }
        if (!wanted) {
            throw std::runtime_error("no state named " + name);
        }
        // A game already in the wanted state gets no frame at all. The cap turns a state that is
        // never reached into an error instead of an endless loop.
        for (int i = 0; played.flow.gameState != wanted->state && !programEnded; ++i) {
            if (i == 10000) {
                throw std::runtime_error("the game never gets there");
            }
            frame(false, mouse_x, mouse_y);
        }
    } else if (step.back() == '+') {
        // A press held on: the frame that takes it, and the one that stays.
        point(step.substr(0, step.size() - 1), x, y);
        // The button is still down when this step is over; a following "up" lets it go at the same
        // place.
        frame(true, x, y, FrameRole::CLICK);
        settledFrame(true, x, y);
    } else {
        point(step, x, y);
        click(x, y);
    }
}

// The middles of the buttons as the layout places them, rather than as the
// game has them, and of the fields.
void SessionPlayer::point(const std::string& target, int& x, int& y) const {
    int column = 0, row = 0;
    char end = 0;
    if (target == "training" || target == "duel" || target == "help") {
        x = target == "training" ? game.trainingX()
            : target == "duel"   ? game.duelX()
                                 : game.helpX();
        y = game.rowY();
    } else if (target == "door") {
        x = game.doorX();
        y = game.doorY();
    } else if (target == "ok") {
        x = game.okX();
        y = game.okY();
    } else if (target == "first") {
        // The first field, row by row, that Red may take.
        int field = 0;
        // Fields are numbered along the rows: with nine to a row, field 10 is column 1, row 1.
        while (field < BOARD_CELLS * BOARD_CELLS &&
               !game.board.canPlace(field % BOARD_CELLS, field / BOARD_CELLS, RED)) {
            ++field;
        }
        if (field == BOARD_CELLS * BOARD_CELLS) {
            throw std::runtime_error("Red may take no field");
        }
        x = HeadlessGame::fieldX(field % BOARD_CELLS);
        y = HeadlessGame::fieldY(field / BOARD_CELLS);
    } else if (std::sscanf(target.c_str(), "field:%d,%d%c", &column, &row, &end) == 2) {
        x = HeadlessGame::fieldX(column);
        y = HeadlessGame::fieldY(row);
    } else if (std::sscanf(target.c_str(), "%d,%d%c", &x, &y, &end) != 2) {
        throw std::runtime_error("no such step");
    }
}

void SessionPlayer::frame(bool down, int x, int y, FrameRole role, bool esc) {
    // Frames asked for after the end do nothing, so click and the others need no check between
    // their frames.
    if (programEnded) {
        return;
    }
    mouse_x = x;
    mouse_y = y;
    mouse_b = down ? 1 : 0;
    key[KEY_ESC] = esc ? 1 : 0;
    ++frameCount;
    // Keeps the last picture before runFrame draws over the buffer; settledFrame compares the two.
    blit(game.buffer.get(), previous.get(), 0, 0, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    programEnded = runFrame(game.game, game.buffer.get());
    key[KEY_ESC] = 0;
    // Whether a frame is one of Zwockel's turn shows only once it is drawn.
    const GameState state = game.flow.gameState;
    if (role == FrameRole::TURN && state != STATE_COMPUTER_MOVE && state != STATE_COMPUTER_BURST) {
        role = FrameRole::OTHER;
    }
    // The frame in which the program ends is never shown.
    if (!programEnded && watch) {
        // The watch gets the live buffer, which the next frame draws over, so it must copy or hash
        // what it wants to keep.
        watch({frameCount, stepCount, role, x, y, game.buffer.get()});
    }
}

// Held for four frames, then released until the game waits for a click
// again.
void SessionPlayer::click(int x, int y) {
    frame(true, x, y, FrameRole::CLICK);
    for (int i = 0; i < 3; ++i) {
        frame(true, x, y);
    }
    settle(false, x, y);
}

void SessionPlayer::settle(bool down, int x, int y) {
    const auto waiting = [this] {
        const GameState state = game.flow.gameState;
        return state == STATE_AWAIT_CLICK || state == STATE_IDLE;
    };
    // When the game is already waiting, no TURN frame is played and only the two frames below
    // follow.
    for (int i = 0; !waiting() && !programEnded; ++i) {
        if (i == 10000) {
            throw std::runtime_error("the game does not settle");
        }
        frame(down, x, y, FrameRole::TURN);
    }
    // The picture may still change in this frame; the settled frame after it must repeat it
    // exactly.
    frame(down, x, y);
    settledFrame(down, x, y);
}

// The frame that stays while the mouse stays as it is.
void SessionPlayer::settledFrame(bool down, int x, int y) {
    frame(down, x, y, FrameRole::SETTLED);
    if (programEnded) {
        return;
    }
    // Compares row by row through the line pointers, at four bytes a pixel, so both bitmaps must
    // be 32 bits deep.
    for (int line = 0; line < WINDOW_HEIGHT; ++line) {
        if (std::memcmp(game.buffer->line[line], previous->line[line],
                        WINDOW_WIDTH * sizeof(std::uint32_t)) != 0) {
            throw std::runtime_error("the picture does not settle");
        }
    }
}
