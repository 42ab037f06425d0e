/*
 * Builds TGA files in memory as byte vectors: a header with its 16-bit fields low byte first, and
 * run-length packets from one pass over the pixels. Header values are cut to their low bits, not
 * checked.
 */
#include "testkit/tga_builder.h"

#include <cstddef>

namespace {

void append(Bytes& out, const Bytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

unsigned char low(int value) {
    return static_cast<unsigned char>(value & 255);
}

unsigned char high(int value) {
    return static_cast<unsigned char>(value >> 8 & 255);
}

} // namespace

Bytes tgaFile(const TgaHeader& h, const Bytes& rest) {
    const int mapType = h.mapType >= 0 ? h.mapType : h.mapEntries > 0;
    Bytes bytes = {low(h.idLength),
                   low(mapType),
                   low(h.type),
                   low(h.mapOrigin),
                   high(h.mapOrigin),
                   low(h.mapEntries),
                   high(h.mapEntries),
                   low(h.mapBits),
                   0,
                   0,
                   0,
                   0,
                   low(h.width),
                   high(h.width),
                   low(h.height),
                   high(h.height),
                   low(h.bits),
                   low(h.descriptor)};
    append(bytes, rest);
    return bytes;
}

Bytes runLengthPackets(const std::vector<Bytes>& pixels, int rowWidth) {
    Bytes out;
    const std::size_t count = pixels.size();
    for (std::size_t i = 0; i < count;) {
        // One past the last pixel the packet may cover: with rowWidth 4 and i 5 it is (5 / 4 + 1)
        // * 4 = 8. The pixels must fill whole rows, since this is not held to count.
        const std::size_t end = rowWidth > 0 ? (i / rowWidth + 1) * rowWidth : count;
        std::size_t run = 1;
        while (i + run < end && run < 128 && pixels[i + run] == pixels[i]) {
            ++run;
        }
        if (run > 1) {
            // The top bit marks a run, the low seven bits hold its length less one: three equal
            // pixels give 0x82.
            out.push_back(low(0x80 | (run - 1)));
            append(out, pixels[i]);
            i += run;
            continue;
        }
        // Raw up to the start of the next run.
        std::size_t raw = 1;
        // Stops before a pixel that equals its successor: A B C C gives A B raw, then a run of two
        // C.
        while (i + raw < end && raw < 128 &&
               !(i + raw + 1 < end && pixels[i + raw + 1] == pixels[i + raw])) {
            ++raw;
        }
        out.push_back(low(raw - 1));
        for (std::size_t k = 0; k < raw; ++k) {
            append(out, pixels[i + k]);
        }
        i += raw;
    }
    return out;
}
