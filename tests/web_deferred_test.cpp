// The browser build's drawing that waits for the frame's end: the screen must
// hold every frame exactly as drawn at once would give it, and the page must
// get a frame again only when its calls changed.

#include "web/allegro_stand_in/allegro_stand_in.h"
#include "web/allegro_stand_in/canvas.h"
#include "web/allegro_stand_in/drawing.h"
#include "web/allegro_stand_in/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

// Stands in for the page: counts the frames shown, and keeps the last one
// with the box said to hold all that changed.
int presented = 0;
std::vector<std::uint32_t> presentedPixels;
web::Box presentedChange;
void web::showFrame(const std::uint32_t* pixels, int w, int h, const web::Box& changed) {
    ++presented;
    presentedPixels.assign(pixels, pixels + w * h);
    presentedChange = changed;
}

namespace {

constexpr int W = 64;
constexpr int H = 48;

// What a frame shows, as the game's frames vary.
struct Scene {
    int spriteX = 5;
    std::string text = "Summe: 3";
    int alpha = 100;
    std::uint32_t background = 0x203040;
};

using Pixels = std::vector<std::uint32_t>;

Pixels pixelsOf(const BITMAP* bitmap) {
    return Pixels(bitmap->pixels.get(), bitmap->pixels.get() + bitmap->w * bitmap->h);
}

struct WebDeferredTest : testing::Test {
    BITMAP* back = nullptr;
    BITMAP* sprite = nullptr;

    void SetUp() override {
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, W, H, 0, 0), 0);
        back = create_bitmap(W, H);
        sprite = create_bitmap(7, 5);
        for (int y = 0; y < sprite->h; ++y) {
            for (int x = 0; x < sprite->w; ++x) {
                // Every third pixel a hole.
                _putpixel32(sprite, x, y, (x + y) % 3 ? 0x112233 * (x + 1) + y : 0xFF00FF);
            }
        }
        presented = 0;
    }

    void TearDown() override {
        destroy_bitmap(sprite);
        destroy_bitmap(back);
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }

    // The game's way: a whole frame on the back buffer, then onto the screen.
    void show(const Scene& scene) {
        clear_to_color(back, scene.background);
        rectfill(back, 2, 3, 40, 20, 0x00AA00);
        draw_sprite(back, sprite, scene.spriteX, 8);
        set_trans_blender(255, 255, 255, scene.alpha);
        draw_sprite_ex(back, sprite, 30, 30, DRAW_SPRITE_LIT, DRAW_SPRITE_NO_FLIP);
        rect(back, 1, 1, W - 2, H - 2, 0xC0C0C0);
        textprintf_ex(back, font, 4, 36, 0xFF0000, -1, "%s", scene.text.c_str());
        blit(back, screen, 0, 0, 0, 0, W, H);
    }

    // The same frame drawn at once.
    Pixels expected(const Scene& scene) const {
        Pixels pixels(W * H);
        const web::Surface target{pixels.data(), W, H};
        const web::Surface from{sprite->pixels.get(), sprite->w, sprite->h};
        web::fill(target, scene.background);
        web::fillRect(target, 2, 3, 40, 20, 0x00AA00);
        web::drawMasked(target, from, scene.spriteX, 8);
        web::drawLit(target, from, 30, 30, 0xFFFFFF, scene.alpha);
        web::outlineRect(target, 1, 1, W - 2, H - 2, 0xC0C0C0);
        web::drawText(target, 4, 36, 0xFF0000, -1, scene.text.c_str());
        return pixels;
    }

    // After a frame, one more whose change is made by change: the page must
    // get it once, as drawn at once, and told of every pixel that changed.
    // Returns the box it was told of.
    web::Box expectShownAgain(const std::function<void(Scene&)>& change) {
        Scene scene;
        show(scene);
        const Pixels before = presentedPixels;
        presented = 0;
        change(scene);
        show(scene);
        EXPECT_EQ(presented, 1);
        EXPECT_EQ(pixelsOf(screen), expected(scene));
        expectChangesWithin(before, presentedPixels, presentedChange);
        return presentedChange;
    }

    static void expectChangesWithin(const Pixels& before, const Pixels& now, web::Box box) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                if (!inside && before[y * W + x] != now[y * W + x]) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside (" << box.x0
                                  << ", " << box.y0 << ") to (" << box.x1 << ", " << box.y1 << ")";
                    return;
                }
            }
        }
    }
};

TEST_F(WebDeferredTest, ShowsTheSameFrameOnce) {
    const Scene scene;
    show(scene);
    show(scene);
    show(scene);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(pixelsOf(screen), expected(scene));
}

// Each change with the part of the frame it must stay within: where the
// sprite stood and stands, the text, the lit sprite, the whole frame.
TEST_F(WebDeferredTest, ShowsEveryChangeOfACallWithWhereItChanged) {
    const std::vector<std::tuple<const char*, std::function<void(Scene&)>, web::Box>> changes = {
        {"sprite moved", [](Scene& s) { s.spriteX += 1; }, web::Box{5, 8, 13, 13}},
        {"text", [](Scene& s) { s.text = "Summe: 4"; }, web::Box{4, 36, 68, 44}},
        {"text shorter", [](Scene& s) { s.text = "Summe"; }, web::Box{4, 36, 68, 44}},
        {"light's alpha", [](Scene& s) { s.alpha = 101; }, web::Box{30, 30, 37, 35}},
        {"background", [](Scene& s) { s.background += 1; }, web::Box{0, 0, W, H}},
    };
    for (const auto& [what, change, within] : changes) {
        SCOPED_TRACE(what);
        const web::Box told = expectShownAgain(change);
        EXPECT_TRUE(told.x0 >= within.x0 && told.y0 >= within.y0 && told.x1 <= within.x1 &&
                    told.y1 <= within.y1)
            << "told of (" << told.x0 << ", " << told.y0 << ") to (" << told.x1 << ", " << told.y1
            << ")";
    }
}

// The calls are the same, but what they draw is not.
TEST_F(WebDeferredTest, ShowsTheFrameAgainWhenItsSpriteChanged) {
    const std::vector<std::pair<const char*, std::function<void(BITMAP*)>>> changes = {
        {"one pixel", [](BITMAP* b) { _putpixel32(b, 1, 1, 0x00FFFF); }},
        {"cleared", [](BITMAP* b) { clear_to_color(b, 0x808080); }},
        {"drawn on", [](BITMAP* b) { rectfill(b, 0, 0, 2, 2, 0x0000FF); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        expectShownAgain([&](Scene&) { change(sprite); });
    }
}

TEST_F(WebDeferredTest, ShowsTheFrameAgainOverWhatWasDrawnOnTheScreen) {
    const std::vector<std::pair<const char*, std::function<void()>>> draws = {
        {"drawn on", [] { rectfill(screen, 0, 0, 9, 9, 0x0000FF); }},
        {"cleared", [] { clear_to_color(screen, 0); }},
        {"part blitted", [this] { blit(sprite, screen, 0, 0, 3, 3, 4, 4); }},
    };
    for (const auto& [what, draw] : draws) {
        SCOPED_TRACE(what);
        const Scene scene;
        show(scene);
        draw();
        presented = 0;
        show(scene);
        EXPECT_EQ(presented, 1);
        EXPECT_EQ(pixelsOf(screen), expected(scene));
    }
}

// A frame that reads the screen reads the frame before it: the same calls
// draw another frame each time.
TEST_F(WebDeferredTest, ShowsEachFrameThatReadsTheScreen) {
    using Read = std::function<void(BITMAP * back)>;
    using ReadAtOnce = std::function<void(web::Surface back, web::Surface screen)>;
    const std::vector<std::tuple<const char*, Read, ReadAtOnce>> reads = {
        {"copied", [](BITMAP* b) { blit(screen, b, 0, 0, 1, 0, W - 1, H); },
         [](web::Surface b, web::Surface s) { web::copy(s, b, 0, 0, 1, 0, W - 1, H); }},
        {"drawn as a sprite", [](BITMAP* b) { draw_sprite(b, screen, 1, 0); },
         [](web::Surface b, web::Surface s) { web::drawMasked(b, s, 1, 0); }},
        {"lit",
         [](BITMAP* b) {
             set_trans_blender(255, 255, 255, 40);
             draw_sprite_ex(b, screen, 1, 0, DRAW_SPRITE_LIT, DRAW_SPRITE_NO_FLIP);
         },
         [](web::Surface b, web::Surface s) { web::drawLit(b, s, 1, 0, 0xFFFFFF, 40); }},
    };
    for (const auto& [what, read, readAtOnce] : reads) {
        SCOPED_TRACE(what);
        show(Scene());
        Pixels want = pixelsOf(screen);
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE(frame);
            // Each frame one blue pixel more on the left of the one before.
            clear_to_color(back, 0x203040);
            read(back);
            rectfill(back, 0, 0, 0, 0, 0x0000FF);
            blit(back, screen, 0, 0, 0, 0, W, H);

            Pixels next(W * H);
            const web::Surface target{next.data(), W, H};
            web::fill(target, 0x203040);
            readAtOnce(target, web::Surface{want.data(), W, H});
            web::fillRect(target, 0, 0, 0, 0, 0x0000FF);
            want = next;
            EXPECT_EQ(pixelsOf(screen), want);
        }
    }
}

// What waits is drawn as it would have been at once: before its pixels are
// read, and before a bitmap that it reads changes.
TEST_F(WebDeferredTest, DrawsWhatWaitsBeforeItIsReadOrItsSpriteChanges) {
    show(Scene());
    Pixels want(W * H);
    web::fill(web::Surface{want.data(), W, H}, 0x445566);
    web::drawMasked(web::Surface{want.data(), W, H},
                    web::Surface{sprite->pixels.get(), sprite->w, sprite->h}, 20, 20);

    clear_to_color(back, 0x445566);
    draw_sprite(back, sprite, 20, 20);
    clear_to_color(sprite, 0x000001);
    BITMAP* copy = create_bitmap(W, H);
    blit(back, copy, 0, 0, 0, 0, W, H);
    EXPECT_EQ(pixelsOf(copy), want);
    destroy_bitmap(copy);
}

} // namespace
