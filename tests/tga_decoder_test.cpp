// Broken and hostile files, a few bytes each: every one is refused with its
// cause, whatever its header promises, and nothing is read or written outside
// the file and the picture (the sanitizer build and the fuzzer watch that).
// Valid files are compared with Allegro's loader in tga_differential_test.cpp.

#include "testkit/tga_builder.h"
#include "ui/tga_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file decoded into rows of its own, each allocated apart so that the
// sanitizers see a write past a row's end; pixels as 0xAARRGGBB.
struct Decoded {
    const char* cause = nullptr;
    std::vector<std::vector<std::uint32_t>> rows; // from the top

    int red(int x, int y) const { return rows.at(y).at(x) >> 16 & 255; }
    int blue(int x, int y) const { return rows.at(y).at(x) & 255; }
};

Decoded decoded(const Bytes& bytes) {
    Decoded d;
    TgaSize size;
    d.cause = tgaSize(bytes.data(), bytes.size(), size);
    if (d.cause) {
        return d;
    }
    std::vector<unsigned char*> starts;
    d.rows.assign(size.height, std::vector<std::uint32_t>(size.width));
    for (auto& row : d.rows) {
        starts.push_back(reinterpret_cast<unsigned char*>(row.data()));
    }
    d.cause = decodeTga(bytes.data(), bytes.size(), TgaRows{starts.data(), 16, 8, 0, 24});
    return d;
}

TgaHeader grey(int type = 3) {
    TgaHeader h;
    h.type = type;
    h.bits = 8;
    return h;
}

TgaHeader trueColour(int type, int bits, int width = 1, int height = 1) {
    TgaHeader h;
    h.type = type;
    h.bits = bits;
    h.width = width;
    h.height = height;
    return h;
}

// Colour-mapped, 8 bits a pixel, with a map of that many 24-bit entries.
TgaHeader mapped(int entries, int type = 1) {
    TgaHeader h = grey(type);
    h.mapEntries = entries;
    return h;
}

Bytes mapOf(int entries) {
    return Bytes(3 * entries, 0x80);
}

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TgaHeader with(TgaHeader h, int TgaHeader::*field, int value) {
    h.*field = value;
    return h;
}

const char* const CUT = "the file ends before the picture does";
const char* const NOT_TGA = "not a TGA picture";
const char* const PAST_END = "a packet of pixels goes past the end of the picture";
const char* const NO_PIXELS = "the picture has no pixels";
const char* const TOO_LARGE = "the picture is larger than 800 x 600 pixels";
const char* const BIG_MAP = "its colour map has more than 256 entries";
const char* const OUTSIDE_MAP = "a pixel's colour index lies outside its colour map";
const char* const BITS = "its bits per pixel do not suit its kind of picture";

TEST(TgaDecoder, RefusesEachBrokenFileWithItsCause) {
    const std::string text = "Setze den Stein nur auf leere Felder";
    const struct {
        const char* name;
        Bytes bytes;
        const char* cause;
    } cases[] = {
        // The file ends too soon.
        {"empty", {}, CUT},
        {"header cut", Bytes(17, 0), CUT},
        {"id field cut", tgaFile(with(grey(), &TgaHeader::idLength, 5), {1, 2, 3, 4}), CUT},
        {"colour map cut", tgaFile(mapped(4), Bytes(11, 0)), CUT},
        {"pixels cut", tgaFile(trueColour(2, 32, 2, 1), Bytes(7, 0)), CUT},
        {"packet missing", tgaFile(trueColour(10, 24, 2, 1), {0x80, 1, 2, 3}), CUT},
        {"run colour cut", tgaFile(trueColour(10, 16), {0x80, 1}), CUT},
        {"raw packet cut", tgaFile(trueColour(10, 24, 2, 1), {0x01, 1, 2, 3, 4, 5}), CUT},
        {"raw packet cut in the next row",
         tgaFile(trueColour(10, 24, 2, 2), {0x02, 1, 2, 3, 4, 5, 6, 7, 8}), CUT},
        {"packet missing after a run across rows",
         tgaFile(trueColour(10, 24, 2, 2), {0x82, 1, 2, 3}), CUT},
        // Packets longer than what is left of the picture.
        {"grey run of 128 for 1 pixel", tgaFile(grey(11), {0xff}), PAST_END},
        {"24-bit run", tgaFile(trueColour(10, 24), {0x81, 1, 2, 3}), PAST_END},
        {"32-bit run", tgaFile(trueColour(10, 32, 3, 2), {0x84, 1, 2, 3, 4, 0x81, 1, 2, 3, 4}),
         PAST_END},
        {"16-bit raw packet", tgaFile(trueColour(10, 16), {0x01, 1, 2, 3, 4}), PAST_END},
        {"run across rows, then past the end",
         tgaFile(trueColour(10, 24, 2, 2), {0x82, 1, 2, 3, 0x81, 4, 5, 6}), PAST_END},
        {"mapped run", tgaFile(mapped(1, 9), joined(mapOf(1), {0xff, 0})), PAST_END},
        // Sizes.
        {"zero width", tgaFile(trueColour(10, 24, 0, 1), {0xff, 1, 2, 3}), NO_PIXELS},
        {"zero height", tgaFile(trueColour(2, 32, 1, 0), {}), NO_PIXELS},
        {"801 wide", tgaFile(trueColour(2, 24, 801, 1), {}), TOO_LARGE},
        {"601 high", tgaFile(trueColour(2, 24, 1, 601), {}), TOO_LARGE},
        {"beyond int at 32 bits", tgaFile(trueColour(2, 32, 65535, 16385), {}), TOO_LARGE},
        {"huge grey", tgaFile(with(grey(11), &TgaHeader::width, 65535), {0xff, 0}), TOO_LARGE},
        // Colour maps.
        {"257 entries", tgaFile(mapped(257), joined(mapOf(257), {0})), BIG_MAP},
        {"65535 entries", tgaFile(mapped(65535), {}), BIG_MAP},
        {"8-bit entries", tgaFile(with(mapped(2), &TgaHeader::mapBits, 8), {1, 2, 0}),
         "its colour map entries are not of 15, 16, 24 or 32 bits"},
        {"index past a short map", tgaFile(mapped(16), joined(mapOf(16), {200})), OUTSIDE_MAP},
        {"index just past the map", tgaFile(mapped(16), joined(mapOf(16), {16})), OUTSIDE_MAP},
        {"index past the map in a run", tgaFile(mapped(16, 9), joined(mapOf(16), {0x80, 16})),
         OUTSIDE_MAP},
        {"index below the map's first entry",
         tgaFile(with(mapped(2), &TgaHeader::mapOrigin, 4), joined(mapOf(2), {3})), OUTSIDE_MAP},
        {"mapped without a map", tgaFile(mapped(0), {0}), "its colour map is missing"},
        {"map of no entries", tgaFile(with(mapped(0), &TgaHeader::mapType, 1), {0}), OUTSIDE_MAP},
        {"map on true colour",
         tgaFile(with(trueColour(2, 24), &TgaHeader::mapEntries, 1), mapOf(2)),
         "it has a colour map but no use for one"},
        // Kinds and depths.
        {"text", Bytes(text.begin(), text.end()), NOT_TGA},
        {"map type 2", tgaFile(with(grey(), &TgaHeader::mapType, 2), {0}), NOT_TGA},
        {"type 0", tgaFile(trueColour(0, 24), {1, 2, 3}), NOT_TGA},
        {"type 4", tgaFile(trueColour(4, 24), {1, 2, 3}), NOT_TGA},
        {"type 32", tgaFile(trueColour(32, 24), {1, 2, 3}), NOT_TGA},
        {"grey of 16 bits", tgaFile(with(grey(), &TgaHeader::bits, 16), {0, 0}), BITS},
        {"true colour of 8 bits", tgaFile(trueColour(2, 8), {0}), BITS},
        {"true colour of 13 bits", tgaFile(trueColour(2, 13), {0, 0}), BITS},
        {"mapped of 16 bits",
         tgaFile(with(mapped(1), &TgaHeader::bits, 16), joined(mapOf(1), {0, 0})), BITS},
        {"right to left", tgaFile(with(grey(), &TgaHeader::descriptor, 0x10), {0}),
         "its rows are stored right to left or interleaved"},
        {"interleaved", tgaFile(with(grey(), &TgaHeader::descriptor, 0x40), {0}),
         "its rows are stored right to left or interleaved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(decoded(c.bytes).cause, c.cause);
    }
}

// Allegro ignores where the colour map starts; a file whose indices start
// there means the first entry by them.
TEST(TgaDecoder, IndicesCountFromTheFirstEntryOfTheColourMap) {
    TgaHeader h = with(mapped(2), &TgaHeader::mapOrigin, 4);
    h.width = 2;
    const Decoded d = decoded(tgaFile(h, {0, 0, 0, 255, 255, 255, 5, 4}));
    ASSERT_EQ(d.cause, nullptr);
    EXPECT_EQ(d.red(0, 0), 255);
    EXPECT_EQ(d.red(1, 0), 0);
}

// The caps are the window's size: a picture as wide or as high as the window
// is taken.
TEST(TgaDecoder, TakesPicturesAsLargeAsTheWindow) {
    for (const auto& [width, height] : {std::pair{800, 1}, {1, 600}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        TgaHeader h = grey();
        h.width = width;
        h.height = height;
        const Decoded d = decoded(tgaFile(h, Bytes(width * height, 0x80)));
        EXPECT_EQ(d.cause, nullptr);
        ASSERT_EQ(d.rows.size(), static_cast<std::size_t>(height));
        EXPECT_EQ(d.rows[0].size(), static_cast<std::size_t>(width));
    }
}

// The descriptor's low four bits count the bits of alpha, which say nothing
// about the order of the rows: this 16-bit picture with one bit of alpha is
// stored bottom-up.
TEST(TgaDecoder, AlphaBitsLeaveTheRowsBottomUp) {
    TgaHeader h = trueColour(2, 16, 1, 2);
    h.descriptor = 0x01;
    const Decoded d = decoded(tgaFile(h, {0x1f, 0x00, 0x00, 0x7c})); // blue, then red
    ASSERT_EQ(d.cause, nullptr);
    EXPECT_EQ(d.red(0, 0), 255); // the top row: the file's last
    EXPECT_EQ(d.blue(0, 1), 255);
}

// A packet that ends exactly on the last pixel is whole.
TEST(TgaDecoder, PacketsMayEndOnTheLastPixel) {
    const Decoded d =
        decoded(tgaFile(trueColour(10, 24, 3, 2), {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(d.cause, nullptr);
    // Bottom-up: the last two pixels of the file are the top row's last two.
    EXPECT_EQ(d.blue(1, 0), 4);
    EXPECT_EQ(d.blue(2, 0), 7);
    EXPECT_EQ(d.blue(0, 1), 1);
}

// Packets of both kinds go on into the next row, each pixel where the file
// order puts it: here 3 x 2 pixels, bottom-up and then top-down. Worked out
// by hand: the file's pixels 1 1 1 1 2 3, the first row it holds 1 1 1.
TEST(TgaDecoder, PacketsGoOnIntoTheNextRow) {
    const Bytes packets = {0x83, 1, 0, 0, 0x01, 2, 0, 0, 3, 0, 0};
    for (const int descriptor : {0x00, 0x20}) {
        SCOPED_TRACE(descriptor);
        TgaHeader h = trueColour(10, 24, 3, 2);
        h.descriptor = descriptor;
        const Decoded d = decoded(tgaFile(h, packets));
        ASSERT_EQ(d.cause, nullptr);
        const int first = descriptor ? 0 : 1, second = 1 - first;
        const std::vector<std::uint32_t> firstRow(3, 1), secondRow = {1, 2, 3};
        EXPECT_EQ(d.rows[first], firstRow);
        EXPECT_EQ(d.rows[second], secondRow);
    }
}

// Pixels go where the rows say, in the layout they give.
TEST(TgaDecoder, ChannelsGoWhereTheRowsPutThem) {
    TgaHeader h = trueColour(2, 32);
    h.descriptor = 8;
    const Bytes bytes = tgaFile(h, {0x33, 0x22, 0x11, 0x44}); // blue, green, red, alpha
    std::uint32_t pixel = 0;
    unsigned char* row = reinterpret_cast<unsigned char*>(&pixel);
    ASSERT_EQ(decodeTga(bytes.data(), bytes.size(), TgaRows{&row, 0, 8, 16, 24}), nullptr);
    EXPECT_EQ(pixel, 0x44332211u);
}

} // namespace
