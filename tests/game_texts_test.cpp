#include "testkit/game_test.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

// This test is linked with --wrap=textprintf_ex, so every text the game
// writes comes here first and is recorded, as the player would read it.
namespace {
std::set<std::string> written;
}

extern "C" void __real_textprintf_ex(BITMAP* target, const FONT* f, int x, int y, int colour,
                                     int background, const char* format, ...);

extern "C" void __wrap_textprintf_ex(BITMAP* target, const FONT* f, int x, int y, int colour,
                                     int background, const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    written.insert(text);
    __real_textprintf_ex(target, f, x, y, colour, background, "%s", text);
}

namespace {

// The browser build's font has glyphs for printable ASCII alone, each the
// native font's (web_layer_test); anything else it draws as '^'.
std::string outsideBothFonts(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c < ' ' || c > '~') {
            char why[80];
            std::snprintf(why, sizeof why, "byte 0x%02x at %zu", c, i);
            return why;
        }
    }
    return "";
}

class GameTextsTest : public GameTest {
  protected:
    void SetUp() override { written.clear(); }
};

// Every kind of text in one session: the counts and the move count, a
// refusal, the help box.
TEST_F(GameTextsTest, EveryTextIsOneThatTheBrowsersFontDrawsAlike) {
    frameUp();
    click(duelX(), rowY());
    clickField(0, 0);                // Red
    frameDown(fieldX(0), fieldY(0)); // Blue tries Red's field: the refusal
    frameUp();
    click(helpX(), rowY());
    ASSERT_TRUE(flow.helpOpen);
    frameUp();
    ASSERT_FALSE(written.empty());
    for (const std::string& text : written) {
        EXPECT_EQ(outsideBothFonts(text), "")
            << "in the text \"" << text << "\", which the browser would draw otherwise";
    }
}

} // namespace
