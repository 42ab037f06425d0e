// The game's pictures must look as they did when Allegro's own loader read
// them: loadPicture against Allegro's load_bitmap at 32 bits, pixel for pixel,
// on valid files of every kind the game takes and on the shipped pictures.

#include "testkit/headless.h"
#include "testkit/same_picture.h"
#include "testkit/temp_folder.h"
#include "testkit/tga_builder.h"
#include "ui/mptr.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Kind {
    const char* name;
    int type;       // 1 colour-mapped, 2 true-colour, 3 grey; 8 more when run-length encoded
    int bits;       // per pixel
    int mapBits;    // per colour map entry
    int mapEntries; // 0: no colour map
    int idLength;
    bool topDown;
    bool crossRows; // packets go on into the next row
    bool footer;    // the closing 26 bytes of a TGA 2.0 file
};

const Kind KINDS[] = {
    {"mapped_24", 1, 8, 24, 256, 0, false, false, false},
    {"mapped_16_top_down_id", 1, 8, 16, 256, 7, true, false, false},
    {"mapped_15", 1, 8, 15, 256, 0, false, false, false},
    {"mapped_32_short_map", 1, 8, 32, 40, 0, false, false, true},
    {"mapped_rle", 9, 8, 24, 256, 0, false, false, false},
    {"mapped_rle_top_down_crossing", 9, 8, 24, 100, 3, true, true, false},
    {"grey", 3, 8, 0, 0, 0, false, false, false},
    {"grey_top_down_id", 3, 8, 0, 0, 255, true, false, true},
    {"grey_rle", 11, 8, 0, 0, 0, false, false, false},
    {"grey_rle_crossing", 11, 8, 0, 0, 0, false, true, false},
    {"true_15", 2, 15, 0, 0, 0, false, false, false},
    {"true_16_top_down", 2, 16, 0, 0, 0, true, false, false},
    {"true_24", 2, 24, 0, 0, 0, false, false, false},
    {"true_24_top_down_id", 2, 24, 0, 0, 12, true, false, true},
    {"true_32", 2, 32, 0, 0, 0, false, false, false},
    {"true_32_top_down", 2, 32, 0, 0, 0, true, false, false},
    {"true_rle_16", 10, 16, 0, 0, 0, false, false, false},
    {"true_rle_16_crossing", 10, 16, 0, 0, 0, true, true, false},
    {"true_rle_24", 10, 24, 0, 0, 5, false, false, false},
    {"true_rle_24_crossing", 10, 24, 0, 0, 0, false, true, false},
    {"true_rle_32_top_down", 10, 32, 0, 0, 0, true, false, false},
    {"true_rle_32_crossing", 10, 32, 0, 0, 0, false, true, true},
};

const int WIDTH = 33;
const int HEIGHT = 17;

// The pixels in the order of the file: every value of each byte, runs of four
// among single pixels so that packets of both sorts cross row ends, and five
// rows of one colour for packets of the full 128 pixels.
std::vector<Bytes> pixelsOf(const Kind& kind) {
    const int size = (kind.bits + 7) / 8;
    std::vector<Bytes> pixels;
    int seed = 0;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const int row = i / WIDTH;
        if (i > 0 && (i % 7 == 1 || i % 7 == 2 || i % 7 == 3 || (row >= 2 && row <= 6))) {
            pixels.push_back(pixels.back());
            continue;
        }
        Bytes pixel;
        for (int k = 0; k < size; ++k) {
            pixel.push_back(static_cast<unsigned char>(seed * 7 + k * 13 + 1));
        }
        if (kind.mapEntries > 0) {
            pixel[0] = static_cast<unsigned char>(seed % kind.mapEntries);
        }
        ++seed;
        pixels.push_back(pixel);
    }
    // The mask colour, magenta, with no alpha.
    if (kind.bits == 24 || kind.bits == 32) {
        pixels[0] = {255, 0, 255, 0};
        pixels[0].resize(kind.bits / 8);
    }
    return pixels;
}

Bytes encode(const Kind& kind) {
    TgaHeader header;
    header.type = kind.type;
    header.bits = kind.bits;
    header.width = WIDTH;
    header.height = HEIGHT;
    header.mapEntries = kind.mapEntries;
    header.mapBits = kind.mapBits;
    header.idLength = kind.idLength;
    header.descriptor = (kind.topDown ? 0x20 : 0) | (kind.bits == 32 ? 8 : 0);
    Bytes rest;
    for (int i = 0; i < kind.idLength; ++i) {
        rest.push_back(static_cast<unsigned char>('a' + i % 26));
    }
    for (int entry = 0; entry < kind.mapEntries; ++entry) {
        for (int k = 0; k < (kind.mapBits + 7) / 8; ++k) {
            rest.push_back(static_cast<unsigned char>(entry * 11 + k * 29 + 3));
        }
    }
    const std::vector<Bytes> pixels = pixelsOf(kind);
    if (kind.type & 8) {
        const Bytes packets = runLengthPackets(pixels, kind.crossRows ? 0 : WIDTH);
        rest.insert(rest.end(), packets.begin(), packets.end());
    } else {
        for (const Bytes& pixel : pixels) {
            rest.insert(rest.end(), pixel.begin(), pixel.end());
        }
    }
    if (kind.footer) {
        rest.insert(rest.end(), 8, 0); // no extension area, no developer area
        const std::string signature = "TRUEVISION-XFILE.";
        rest.insert(rest.end(), signature.begin(), signature.end());
        rest.push_back(0);
    }
    return tgaFile(header, rest);
}

// Allegro's loader lets a packet that goes on into the next row spill over
// and reads no 15-bit colour map entries; for those files it reads the same
// picture stored plainly, with 16-bit entries.
Kind readableByAllegro(Kind kind) {
    if (kind.crossRows) {
        kind.type &= ~8;
        kind.crossRows = false;
    }
    if (kind.mapBits == 15) {
        kind.mapBits = 16;
    }
    return kind;
}

// Both at 32 bits, so that they compare pixel for pixel.
void expectSamePixels(BITMAP* ours, BITMAP* allegros, const std::string& name) {
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(allegros, nullptr);
    ASSERT_EQ(bitmap_color_depth(ours), 32);
    ASSERT_EQ(bitmap_color_depth(allegros), 32);
    EXPECT_TRUE(samePicture(ours, allegros, name));
}

TEST(TgaDifferential, EveryKindLoadsAsAllegroLoadsIt) {
    startHeadless();
    TempFolder folder;
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        const Kind reference = readableByAllegro(kind);
        if (kind.crossRows) {
            Kind withinRows = kind;
            withinRows.crossRows = false;
            ASSERT_NE(encode(kind), encode(withinRows)) << "no packet crosses a row end";
        }
        const std::string path =
            writeNewFile(folder.file(kind.name + std::string(".tga")), encode(kind));
        const std::string referencePath = writeNewFile(
            folder.file(kind.name + std::string("_for_allegro.tga")), encode(reference));
        BITMAP_mptr ours(loadPicture(path.c_str()));
        BITMAP_mptr allegros(load_bitmap(referencePath.c_str(), nullptr));
        expectSamePixels(ours.get(), allegros.get(), kind.name);
    }
}

TEST(TgaDifferential, ShippedPicturesLoadAsAllegroLoadsThem) {
    startHeadless();
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        BITMAP_mptr ours(loadPicture(path.c_str()));
        BITMAP_mptr allegros(load_bitmap(path.c_str(), nullptr));
        expectSamePixels(ours.get(), allegros.get(), entry.path().stem().string());
        ++pictures;
    }
    EXPECT_EQ(pictures, 24);
}

} // namespace
