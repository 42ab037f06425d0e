// Every session of tests/expected/sessions played from program start, each
// frame compared with the one kept in tests/expected: frames that were
// checked by eye, against the layout and the README's screenshots, rather
// than drawn by the code under test.

#include "testkit/expected_frames.h"
#include "testkit/temp_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {} // namespace

// A session shows by its name where a test fails.
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

namespace {

class ExpectedFramesTest : public ::testing::TestWithParam<Session> {};

TEST_P(ExpectedFramesTest, ShowsEveryFrameAsKept) {
    const Session& session = GetParam();
    TempFolder folder;
    FrameCheck check(EXPECTED_FOLDER, session, folder.path());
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
        folder.keep();
        ADD_FAILURE() << result;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ExpectedFramesTest,
                         ::testing::ValuesIn(readSessions(EXPECTED_FOLDER "/sessions")),
                         [](const ::testing::TestParamInfo<Session>& info) {
                             return info.param.name;
                         });

} // namespace
