#include "ui/tga_decoder.h"

#include <algorithm>
#include <cstdint>

namespace {

const char* const CUT_SHORT = "the file ends before the picture does";
const char* const OUTSIDE_MAP = "a pixel's colour index lies outside its colour map";

// The bytes of the file not yet read; every read asks first whether they last.
struct Reader {
    const unsigned char* next;
    std::size_t left;

    bool has(std::size_t count) const { return count <= left; }
    const unsigned char* take(std::size_t count) {
        const unsigned char* taken = next;
        next += count;
        left -= count;
        return taken;
    }
};

int word(const unsigned char* at) {
    return at[0] | at[1] << 8;
}

// Allegro widens 5- and 6-bit channels by repeating their top bits.
int widen5(int value) {
    return (value << 3 | value >> 2) & 255;
}
int widen6(int value) {
    return (value << 2 | value >> 4) & 255;
}

// Allegro passes grey levels and colour map entries through a 256-colour
// palette, which keeps the top 6 bits of each channel.
int throughPalette(int value) {
    return widen6(value >> 2);
}

struct Header {
    int idLength, mapType, type, mapOrigin, mapEntries, mapBits, width, height, bits, descriptor;
};

Header headerOf(const unsigned char* b) {
    return {b[0], b[1],         b[2],         word(b + 3), word(b + 5),
            b[7], word(b + 12), word(b + 14), b[16],       b[17]};
}

// Nullptr when the header describes a picture this decoder takes.
const char* causeInHeader(const Header& h) {
    const int kind = h.type & ~8;
    if (h.mapType > 1 || kind < 1 || kind > 3) {
        return "not a TGA picture";
    }
    if (h.width == 0 || h.height == 0) {
        return "the picture has no pixels";
    }
    if (h.width > TGA_MAX_WIDTH || h.height > TGA_MAX_HEIGHT) {
        return "the picture is larger than 800 x 600 pixels";
    }
    // Bit 4 stores each row right to left, bits 6 and 7 interleave the rows.
    if (h.descriptor & 0xd0) {
        return "its rows are stored right to left or interleaved";
    }
    if (kind == 1 && h.mapType == 0) {
        return "its colour map is missing";
    }
    if (kind != 1 && h.mapType == 1) {
        return "it has a colour map but no use for one";
    }
    const bool bitsFit =
        kind == 2 ? h.bits == 15 || h.bits == 16 || h.bits == 24 || h.bits == 32 : h.bits == 8;
    if (!bitsFit) {
        return "its bits per pixel do not suit its kind of picture";
    }
    if (h.mapType == 1) {
        if (h.mapEntries > 256) {
            return "its colour map has more than 256 entries";
        }
        if (h.mapBits != 15 && h.mapBits != 16 && h.mapBits != 24 && h.mapBits != 32) {
            return "its colour map entries are not of 15, 16, 24 or 32 bits";
        }
    }
    return nullptr;
}

// Decodes into the rows, pixel by pixel in the order of the file.
struct Decoder {
    Header header;
    const TgaRows& out;
    std::uint32_t map[256] = {};
    int mapSize = 0;
    int x = 0, row = 0; // the next pixel's place; rows counted in the order of the file

    int bytesPerPixel() const { return (header.bits + 7) / 8; }

    std::uint32_t colour(int r, int g, int b, int a = 0) const {
        return static_cast<std::uint32_t>(r) << out.redShift |
               static_cast<std::uint32_t>(g) << out.greenShift |
               static_cast<std::uint32_t>(b) << out.blueShift |
               static_cast<std::uint32_t>(a) << out.alphaShift;
    }

    // A 15- or 16-bit colour: 5 bits each of red, green and blue; the top bit
    // is not used.
    std::uint32_t highColour(int value) const {
        return colour(widen5(value >> 10 & 31), widen5(value >> 5 & 31), widen5(value & 31));
    }

    std::uint32_t mapEntry(const unsigned char* at) const {
        if (header.mapBits <= 16) {
            const int value = word(at);
            return colour(throughPalette((value >> 10 & 31) << 3),
                          throughPalette((value >> 5 & 31) << 3),
                          throughPalette((value & 31) << 3));
        }
        return colour(throughPalette(at[2]), throughPalette(at[1]), throughPalette(at[0]));
    }

    // The pixel stored at the given bytes; false for an index outside the map.
    bool decode(const unsigned char* at, std::uint32_t& pixel) const {
        switch (header.type & ~8) {
        case 1: {
            const int entry = at[0] - header.mapOrigin;
            if (entry < 0 || entry >= mapSize) {
                return false;
            }
            pixel = map[entry];
            return true;
        }
        case 3: {
            const int grey = throughPalette(at[0]);
            pixel = colour(grey, grey, grey);
            return true;
        }
        }
        switch (header.bits) {
        case 32:
            pixel = colour(at[2], at[1], at[0], at[3]);
            break;
        case 24:
            pixel = colour(at[2], at[1], at[0]);
            break;
        default:
            pixel = highColour(word(at));
        }
        return true;
    }

    // The rest of the current row, at most count pixels of it; moves on by
    // that many. Callers never ask for more pixels than are left.
    std::uint32_t* next(int& count) {
        const int top = header.descriptor & 0x20 ? row : header.height - 1 - row;
        std::uint32_t* at = reinterpret_cast<std::uint32_t*>(out.rows[top]) + x;
        count = std::min(count, header.width - x);
        x += count;
        if (x == header.width) {
            x = 0;
            ++row;
        }
        return at;
    }

    // Decodes count pixels that follow each other in the file.
    const char* putRaw(Reader& in, int count) {
        const int size = bytesPerPixel();
        if (!in.has(static_cast<std::size_t>(count) * size)) {
            return CUT_SHORT;
        }
        const unsigned char* from = in.take(static_cast<std::size_t>(count) * size);
        while (count > 0) {
            int part = count;
            std::uint32_t* to = next(part);
            for (int i = 0; i < part; ++i, from += size) {
                if (!decode(from, to[i])) {
                    return OUTSIDE_MAP;
                }
            }
            count -= part;
        }
        return nullptr;
    }

    // Packets of up to 128 pixels: a run of one pixel repeated, or raw pixels.
    // A packet may go on into the next row but not past the last pixel.
    const char* putPackets(Reader& in, int left) {
        while (left > 0) {
            if (!in.has(1)) {
                return CUT_SHORT;
            }
            const int packet = *in.take(1);
            int count = (packet & 0x7f) + 1;
            if (count > left) {
                return "a packet of pixels goes past the end of the picture";
            }
            left -= count;
            if (!(packet & 0x80)) {
                if (const char* cause = putRaw(in, count)) {
                    return cause;
                }
                continue;
            }
            if (!in.has(bytesPerPixel())) {
                return CUT_SHORT;
            }
            std::uint32_t pixel;
            if (!decode(in.take(bytesPerPixel()), pixel)) {
                return OUTSIDE_MAP;
            }
            while (count > 0) {
                int part = count;
                std::uint32_t* to = next(part);
                std::fill_n(to, part, pixel);
                count -= part;
            }
        }
        return nullptr;
    }

    const char* run(Reader& in) {
        if (!in.has(header.idLength)) {
            return CUT_SHORT;
        }
        in.take(header.idLength);
        if (header.mapType == 1) {
            const std::size_t entryBytes = (header.mapBits + 7) / 8;
            if (!in.has(header.mapEntries * entryBytes)) {
                return CUT_SHORT;
            }
            for (; mapSize < header.mapEntries; ++mapSize) {
                map[mapSize] = mapEntry(in.take(entryBytes));
            }
        }
        const int total = header.width * header.height;
        return header.type & 8 ? putPackets(in, total) : putRaw(in, total);
    }
};

// The header if the bytes begin with one of a picture this decoder takes,
// else the cause why not.
const char* headerIn(const unsigned char* bytes, std::size_t size, Header& header) {
    if (size < 18) {
        return CUT_SHORT;
    }
    header = headerOf(bytes);
    return causeInHeader(header);
}

} // namespace

const char* tgaSize(const unsigned char* bytes, std::size_t size, TgaSize& picture) {
    Header header{};
    if (const char* cause = headerIn(bytes, size, header)) {
        return cause;
    }
    picture = {header.width, header.height};
    return nullptr;
}

const char* decodeTga(const unsigned char* bytes, std::size_t size, const TgaRows& rows) {
    Header header{};
    if (const char* cause = headerIn(bytes, size, header)) {
        return cause;
    }
    Reader in{bytes + 18, size - 18};
    Decoder decoder{header, rows};
    return decoder.run(in);
}
