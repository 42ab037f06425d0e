// The page's scale of the game to a screen's device pixels where a whole
// number of them per game pixel does not fit, against means worked out by
// hand.

#include "web/allegro_stand_in/area_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A word as the page's canvas takes it: bytes red, green, blue, top.
std::uint32_t rgba(int r, int g, int b, int top = 255) {
    return static_cast<std::uint32_t>(top) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r);
}

// The game of gw x gh pixels scaled whole to w x h.
std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& game, int gw, int gh, int w,
                                  int h) {
    const web::AreaScale scale = web::areaScale(gw, gh, w, h);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    web::scaleArea(scale, game.data(), web::Box{0, 0, w, h}, out.data());
    return out;
}

TEST(AreaScale, EachDevicePixelIsTheMeanOfWhatItCoversRoundedHalfToEven) {
    struct Case {
        const char* what;
        // The game's width and height, then the screen's.
        int sizes[4];
        std::vector<std::uint32_t> game, expected;
    };
    const Case cases[] = {
        // Two pixels over three: the middle one half of each. 30.5 and 15.5
        // go to the even 30 and 16; a game pixel's top byte is not shown.
        {"2 x 1 to 3 x 1",
         {2, 1, 3, 1},
         {rgba(10, 20, 31, 0), rgba(20, 41, 0, 7)},
         {rgba(10, 20, 31), rgba(15, 30, 16), rgba(20, 41, 0)}},
        // Three over four: the inner two a third and two thirds of their
        // neighbours, 170, 180, 5/3 to 2 and 4/3 to 1.
        {"3 x 1 to 4 x 1",
         {3, 1, 4, 1},
         {rgba(0, 1, 9), rgba(255, 2, 9), rgba(30, 0, 9)},
         {rgba(0, 1, 9), rgba(170, 2, 9), rgba(180, 1, 9), rgba(30, 0, 9)}},
        // Two by two over three by three: the corners each one pixel, the
        // edges' middles the mean of two (100.5 to 100, 101.5 to 102, 102.5
        // to 102), the centre the mean of all four (101.5 to 102).
        {"2 x 2 to 3 x 3",
         {2, 2, 3, 3},
         {rgba(100, 0, 0), rgba(101, 0, 0), rgba(103, 0, 0), rgba(102, 0, 0)},
         {rgba(100, 0, 0), rgba(100, 0, 0), rgba(101, 0, 0), rgba(102, 0, 0), rgba(102, 0, 0),
          rgba(102, 0, 0), rgba(103, 0, 0), rgba(102, 0, 0), rgba(102, 0, 0)}},
        // Taller only: across each device pixel is one game pixel.
        {"1 x 2 to 1 x 3",
         {1, 2, 1, 3},
         {rgba(0, 0, 200), rgba(0, 0, 101)},
         {rgba(0, 0, 200), rgba(0, 0, 150), rgba(0, 0, 101)}},
    };
    for (const Case& each : cases) {
        const int* size = each.sizes;
        EXPECT_EQ(scaled(each.game, size[0], size[1], size[2], size[3]), each.expected)
            << each.what;
    }
}

TEST(AreaScale, ADevicePixelOverAnyOneDifferingGamePixelIsTheirMean) {
    // The centre of two by two over three by three covers a quarter of
    // each: 8, 4 and 2 give 2, 1 and 0.5 to 0.
    for (int differing = 0; differing < 4; ++differing) {
        std::vector<std::uint32_t> game(4, rgba(0, 0, 0));
        game[differing] = rgba(8, 4, 2);
        EXPECT_EQ(scaled(game, 2, 2, 3, 3)[4], rgba(2, 1, 0)) << "game pixel " << differing;
    }
}

TEST(AreaScale, AChangedBoxRedrawsAllThatItChangesAndNothingElse) {
    // The page's own screen: 800 x 600 to 1176 x 882, 1.47 device pixels
    // per game pixel. Game pixels 10 to 11 across and 20 to 21 down lie
    // under device pixels 14.7 to 16.17 and 29.4 to 30.87.
    const int gw = 800, gh = 600, w = 1176, h = 882;
    const web::AreaScale scale = web::areaScale(gw, gh, w, h);
    const web::Box box = web::deviceBox(scale, web::Box{10, 20, 11, 21});
    EXPECT_EQ(box.x0, 14);
    EXPECT_EQ(box.x1, 17);
    EXPECT_EQ(box.y0, 29);
    EXPECT_EQ(box.y1, 31);

    std::vector<std::uint32_t> game(static_cast<std::size_t>(gw) * gh, rgba(50, 60, 70));
    std::vector<std::uint32_t> out = scaled(game, gw, gh, w, h);
    game[20 * gw + 10] = rgba(250, 0, 0);
    web::scaleArea(scale, game.data(), box, out.data());
    EXPECT_EQ(out, scaled(game, gw, gh, w, h));

    // Outside the box nothing is written.
    std::vector<std::uint32_t> untouched(out.size(), 1);
    web::scaleArea(scale, game.data(), box, untouched.data());
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const bool inside = i >= box.x0 && i < box.x1 && j >= box.y0 && j < box.y1;
            ASSERT_EQ(untouched[static_cast<std::size_t>(j) * w + i] == 1, !inside)
                << "device pixel " << i << ", " << j;
        }
    }
}

} // namespace
