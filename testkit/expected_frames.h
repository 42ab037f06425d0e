#pragma once

#include "testkit/session.h"

#include <memory>
#include <string>
#include <vector>

// The frames a session must show, kept in the folder tests/expected:
// SESSION.txt, one line a frame shown, "NUMBER HASH STEP", and at the end
// "ended NUMBER" when the program ends in that frame; SESSION.film, the
// pixels of each distinct frame as red, green and blue bytes, in the order
// they first show, compressed with xz, to show what was expected wherever a
// frame differs.

struct ExpectedFrame {
    int number;
    std::string hash;
    std::string step;
};
struct ExpectedSession {
    std::vector<ExpectedFrame> frames;
    int endedAt = 0; // 0 when the program goes on
};

// Throws std::runtime_error naming what it cannot read.
ExpectedSession readExpected(const std::string& folder, const std::string& session);

// Writes a session's expected frames, as they are drawn, anew.
class ExpectedWriter {
  public:
    ExpectedWriter(const std::string& folder, const Session& session);
    ~ExpectedWriter();
    ExpectedWriter(const ExpectedWriter&) = delete;
    ExpectedWriter& operator=(const ExpectedWriter&) = delete;

    void add(const SessionFrame& frame);
    // Throws std::runtime_error when a file could not be written.
    void finish(int endedAt);

  private:
    const Session& session;
    std::string txtPath, filmPath;
    std::string lines;
    struct Film;
    std::unique_ptr<Film> film;
};

// Compares a session's frames, as they are drawn, with the expected ones.
// At the first that differs, the expected, the drawn and a difference
// picture go into keepFolder, made if need be.
class FrameCheck {
  public:
    FrameCheck(const std::string& folder, const Session& session, std::string keepFolder);
    void see(const SessionFrame& frame);
    // After the session: empty when every frame was as expected, else what
    // differs first, naming the session, the frame and its step, the first
    // differing pixel, the count, and the pictures kept.
    std::string result(int frames, bool ended) const;

  private:
    std::string folder;
    const Session& session;
    std::string keepFolder;
    ExpectedSession expected;
    std::string difference;
    int seen = 0;

    int filmPlace(const std::string& hash) const;
};

// The step of the session as the expected frames name it: "NUMBER:STEP".
std::string stepName(const Session& session, int step);
