/*
 * Checks a button through what it draws and what its press test returns, never through its inner
 * state. Each test builds the button from two solid-coloured pictures made by the fixture, sets
 * Allegro's global mouse_b by hand, calls testPress or setEnabled, and then draws on an off-screen
 * bitmap whose pixels tell which picture appeared. mouse_b and Allegro's blender are global, so
 * tests set the values they depend on before using them.
 */
#include "testkit/headless.h"
#include "ui/button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The button sits at (100, 50) with a 40 x 20 normal picture. The pressed
// picture is larger on purpose: the press area comes from the normal one only.
constexpr int LEFT = 100;
constexpr int TOP = 50;
constexpr int WIDTH = 40;
constexpr int HEIGHT = 20;

// What look() can read off the target. NOTHING also stands for an unexpected colour, but then the
// test has already been marked as failed.
enum Look { NOTHING, NORMAL, PRESSED, GREYED };

// Channel of a picture pixel lit towards grey 160 with intensity 160.
int greyed(int channel) {
    // A channel above 160 darkens and one below it brightens: 250 gives 250 - 56 = 194, 20 gives
    // 107 and 10 gives 104. The division truncates towards zero.
    return channel + (160 - channel) * 160 / 255;
}

// One step of slack per channel, because a blender may round differently from the integer formula
// in greyed().
bool near(int actual, int expected) {
    return std::abs(actual - expected) <= 1;
}

bool sameColour(int pixel, int r, int g, int b) {
    return near(getr(pixel), r) && near(getg(pixel), g) && near(getb(pixel), b);
}

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startHeadless();
        // The global keeps its value from the test before, so a test that ended with a button down
        // would otherwise leak into this one.
        mouse_b = 0;
        normal = create_bitmap(WIDTH, HEIGHT);
        clear_to_color(normal, makecol(250, 20, 10));
        // One transparent column, to show that the mask survives greying.
        vline(normal, 3, 0, HEIGHT - 1, bitmap_mask_color(normal));
        pressed = create_bitmap(60, 30);
        clear_to_color(pressed, makecol(0, 200, 0));
        // Large enough for the pressed picture too, which would reach to (160, 80), so a wrong
        // picture shows up instead of being clipped.
        target = create_bitmap(200, 100);
    }

    // The fixture owns the pictures. Buttons are locals of the test body, so they are gone by the
    // time this runs.
    void TearDown() override {
        destroy_bitmap(normal);
        destroy_bitmap(pressed);
        destroy_bitmap(target);
    }

    // Draws the button on a blank target and tells which look it showed.
    Look look(const Button& button) {
        clear_to_color(target, background);
        button.draw(target);
        // This point lies inside both pictures and left of the transparent column 3, so a
        // background pixel here means that nothing was drawn.
        const int pixel = getpixel(target, LEFT + 1, TOP + 1);
        if (pixel == background) {
            return NOTHING;
        }
        if (sameColour(pixel, 250, 20, 10)) {
            return NORMAL;
        }
        if (sameColour(pixel, 0, 200, 0)) {
            return PRESSED;
        }
        if (sameColour(pixel, greyed(250), greyed(20), greyed(10))) {
            return GREYED;
        }
        ADD_FAILURE() << "unexpected colour " << getr(pixel) << ", " << getg(pixel) << ", "
                      << getb(pixel);
        return NOTHING;
    }

    BITMAP* normal = nullptr;
    BITMAP* pressed = nullptr;
    BITMAP* target = nullptr;
    const int background = makecol(0, 0, 255);
};

TEST_F(ButtonTest, NewButtonShowsItsNormalPicture) {
    Button button(normal, pressed, LEFT, TOP);
    EXPECT_EQ(look(button), NORMAL);
    EXPECT_EQ(getpixel(target, LEFT + 3, TOP + 1), background); // transparent column
    EXPECT_EQ(getpixel(target, LEFT + WIDTH - 1, TOP + HEIGHT - 1), makecol(250, 20, 10));
    EXPECT_EQ(getpixel(target, LEFT + WIDTH, TOP + HEIGHT), background);
}

// Both far edges count as inside: x = 140 and y = 70 hit, while 141 and 71 miss. The table also
// checks that a press ends when the mouse button is up or the point has left the area.
TEST_F(ButtonTest, PressAreaIncludesOnePixelBeyondRightAndBottom) {
    struct Case {
        ButtonState before;
        bool leftDown;
        int x, y;
        bool hit;
        Look after;
    };
    const Case cases[] = {
        {BUTTON_ENABLED, true, LEFT, TOP, true, PRESSED},
        {BUTTON_ENABLED, true, LEFT + WIDTH, TOP + HEIGHT, true, PRESSED},
        {BUTTON_ENABLED, true, LEFT + WIDTH, TOP, true, PRESSED},
        {BUTTON_ENABLED, true, LEFT + 20, TOP + 10, true, PRESSED},
        {BUTTON_ENABLED, true, LEFT - 1, TOP, false, NORMAL},
        {BUTTON_ENABLED, true, LEFT, TOP - 1, false, NORMAL},
        {BUTTON_ENABLED, true, LEFT, TOP + HEIGHT + 1, false, NORMAL},
        {BUTTON_ENABLED, true, LEFT + WIDTH + 1, TOP, false, NORMAL},
        {BUTTON_ENABLED, true, LEFT + 50, TOP + 25, false, NORMAL}, // on the pressed picture only
        {BUTTON_ENABLED, false, LEFT + 20, TOP + 10, false, NORMAL},
        {BUTTON_PRESSED, true, LEFT + 20, TOP + 10, true, PRESSED},
        {BUTTON_PRESSED, false, LEFT + 20, TOP + 10, false, NORMAL},
        {BUTTON_PRESSED, true, LEFT - 1, TOP, false, NORMAL},
        {BUTTON_DISABLED, true, LEFT + 20, TOP + 10, false, GREYED},
        {BUTTON_DISABLED, true, LEFT, TOP, false, GREYED},
        {BUTTON_DISABLED, false, LEFT + 20, TOP + 10, false, GREYED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.before << ", left button " << c.leftDown
                                        << ", point (" << c.x << ", " << c.y << ")");
        // A new button for each case, so that no state carries over from the row before.
        Button button(normal, pressed, LEFT, TOP);
        if (c.before == BUTTON_PRESSED) {
            // The pressed state is reached by a real press at the corner, whatever mouse button
            // the row itself asks for; that is set only afterwards.
            mouse_b = 1;
            ASSERT_TRUE(button.testPress(LEFT, TOP));
            ASSERT_EQ(look(button), PRESSED);
        } else if (c.before == BUTTON_DISABLED) {
            button.setEnabled(false);
        }
        mouse_b = c.leftDown ? 1 : 0;

        // Must come before look(), since testPress is what changes the state that is then drawn.
        EXPECT_EQ(button.testPress(c.x, c.y), c.hit);
        EXPECT_EQ(look(button), c.after);
    }
}

// mouse_b is a bit mask: 2 is the right button alone, 3 is left and right together, which still
// counts as a left press.
TEST_F(ButtonTest, OnlyTheLeftMouseButtonPresses) {
    Button button(normal, pressed, LEFT, TOP);
    mouse_b = 2;
    EXPECT_FALSE(button.testPress(LEFT + 1, TOP + 1));
    mouse_b = 3;
    EXPECT_TRUE(button.testPress(LEFT + 1, TOP + 1));
}

// The mouse button stays down throughout, so each change of look comes from setEnabled or from a
// further testPress.
TEST_F(ButtonTest, SetEnabledOverridesAPress) {
    Button button(normal, pressed, LEFT, TOP);
    mouse_b = 1;
    ASSERT_TRUE(button.testPress(LEFT, TOP));
    button.setEnabled(true);
    EXPECT_EQ(look(button), NORMAL);

    ASSERT_TRUE(button.testPress(LEFT, TOP));
    button.setEnabled(false);
    EXPECT_EQ(look(button), GREYED);
    EXPECT_FALSE(button.testPress(LEFT, TOP));

    button.setEnabled(true);
    EXPECT_TRUE(button.testPress(LEFT, TOP));
}

TEST_F(ButtonTest, DisabledButtonIsLitTowardsGreyAndKeepsItsMask) {
    Button button(normal, pressed, LEFT, TOP);
    button.setEnabled(false);
    ASSERT_EQ(look(button), GREYED);

    // The corner opposite to the one look() samples, so the greying is checked at both ends of the
    // picture.
    const int body = getpixel(target, LEFT + WIDTH - 1, TOP + HEIGHT - 1);
    EXPECT_TRUE(sameColour(body, greyed(250), greyed(20), greyed(10)))
        << getr(body) << ", " << getg(body) << ", " << getb(body);
    EXPECT_EQ(getpixel(target, LEFT + 3, TOP + 5), background);
    EXPECT_EQ(getpixel(target, LEFT - 1, TOP), background);
    EXPECT_EQ(getpixel(target, LEFT + WIDTH, TOP + HEIGHT), background);
}

TEST_F(ButtonTest, DisabledDrawLeavesTheGreyBlenderSet) {
    Button button(normal, pressed, LEFT, TOP);
    button.setEnabled(false);
    // A different blender goes in first, so the checks below can pass only if the draw replaced
    // it.
    set_trans_blender(0, 0, 0, 40);
    button.draw(target);

    BITMAP* probe = create_bitmap(1, 1);
    // Lit drawing of black shows the blender's colour at its intensity.
    clear_to_color(probe, makecol(0, 0, 0));
    // The probe goes to the target's top left, clear of the button. Black lit with intensity 160
    // towards grey 160 gives greyed(0) = 100; the intensity of 40 set above would give about 25.
    draw_sprite_ex(target, probe, 0, 0, DRAW_SPRITE_LIT, DRAW_SPRITE_NO_FLIP);
    const int lit = getpixel(target, 0, 0);
    EXPECT_TRUE(sameColour(lit, greyed(0), greyed(0), greyed(0)))
        << getr(lit) << ", " << getg(lit) << ", " << getb(lit);

    // Translucent drawing of white on grey 100 shows the translucency blender.
    clear_to_color(probe, makecol(255, 255, 255));
    putpixel(target, 1, 0, makecol(100, 100, 100));
    draw_trans_sprite(target, probe, 1, 0);
    const int blended = getpixel(target, 1, 0);
    // White over grey 100 at 160 of 255: 155 * 160 / 255 is 97, so 197 is expected.
    const int expected = 100 + 155 * 160 / 255;
    EXPECT_TRUE(sameColour(blended, expected, expected, expected))
        << getr(blended) << ", " << getg(blended) << ", " << getb(blended);
    destroy_bitmap(probe);
}

// Missing pictures must not crash the button or stop its state from changing: a press can succeed
// while nothing is drawn.
TEST_F(ButtonTest, NullPicturesDrawNothing) {
    Button button(nullptr, nullptr, LEFT, TOP);
    mouse_b = 1;
    EXPECT_FALSE(button.testPress(LEFT + 1, TOP));
    EXPECT_FALSE(button.testPress(LEFT, TOP + 1));
    EXPECT_EQ(look(button), NOTHING);
    EXPECT_TRUE(button.testPress(LEFT, TOP)); // size 0: only its own corner
    EXPECT_EQ(look(button), NOTHING);
    button.setEnabled(false);
    EXPECT_EQ(look(button), NOTHING);

    // The normal picture alone still gives the press area its size, but a pressed button does not
    // fall back on drawing it.
    Button withoutPressed(normal, nullptr, LEFT, TOP);
    ASSERT_TRUE(withoutPressed.testPress(LEFT + WIDTH, TOP + HEIGHT));
    EXPECT_EQ(look(withoutPressed), NOTHING);
}

} // namespace
