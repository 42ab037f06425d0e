// Writing a PNG file: 8-bit RGBA, compressed with deflate's fixed codes and
// only one kind of match, the previous pixel repeated. An icon is mostly
// runs of one colour, so that is enough, and the file depends on nothing
// but this code.

#include "tools/pictures/png.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Deflate's bits, filled from the lowest bit of each byte up.
struct Bits {
    Bytes bytes;
    int used = 8;

    void put(unsigned value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= ((value >> i) & 1) << used++;
        }
    }
    // A Huffman code goes out from its highest bit down.
    void code(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            put(value >> i & 1, 1);
        }
    }
    // A literal byte, a length's symbol or the end, in the fixed codes.
    void symbol(int s) {
        if (s < 144) {
            code(0x30 + s, 8);
        } else if (s < 256) {
            code(0x190 + s - 144, 9);
        } else if (s < 280) {
            code(s - 256, 7);
        } else {
            code(0xC0 + s - 280, 8);
        }
    }
    // A match of `length` bytes, 4 back: the pixel before.
    void match(int length) {
        static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        int i = 28;
        while (base[i] > length) {
            --i;
        }
        symbol(257 + i);
        const int extra = i < 8 || i == 28 ? 0 : (i - 4) / 4;
        put(length - base[i], extra);
        code(3, 5); // distance 4
    }
};

Bytes deflate(const Bytes& data) {
    Bits bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t length = 0;
        while (i >= 4 && i + length < data.size() && length < 258 &&
               data[i + length] == data[i + length - 4]) {
            ++length;
        }
        if (length >= 3) {
            bits.match(static_cast<int>(length));
            i += length;
        } else {
            bits.symbol(data[i++]);
        }
    }
    bits.symbol(256);
    return bits.bytes;
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(v >> shift & 0xFF);
    }
}

std::uint32_t crc(const Bytes& bytes, std::size_t from) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
        }
    }
    return ~c;
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(out, from));
}

} // namespace

void savePng(const std::string& path, int size, const std::vector<std::uint32_t>& pixels) {
    // Each row starts with its filter, none.
    Bytes raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
            for (int shift : {16, 8, 0, 24}) {
                raw.push_back(p >> shift & 0xFF);
            }
        }
    }
    std::uint32_t a = 1, b = 0; // Adler-32
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Bytes zlib{0x78, 0x01};
    const Bytes packed = deflate(raw);
    zlib.insert(zlib.end(), packed.begin(), packed.end());
    put32(zlib, b << 16 | a);

    Bytes header;
    put32(header, size);
    put32(header, size);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlib);
    chunk(out, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
}
