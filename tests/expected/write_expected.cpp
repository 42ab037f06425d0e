// Plays the sessions of FOLDER/sessions and writes their expected frames
// into FOLDER anew; the frame that stays after each step goes into
// KEY_FOLDER as SESSION-NUMBER.bmp, for the pictures a person looks at.
// Says for each session which frames changed.
//
// Usage: write_expected FOLDER KEY_FOLDER [SESSION...]   (tests/expected/update)

#include "testkit/expected_frames.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// "3-5, 9" for the frames 3, 4, 5 and 9.
std::string ranges(const std::vector<int>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        size_t last = i;
        // A run grows while the next number is exactly one higher, so the numbers must come in
        // ascending order, each once.
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) {
            ++last;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (last > i) {
            text += "-" + std::to_string(numbers[last]);
        }
        // The loop's own ++i then steps to the first number after the run: for 3, 4, 5, 9 it goes
        // from index 2 to 3.
        i = last;
    }
    return text;
}

void write(const std::string& folder, const std::string& keyFolder, const Session& session) {
    // Read before the writer is set up on the same folder, so that the old hashes are there to
    // compare with. If reading throws, this stays empty and the session counts as new.
    ExpectedSession before;
    try {
        before = readExpected(folder, session.name);
    } catch (const std::runtime_error&) {
        std::printf("%s: new\n", session.name.c_str());
    }
    std::vector<std::string> hashes;
    ExpectedWriter writer(folder, session);
    // Runs for each frame while a step plays, so hashes[i] belongs to frame i + 1.
    SessionPlayer player([&](const SessionFrame& frame) {
        writer.add(frame);
        hashes.push_back(frameHash(frame.picture));
        if (frame.role == FrameRole::SETTLED) {
            const std::string path =
                keyFolder + "/" + session.name + "-" + std::to_string(frame.number) + ".bmp";
            if (save_bitmap(path.c_str(), frame.picture, nullptr) != 0) {
                // Passes through play() up to main, which ends the run; later sessions are not
                // played.
                throw std::runtime_error("cannot write " + path);
            }
        }
    });
    for (const std::string& step : session.steps) {
        player.play(step);
    }
    // 0 stands for a session after which the program still runs.
    writer.finish(player.ended() ? player.frames() : 0);
    if (before.frames.empty()) {
        return;
    }
    std::vector<int> changed;
    // Compares only the frames both versions have; a difference in length is told separately
    // below, as in "; 6 frames, were 8".
    for (size_t i = 0; i < hashes.size() && i < before.frames.size(); ++i) {
        if (hashes[i] != before.frames[i].hash) {
            changed.push_back(static_cast<int>(i) + 1);
        }
    }
    std::printf("%s: %s", session.name.c_str(),
                changed.empty() ? "no frame changed"
                                : ("frames " + ranges(changed) + " changed").c_str());
    if (hashes.size() != before.frames.size()) {
        std::printf("; %zu frames, were %zu", hashes.size(), before.frames.size());
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_expected FOLDER KEY_FOLDER [SESSION...]\n");
        return 2;
    }
    try {
        const std::vector<Session> sessions = readSessions(std::string(argv[1]) + "/sessions");
        if (argc == 3) {
            for (const Session& session : sessions) {
                write(argv[1], argv[2], session);
            }
        }
        // Without session names argc is 3 and this loop does nothing.
        for (int i = 3; i < argc; ++i) {
            write(argv[1], argv[2], findSession(sessions, argv[i]));
        }
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "write_expected: %s\n", error.what());
        return 1;
    }
    return 0;
}
