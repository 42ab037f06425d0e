// Writing a finished picture as an ICO file: one 32-bit image with alpha for
// each size, largest first. The uncovered pixels are transparent.

#include "tools/pictures/ico.h"

#include "platform/icon_pixels.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

IconPixels fromBitmap(BITMAP* out) {
    const int mask = bitmap_mask_color(out);
    IconPixels image{out->w, {}};
    for (int y = 0; y < out->h; ++y) {
        for (int x = 0; x < out->w; ++x) {
            const int p = getpixel(out, x, y);
            image.pixels.push_back(
                p == mask ? 0 : 0xff000000u | getr(p) << 16 | getg(p) << 8 | getb(p));
        }
    }
    return image;
}

void put16(std::vector<std::uint8_t>& bytes, int v) {
    bytes.push_back(v & 0xff);
    bytes.push_back((v >> 8) & 0xff);
}
void put32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    put16(bytes, v & 0xffff);
    put16(bytes, v >> 16);
}

// A bitmap without its file header: the height counts the colour rows and
// the rows of the transparency mask, both from the bottom up.
std::vector<std::uint8_t> dib(const IconPixels& image) {
    const int n = image.size;
    const int maskRow = (n + 31) / 32 * 4; // bytes, padded to 32 bits
    std::vector<std::uint8_t> bytes;
    put32(bytes, 40);
    put32(bytes, n);
    put32(bytes, 2 * n);
    put16(bytes, 1);  // planes
    put16(bytes, 32); // bits per pixel
    put32(bytes, 0);  // no compression
    put32(bytes, n * n * 4 + n * maskRow);
    for (int i = 0; i < 4; ++i) {
        put32(bytes, 0); // resolution and palette: none
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            const std::uint32_t p = image.pixels[y * n + x];
            bytes.insert(bytes.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16),
                                       std::uint8_t(p >> 24)});
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < n; ++x) {
            if (image.pixels[y * n + x] >> 24 == 0) {
                row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

} // namespace

void saveIco(const std::string& path, Canvas& c) {
    BITMAP* out = finish(c);
    std::vector<IconPixels> images{fromBitmap(out)};
    destroy_bitmap(out);
    while (images.back().size > 16) {
        images.push_back(halved(images.back()));
    }

    std::vector<std::uint8_t> head, body;
    put16(head, 0);
    put16(head, 1); // an icon
    put16(head, static_cast<int>(images.size()));
    const std::size_t dataStart = 6 + 16 * images.size();
    for (const IconPixels& image : images) {
        const std::vector<std::uint8_t> bytes = dib(image);
        head.push_back(image.size & 0xff); // 256 would be written as 0
        head.push_back(image.size & 0xff);
        head.push_back(0); // no palette
        head.push_back(0);
        put16(head, 1);
        put16(head, 32);
        put32(head, static_cast<std::uint32_t>(bytes.size()));
        put32(head, static_cast<std::uint32_t>(dataStart + body.size()));
        body.insert(body.end(), bytes.begin(), bytes.end());
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(head.data(), 1, head.size(), file) != head.size() ||
        std::fwrite(body.data(), 1, body.size(), file) != body.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
}
