// Writing a finished picture as a TGA file: 24 bits per pixel, so that the
// file holds no alpha that a loader might honour, and run-length encoded,
// as the pictures are mostly runs of one colour. Each row is encoded on its
// own, from the bottom row up: some loaders read a packet that crosses a row
// end wrongly.

#include "tools/pictures/tga.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A packet holds at most 128 pixels.
constexpr int MOST = 128;

void putWord(Bytes& out, int value) {
    out.push_back(static_cast<unsigned char>(value & 255));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void putPixel(Bytes& out, int colour) {
    out.push_back(static_cast<unsigned char>(getb24(colour)));
    out.push_back(static_cast<unsigned char>(getg24(colour)));
    out.push_back(static_cast<unsigned char>(getr24(colour)));
}

// One row as packets: a pixel repeated two or more times is a run, any
// other pixels go in raw packets between the runs.
void putRow(Bytes& out, const std::vector<int>& row) {
    const int w = static_cast<int>(row.size());
    for (int x = 0; x < w;) {
        int same = 1;
        while (x + same < w && same < MOST && row[x + same] == row[x]) {
            ++same;
        }
        if (same >= 2) {
            out.push_back(static_cast<unsigned char>(0x80 | (same - 1)));
            putPixel(out, row[x]);
            x += same;
            continue;
        }
        int raw = 1;
        while (x + raw < w && raw < MOST &&
               !(x + raw + 1 < w && row[x + raw + 1] == row[x + raw])) {
            ++raw;
        }
        out.push_back(static_cast<unsigned char>(raw - 1));
        for (int i = 0; i < raw; ++i) {
            putPixel(out, row[x + i]);
        }
        x += raw;
    }
}

} // namespace

void saveTga(const std::string& path, Canvas& c) {
    BITMAP* out = finish(c);
    BITMAP* flat = create_bitmap_ex(24, out->w, out->h);
    blit(out, flat, 0, 0, 0, 0, out->w, out->h);
    // The header: no ID, no colour map, run-length true colour, bottom-up.
    Bytes file = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    putWord(file, flat->w);
    putWord(file, flat->h);
    file.push_back(24);
    file.push_back(0);
    std::vector<int> row(flat->w);
    for (int y = flat->h - 1; y >= 0; --y) {
        for (int x = 0; x < flat->w; ++x) {
            row[x] = getpixel(flat, x, y);
        }
        putRow(file, row);
    }
    destroy_bitmap(flat);
    destroy_bitmap(out);
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (!f || std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
}
