#pragma once

#include "testkit/headless_game.h"

#include <functional>
#include <string>
#include <vector>

// Scripted sessions of the game: clicks, presses and Esc, frame by frame from
// program start, as tests/expected/sessions lists them (its head says what
// each step does). The headless tests and zwockel_replay play them alike.
struct Session {
    std::string name;
    std::vector<std::string> steps;
};

// The table of sessions in the file. Throws std::runtime_error naming the
// file and line of what it cannot read.
std::vector<Session> readSessions(const std::string& path);
// Throws std::runtime_error when the table has no session of that name.
const Session& findSession(const std::vector<Session>& sessions, const std::string& name);

// What a frame is to the clicks: the one in which a click is taken, one of
// Zwockel's turn, the one that stays until the next click, or none of these.
enum class FrameRole { OTHER, CLICK, TURN, SETTLED };

struct SessionFrame {
    int number; // from 1, the program's first frame
    int step;   // from 0, the step of the session that drew it
    FrameRole role;
    int x, y; // where the mouse is
    BITMAP* picture;
};
using FrameWatch = std::function<void(const SessionFrame&)>;

// The game as it starts, played step by step; every frame is shown to the
// watch once drawn. The pixels are laid out as in the window, so that a
// frame's hash is the window's.
class SessionPlayer {
  public:
    explicit SessionPlayer(FrameWatch watch);
    // Plays one step. Throws std::runtime_error, naming the step, when it
    // cannot be played as asked, and when the program ended before it.
    void play(const std::string& step);
    // The program ended: a click on the door, or Esc.
    bool ended() const { return programEnded; }
    int frames() const { return frameCount; }

  private:
    struct WindowLayout {
        WindowLayout();
    } layout;
    HeadlessGame game;
    BITMAP_mptr previous{create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT)};
    FrameWatch watch;
    int frameCount = 0;
    int stepCount = 0;
    bool programEnded = false;

    void playOnce(const std::string& step);
    void point(const std::string& target, int& x, int& y) const;
    // One frame; a frame asked for as TURN is one only if it turns out to
    // be Zwockel's, once drawn.
    void frame(bool down, int x, int y, FrameRole role = FrameRole::OTHER, bool esc = false);
    void click(int x, int y);
    void settle(bool down, int x, int y);
    void settledFrame(bool down, int x, int y);
};

// The hash of the frame's pixels (frame_hash.h).
std::string frameHash(BITMAP* frame);
