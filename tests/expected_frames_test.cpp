// Every session of tests/expected/sessions played from program start, each
// frame compared with the one kept in tests/expected: frames that were
// checked by eye, against the layout and the README's screenshots, rather
// than drawn by the code under test.

#include "testkit/expected_frames.h"
#include "testkit/failed_pictures.h"
#include "testkit/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {} // namespace

// A session shows by its name where a test fails.
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

namespace {

class ExpectedFramesTest : public ::testing::TestWithParam<Session> {};

TEST_P(ExpectedFramesTest, ShowsEveryFrameAsKept) {
    const Session& session = GetParam();
    FrameCheck check(EXPECTED_FOLDER, session, failedPicturesFolder(session.name));
    SessionPlayer player([&check](const SessionFrame& frame) { check.see(frame); });
    for (const std::string& step : session.steps) {
        try {
            player.play(step);
        } catch (const std::runtime_error& error) {
            // A game that went otherwise, say one ended early: its frames
            // tell what went wrong first.
            const std::string frames = check.result(player.frames(), player.ended());
            FAIL() << "session " << session.name << ", " << error.what()
                   << (frames.empty() ? "" : "; before that, " + frames);
        }
    }
    const std::string result = check.result(player.frames(), player.ended());
    if (!result.empty()) {
        ADD_FAILURE() << result;
    }
}

// Frames kept for "start help", checked against other steps played: the
// check must tell each way a session can go otherwise.
std::string checkAgainstKept(const std::vector<std::string>& played, TempFolder& keep) {
    TempFolder folder;
    const Session kept{"kept", {"start", "help"}};
    {
        ExpectedWriter writer(folder.path(), kept);
        SessionPlayer player([&writer](const SessionFrame& frame) { writer.add(frame); });
        for (const std::string& step : kept.steps) {
            player.play(step);
        }
        writer.finish(0);
    }
    const Session session{"kept", played};
    FrameCheck check(folder.path(), session, keep.path());
    SessionPlayer player([&check](const SessionFrame& frame) { check.see(frame); });
    for (const std::string& step : played) {
        player.play(step);
    }
    return check.result(player.frames(), player.ended());
}

TEST(FrameCheckTest, TellsEachWayASessionGoesOtherwise) {
    // The start is two frames, a click on a button six: four held, the one
    // after, and the one that stays.
    const struct {
        std::vector<std::string> played;
        std::string result;
    } cases[] = {
        {{"start", "help"}, ""},
        {{"start", "duel"}, "session kept, frame 3 (step 1:duel): "},
        {{"start"}, "session kept: 2 frames shown, expected 8"},
        {{"start", "help", "help"}, "session kept: 14 frames shown, expected 8"},
        {{"start", "esc"}, "session kept: the program ended in frame 3, expected it to go on"},
    };
    for (const auto& each : cases) {
        TempFolder keep;
        const std::string result = checkAgainstKept(each.played, keep);
        EXPECT_EQ(result.substr(0, each.result.size()), each.result) << result;
        EXPECT_EQ(result.empty(), each.result.empty()) << result;
    }
}

TEST(FrameCheckTest, KeepsThePicturesOfTheFirstFrameThatDiffers) {
    TempFolder keep;
    const std::string result = checkAgainstKept({"start", "duel"}, keep);
    EXPECT_NE(result.find("pixels differ, the first at ("), std::string::npos) << result;
    for (const char* picture : {"expected", "got", "difference"}) {
        const std::string path = keep.file(std::string("kept-3-") + picture + ".bmp");
        EXPECT_NE(result.find(path), std::string::npos) << result;
        EXPECT_TRUE(std::ifstream(path).good()) << path;
    }
}

TEST(SessionPlayerTest, RefusesAStepItCannotPlay) {
    const struct {
        std::vector<std::string> steps;
        std::string error;
    } cases[] = {
        {{"start", "hilfe"}, "step 1 (hilfe): no such step"},
        {{"down:field:4"}, "step 0 (down:field:4): no such step"},
        {{"upto:nowhere"}, "step 0 (upto:nowhere): no state named nowhere"},
        {{"help*0"}, "step 0 (help*0): no such count of times"},
        {{"help*2x"}, "step 0 (help*2x): no such count of times"},
        {{"start", "game"}, "step 1 (game): no game is running"},
        {{"duel", "game"}, "step 1 (game): it is not Red's turn"},
        {{"esc", "start"}, "step 1 (start): the program has ended"},
    };
    for (const auto& each : cases) {
        SessionPlayer player(nullptr);
        std::string error;
        try {
            for (const std::string& step : each.steps) {
                player.play(step);
            }
        } catch (const std::runtime_error& thrown) {
            error = thrown.what();
        }
        EXPECT_EQ(error, each.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ExpectedFramesTest,
                         ::testing::ValuesIn(readSessions(EXPECTED_FOLDER "/sessions")),
                         [](const ::testing::TestParamInfo<Session>& info) {
                             return info.param.name;
                         });

} // namespace
