// The pictures in data/ come from make_pictures (tools/pictures/) and must fit the places
// where the game draws them.

#include "tests/headless.h"
#include "ui/mptr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const FILES[] = {
    "1_plomm_rot",       "2_plomm_rot",          "3_plomm_rot",
    "1_plomm_blau",      "2_plomm_blau",         "3_plomm_blau",
    "button_training",   "button_training_gedr", "button_duell",
    "button_duell_gedr", "button_hilfe",         "button_hilfe_gedr",
    "button_ok",         "button_ok_gedr",       "tuer",
    "mini_rot_sitzt",    "mini_rot_steht",       "mini_blau_sitzt",
    "mini_blau_steht",   "zwockel_pause",        "zwockel_steht",
    "sieger_rot",        "sieger_blau",          "sieger_zwockel",
};

std::string dataPath(const std::string& name) {
    return "data/" + name + ".tga";
}

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BITMAP* load(const std::string& name) {
    startHeadless();
    BITMAP* picture = load_bitmap(dataPath(name).c_str(), nullptr);
    EXPECT_NE(picture, nullptr) << name;
    return picture;
}

// A fresh folder under /tmp, removed with everything in it.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char pattern[] = "/tmp/pictures_test_XXXXXX";
        if (mkdtemp(pattern)) {
            path = pattern;
        }
    }
    ~TempFolder() {
        if (!path.empty()) {
            fs::remove_all(path);
        }
    }
};

TEST(Pictures, DataMatchesAFreshRunOfTheGenerator) {
    TempFolder fresh;
    ASSERT_FALSE(fresh.path.empty());
    const std::string command = std::string(MAKE_PICTURES) + " " + fresh.path.string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    for (const char* name : FILES) {
        const std::vector<char> expected = bytesOf(fresh.path / (std::string(name) + ".tga"));
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_TRUE(expected == bytesOf(dataPath(name))) << name << " differs from its source";
    }
    // Nothing more than the game's pictures is drawn.
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh.path), fs::directory_iterator()),
              static_cast<long>(std::size(FILES)));
}

TEST(Pictures, IconMatchesAFreshRunOfTheGenerator) {
    TempFolder fresh;
    ASSERT_FALSE(fresh.path.empty());
    const fs::path icon = fresh.path / "zwockel.xpm";
    const std::string command = std::string(MAKE_PICTURES) + " --icon " + icon.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<char> expected = bytesOf(icon);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(expected == bytesOf("desktop/zwockel.xpm")) << "the icon differs from its source";
}

// A pixel blended toward the mask colour shows as a pink fringe: its red and
// blue both stand far above its green although it is not the mask colour itself.
TEST(Pictures, NoPixelIsNearTheMaskColourWithoutBeingIt) {
    for (const char* name : FILES) {
        BITMAP_mptr picture(load(name));
        ASSERT_NE(picture.get(), nullptr);
        const int mask = bitmap_mask_color(picture.get());
        int nearMask = 0;
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                const int p = getpixel(picture.get(), x, y);
                if (p != mask && std::min(getr(p), getb(p)) - getg(p) > 80) {
                    ++nearMask;
                }
            }
        }
        EXPECT_EQ(nearMask, 0) << name;
    }
}

// Tokens lie on a field whose outline runs along their top and left edge, and
// a field of four or more has its count written in black from its centre.
TEST(Pictures, TokensFitAFieldAndLeaveItsOutlineAndCountVisible) {
    for (int i = 0; i < 6; ++i) {
        BITMAP_mptr token(load(FILES[i]));
        ASSERT_NE(token.get(), nullptr);
        EXPECT_EQ(token->w, 50) << FILES[i];
        EXPECT_EQ(token->h, 50) << FILES[i];
        const int mask = bitmap_mask_color(token.get());
        for (int k = 0; k < 50; ++k) {
            EXPECT_EQ(getpixel(token.get(), k, 0), mask) << FILES[i] << " top edge at " << k;
            EXPECT_EQ(getpixel(token.get(), 0, k), mask) << FILES[i] << " left edge at " << k;
        }
    }
    for (const char* name : {"3_plomm_rot", "3_plomm_blau"}) {
        BITMAP_mptr token(load(name));
        ASSERT_NE(token.get(), nullptr);
        const int mask = bitmap_mask_color(token.get());
        // Room for two digits of the 8x8 font.
        for (int y = 25; y < 33; ++y) {
            for (int x = 25; x < 41; ++x) {
                const int p = getpixel(token.get(), x, y);
                const int light = (30 * getr(p) + 59 * getg(p) + 11 * getb(p)) / 100;
                EXPECT_TRUE(p == mask || light >= 150) << name << " dark at " << x << "," << y;
            }
        }
    }
}

TEST(Pictures, ButtonRowEndsInsideTheWindowLeftOfTheDoor) {
    BITMAP_mptr training(load("button_training"));
    ASSERT_NE(training.get(), nullptr);
    const int w = training->w, h = training->h;
    for (int i = 6; i < 12; ++i) {
        BITMAP_mptr button(load(FILES[i]));
        ASSERT_NE(button.get(), nullptr);
        EXPECT_EQ(button->w, w) << FILES[i];
        EXPECT_EQ(button->h, h) << FILES[i];
    }
    BITMAP_mptr duel(load("button_duell"));
    ASSERT_NE(duel.get(), nullptr);
    const int helpX = w + duel->w + 90;
    EXPECT_LE(helpX + w, 700);
    EXPECT_LE(550 + h, 600);
}

// Each picture drawn at its place ends before the given edges (exclusive).
struct Place {
    const char* name;
    int x, y, right, bottom;
};

const Place PLACES[] = {
    {"button_ok", 520, 270, 663, 298},
    {"button_ok_gedr", 520, 270, 663, 298},
    {"tuer", 700, 450, 800, 600},
    {"mini_rot_sitzt", 10, 100, 172, 510},
    {"mini_rot_steht", 10, 100, 172, 510},
    {"sieger_rot", 10, 100, 172, 510},
    {"mini_blau_sitzt", 680, 100, 800, 450},
    {"mini_blau_steht", 680, 100, 800, 450},
    {"zwockel_pause", 680, 100, 800, 450},
    {"zwockel_steht", 680, 100, 800, 450},
    {"sieger_blau", 680, 100, 800, 450},
    {"sieger_zwockel", 680, 100, 800, 450},
};

TEST(Pictures, EachPictureFitsItsPlace) {
    for (const Place& place : PLACES) {
        BITMAP_mptr picture(load(place.name));
        ASSERT_NE(picture.get(), nullptr);
        EXPECT_LE(place.x + picture->w, place.right) << place.name;
        EXPECT_LE(place.y + picture->h, place.bottom) << place.name;
    }
    BITMAP_mptr ok(load("button_ok"));
    BITMAP_mptr okPressed(load("button_ok_gedr"));
    ASSERT_NE(ok.get(), nullptr);
    ASSERT_NE(okPressed.get(), nullptr);
    EXPECT_EQ(okPressed->w, ok->w);
    EXPECT_EQ(okPressed->h, ok->h);
}

} // namespace
