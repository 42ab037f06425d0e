// The pictures in data/ come from make_pictures (tools/pictures/) and must fit the places
// where the game draws them.

#include "platform/icon_pixels.h"
#include "testkit/headless.h"
#include "testkit/temp_folder.h"
#include "ui/layout.h"
#include "ui/mptr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const TOKENS[] = {
    "1_plomm_rot", "2_plomm_rot", "3_plomm_rot", "1_plomm_blau", "2_plomm_blau", "3_plomm_blau",
};
const char* const ROW_BUTTONS[] = {
    "button_training",   "button_training_gedr", "button_duell",
    "button_duell_gedr", "button_hilfe",         "button_hilfe_gedr",
};
// The full set the generator has to draw, as names without folder or extension. The first test
// compares this count with the number of entries in the fresh folder, so a picture added to the
// generator or dropped from it has to change here too.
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

// The path is relative, so the tests have to run in the folder that holds data/, and likewise
// desktop/, windows/ and web/.
std::string dataPath(const std::string& name) {
    return "data/" + name + ".tga";
}

// A file that cannot be opened gives an empty vector instead of an error. Callers therefore assert
// that the expected bytes are not empty, since two missing files would otherwise compare as equal.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller owns the bitmap and puts it into a BITMAP_mptr. ASSERT cannot be used in a function
// that returns a value, so a failed load is reported and null still comes back; each caller
// asserts on it before reading the picture.
BITMAP* load(const std::string& name) {
    startHeadless();
    BITMAP* picture = load_bitmap(dataPath(name).c_str(), nullptr);
    EXPECT_NE(picture, nullptr) << name;
    return picture;
}

// Each way of running the generator, and the committed files that it must
// draw again byte for byte, and nothing more: the game's pictures, the
// desktop's and Windows' icons, the browser app's icons.
TEST(Pictures, CommittedPicturesMatchAFreshRunOfTheGenerator) {
    struct Run {
        const char* option;
        const char* file; // written into the fresh folder; empty: the folder itself
        std::vector<std::string> committed;
    };
    std::vector<std::string> data;
    for (const char* name : FILES) {
        data.push_back(dataPath(name));
    }
    const Run runs[] = {
        {"", "", data},
        {"--icon", "zwockel.xpm", {"desktop/zwockel.xpm"}},
        {"--icon", "zwockel.ico", {"windows/zwockel.ico"}},
        {"--app-icons",
         "",
         {"web/app/zwockel-180.png", "web/app/zwockel-192.png", "web/app/zwockel-512.png",
          "web/app/zwockel-64.png"}},
    };
    for (const Run& run : runs) {
        TempFolder fresh;
        const std::string output = *run.file ? fresh.file(run.file) : fresh.path();
        const std::string command = std::string(MAKE_PICTURES) + " " + run.option + " " + output;
        SCOPED_TRACE(command);
        ASSERT_EQ(std::system(command.c_str()), 0);
        for (const std::string& committed : run.committed) {
            const std::vector<char> expected =
                bytesOf(fs::path(fresh.path()) / fs::path(committed).filename());
            ASSERT_FALSE(expected.empty()) << committed;
            EXPECT_TRUE(expected == bytesOf(committed)) << committed << " differs from its source";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(fresh.path()), fs::directory_iterator()),
                  static_cast<long>(run.committed.size()));
    }
}

// The pixels of an XPM icon as 0xAARRGGBB, row by row; "None" is transparent.
std::vector<std::uint32_t> xpmPixels(const std::vector<char>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines; // the quoted strings
    // Each pass takes the text between an opening quote and the next quote, then looks for another
    // opening one behind it. In "ab","c" the first pass finds 0 and 3 and takes ab, the second
    // finds 5 and 7 and takes c. This relies on quotes that come in pairs and are not escaped.
    for (std::size_t start = text.find('"'); start != std::string::npos;) {
        const std::size_t end = text.find('"', start + 1);
        lines.push_back(text.substr(start + 1, end - start - 1));
        start = text.find('"', end + 1);
    }
    // The pointers refer into lines, so they are collected after it has stopped growing; a later
    // push_back could move the strings and leave them dangling.
    std::vector<const char*> strings;
    for (const std::string& line : lines) {
        strings.push_back(line.c_str());
    }
    return decodeXpm(strings.data()).pixels;
}

// Reads size bytes, at most four, as a little-endian number by starting at the last: the bytes 80
// 01 give 0x01, then 0x0180, which is 384. A position past the end throws from at(), so a cut-off
// file fails the test.
std::uint32_t le(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = v << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    }
    return v;
}

// Windows reads an ICO's directory, then for each size a bitmap from the
// bottom row up with its transparency in both the alpha and the mask.
TEST(Pictures, WindowsIconHoldsTheDesktopIconAtEachSize) {
    const std::vector<char> ico = bytesOf("windows/zwockel.ico");
    const std::vector<std::uint32_t> xpm = xpmPixels(bytesOf("desktop/zwockel.xpm"));
    ASSERT_EQ(le(ico, 0, 2), 0u);
    ASSERT_EQ(le(ico, 2, 2), 1u);
    ASSERT_EQ(le(ico, 4, 2), 4u);
    // The first image has to start right after the 6-byte header and four 16-byte entries, at 70;
    // from then on end is where the previous image stopped.
    std::size_t end = 6 + 16 * 4;
    for (int i = 0; i < 4; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int size = 128 >> i;
        // A mask row has one bit for each pixel, padded to a multiple of four bytes: 128 pixels
        // take 16 bytes, 64 take 8, and both 32 and 16 take 4.
        const int maskRow = (size + 31) / 32 * 4;
        EXPECT_EQ(le(ico, entry, 1), static_cast<std::uint32_t>(size));
        EXPECT_EQ(le(ico, entry + 1, 1), static_cast<std::uint32_t>(size));
        EXPECT_EQ(le(ico, entry + 6, 2), 32u);
        const std::size_t length = le(ico, entry + 8, 4), at = le(ico, entry + 12, 4);
        EXPECT_EQ(at, end) << "images follow one another";
        // Header, colours at four bytes a pixel, then the mask: for size 16 that is 40 + 1024 + 64
        // = 1128 bytes.
        EXPECT_EQ(length, 40u + size * size * 4 + size * maskRow);
        EXPECT_EQ(le(ico, at + 8, 4), static_cast<std::uint32_t>(2 * size));
        end = at + length;
        // The smaller images have just their directory entry, length and height checked; the XPM
        // is compared at 128, where its pixels match one to one.
        if (size != 128) {
            continue;
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Row y lies size - 1 - y rows into the data: the top row of the 128 image starts
                // 127 * 128 * 4 = 65024 bytes after the header.
                const std::size_t pixel = at + 40 + ((size - 1 - y) * size + x) * 4;
                // Stored as blue, green, red, alpha, the bytes read little-endian give 0xAARRGGBB,
                // the form xpmPixels returns.
                const std::uint32_t bgra = le(ico, pixel, 4);
                // The highest bit of a mask byte is the leftmost pixel: x = 10 is bit 0x20 of the
                // row's second byte. A set bit means transparent.
                const bool masked =
                    le(ico, at + 40 + size * size * 4 + (size - 1 - y) * maskRow + x / 8, 1) &
                    (0x80 >> (x % 8));
                ASSERT_EQ(bgra, xpm.at(y * size + x)) << "at " << x << "," << y;
                ASSERT_EQ(masked, bgra == 0) << "mask at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(end, ico.size());
}

// Small icons worked out by hand: an XPM of two colours, one of them None,
// and halving, each pixel the alpha-weighted mean of its 2 x 2 block.
TEST(Pictures, IconPixelsDecodeAndHalveAsWorkedOutByHand) {
    const char* const xpm[] = {"2 2 2 2", "aa c #102030", "bb c None", "aabb", "bbaa"};
    EXPECT_EQ(decodeXpm(xpm).pixels, (std::vector<std::uint32_t>{0xff102030, 0, 0, 0xff102030}));

    // Its blocks: top left one pixel of alpha 1, top right opaque, bottom
    // left two white pixels, bottom right two black and two white.
    const IconPixels big{4,
                         {0x010a141e, 0, 0xff102030, 0xff102030, 0, 0, 0xff102030, 0xff102030,
                          0xffffffff, 0, 0xff000000, 0xffffffff, 0, 0xffffffff, 0xffffffff,
                          0xff000000}};
    const IconPixels small = halved(big);
    EXPECT_EQ(small.size, 2);
    EXPECT_EQ(small.pixels,
              (std::vector<std::uint32_t>{0x000a141e, 0xff102030, 0x80ffffff, 0xff808080}));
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
                // The smaller of red and blue has to stand out, so pure red gives 0 and passes.
                // White blended half with the mask colour, about (255, 127, 255), gives 128 and is
                // counted.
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
    for (const char* name : TOKENS) {
        BITMAP_mptr token(load(name));
        ASSERT_NE(token.get(), nullptr);
        EXPECT_EQ(token->w, CELL_SIZE) << name;
        EXPECT_EQ(token->h, CELL_SIZE) << name;
        const int mask = bitmap_mask_color(token.get());
        int drawnOnEdges = 0;
        // The corner is counted twice, which does no harm as the sum has to be 0. A token smaller
        // than CELL_SIZE also fails here, because getpixel gives -1 outside the bitmap.
        for (int k = 0; k < CELL_SIZE; ++k) {
            drawnOnEdges +=
                (getpixel(token.get(), k, 0) != mask) + (getpixel(token.get(), 0, k) != mask);
        }
        EXPECT_EQ(drawnOnEdges, 0) << name << ": pixels drawn on the top and left edges";
    }
    for (const char* name : {"3_plomm_rot", "3_plomm_blau"}) {
        BITMAP_mptr token(load(name));
        ASSERT_NE(token.get(), nullptr);
        const int mask = bitmap_mask_color(token.get());
        // Room for two digits of the 8x8 font.
        int dark = 0;
        for (int y = CELL_SIZE / 2; y < CELL_SIZE / 2 + 8; ++y) {
            for (int x = CELL_SIZE / 2; x < CELL_SIZE / 2 + 16; ++x) {
                const int p = getpixel(token.get(), x, y);
                // Brightness weighted by colour, from 0 to 255: pure red gives 7650 / 100 = 76 and
                // counts as dark. The mask colour would give 104, so it has to be left out
                // explicitly.
                const int light = (30 * getr(p) + 59 * getg(p) + 11 * getb(p)) / 100;
                dark += p != mask && light < 150;
            }
        }
        EXPECT_EQ(dark, 0) << name << ": dark pixels where the count is written";
    }
}

TEST(Pictures, ButtonRowEndsInsideTheWindowLeftOfTheDoor) {
    BITMAP_mptr training(load("button_training"));
    ASSERT_NE(training.get(), nullptr);
    // The first button sets the size for the whole row; the loop holds the others to it, which is
    // why w can stand for the help button's width below.
    const int w = training->w, h = training->h;
    for (const char* name : ROW_BUTTONS) {
        BITMAP_mptr button(load(name));
        ASSERT_NE(button.get(), nullptr);
        EXPECT_EQ(button->w, w) << name;
        EXPECT_EQ(button->h, h) << name;
    }
    BITMAP_mptr duel(load("button_duell"));
    ASSERT_NE(duel.get(), nullptr);
    const int helpX = BUTTON_ROW_X + w + BUTTON_GAP + duel->w + BUTTON_GAP;
    // Touching is allowed: a button that ends at DOOR_X has its last pixel at DOOR_X - 1.
    EXPECT_LE(helpX + w, DOOR_X);
    EXPECT_LE(BUTTON_ROW_Y + h, WINDOW_HEIGHT);
}

// Each picture drawn at its place ends before the given edges (exclusive).
struct Place {
    const char* name;
    int x, y, right, bottom;
};

// OK inside the help box's frame; the figures on the left before the board's
// frame and above the refusal, those on the right above the door.
constexpr int OK_RIGHT = HELP_RIGHT - HELP_FRAME_INSET, OK_BOTTOM = HELP_BOTTOM - HELP_FRAME_INSET;
constexpr int LEFT_RIGHT = BOARD_LEFT - BOARD_FRAME;
const Place PLACES[] = {
    {"button_ok", OK_X, OK_Y, OK_RIGHT, OK_BOTTOM},
    {"button_ok_gedr", OK_X, OK_Y, OK_RIGHT, OK_BOTTOM},
    {"tuer", DOOR_X, DOOR_Y, WINDOW_WIDTH, WINDOW_HEIGHT},
    {"mini_rot_sitzt", LEFT_FIGURE_X, FIGURE_Y, LEFT_RIGHT, REFUSAL_Y},
    {"mini_rot_steht", LEFT_FIGURE_X, FIGURE_Y, LEFT_RIGHT, REFUSAL_Y},
    {"sieger_rot", LEFT_FIGURE_X, FIGURE_Y, LEFT_RIGHT, REFUSAL_Y},
    {"mini_blau_sitzt", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
    {"mini_blau_steht", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
    {"zwockel_pause", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
    {"zwockel_steht", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
    {"sieger_blau", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
    {"sieger_zwockel", RIGHT_FIGURE_X, FIGURE_Y, WINDOW_WIDTH, DOOR_Y},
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
    // With equal sizes, either picture covers exactly the other when both are drawn at OK_X, OK_Y.
    EXPECT_EQ(okPressed->w, ok->w);
    EXPECT_EQ(okPressed->h, ok->h);
}

} // namespace
