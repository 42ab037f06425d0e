#include "ui/tga_decoder.h"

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
unsigned char widen5(int value) {
    return static_cast<unsigned char>(value << 3 | value >> 2);
}
unsigned char widen6(int value) {
    return static_cast<unsigned char>(value << 2 | value >> 4);
}

// Allegro passes grey levels and colour map entries through a 256-colour
// palette, which keeps the top 6 bits of each channel.
unsigned char throughPalette(int value) {
    return widen6(value >> 2);
}

// A 15- or 16-bit colour: 5 bits each of red, green and blue; the top bit is
// not used.
TgaPixel highColour(int value) {
    return {widen5(value >> 10 & 31), widen5(value >> 5 & 31), widen5(value & 31), 0};
}

TgaPixel mapEntry(const unsigned char* at, int bits) {
    if (bits <= 16) {
        const int value = word(at);
        return {throughPalette((value >> 10 & 31) << 3), throughPalette((value >> 5 & 31) << 3),
                throughPalette((value & 31) << 3), 0};
    }
    return {throughPalette(at[2]), throughPalette(at[1]), throughPalette(at[0]), 0};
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

struct Decoder {
    Header header;
    std::vector<TgaPixel> map;
    TgaPicture& picture;
    int done = 0; // pixels decoded, in the order of the file

    int bytesPerPixel() const { return (header.bits + 7) / 8; }

    // The pixel stored at the given bytes; false for an index outside the map.
    bool decode(const unsigned char* at, TgaPixel& pixel) const {
        switch (header.type & ~8) {
        case 1: {
            const int entry = at[0] - header.mapOrigin;
            if (entry < 0 || entry >= static_cast<int>(map.size())) {
                return false;
            }
            pixel = map[entry];
            return true;
        }
        case 3:
            pixel = {throughPalette(at[0]), throughPalette(at[0]), throughPalette(at[0]), 0};
            return true;
        }
        switch (header.bits) {
        case 32:
            pixel = {at[2], at[1], at[0], at[3]};
            break;
        case 24:
            pixel = {at[2], at[1], at[0], 0};
            break;
        default:
            pixel = highColour(word(at));
        }
        return true;
    }

    // Callers never put more pixels than are left of the picture.
    void put(TgaPixel pixel, int count) {
        for (; count > 0; --count, ++done) {
            const int row = done / picture.width;
            const int top = header.descriptor & 0x20 ? row : picture.height - 1 - row;
            picture.pixels[top * picture.width + done % picture.width] = pixel;
        }
    }

    // Decodes count pixels that follow each other in the file.
    const char* putRaw(Reader& in, int count) {
        const std::size_t size = static_cast<std::size_t>(count) * bytesPerPixel();
        if (!in.has(size)) {
            return CUT_SHORT;
        }
        const unsigned char* at = in.take(size);
        for (int i = 0; i < count; ++i, at += bytesPerPixel()) {
            TgaPixel pixel;
            if (!decode(at, pixel)) {
                return OUTSIDE_MAP;
            }
            put(pixel, 1);
        }
        return nullptr;
    }

    // Packets of up to 128 pixels: a run of one pixel repeated, or raw pixels.
    // A packet may go on into the next row but not past the last pixel.
    const char* putPackets(Reader& in, int total) {
        while (done < total) {
            if (!in.has(1)) {
                return CUT_SHORT;
            }
            const int packet = *in.take(1);
            const int count = (packet & 0x7f) + 1;
            if (count > total - done) {
                return "a packet of pixels goes past the end of the picture";
            }
            if (!(packet & 0x80)) {
                if (const char* cause = putRaw(in, count)) {
                    return cause;
                }
                continue;
            }
            if (!in.has(bytesPerPixel())) {
                return CUT_SHORT;
            }
            TgaPixel pixel;
            if (!decode(in.take(bytesPerPixel()), pixel)) {
                return OUTSIDE_MAP;
            }
            put(pixel, count);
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
            for (int i = 0; i < header.mapEntries; ++i) {
                map.push_back(mapEntry(in.take(entryBytes), header.mapBits));
            }
        }
        picture.width = header.width;
        picture.height = header.height;
        const int total = header.width * header.height;
        picture.pixels.resize(total);
        return header.type & 8 ? putPackets(in, total) : putRaw(in, total);
    }
};

} // namespace

const char* decodeTga(const unsigned char* bytes, std::size_t size, TgaPicture& picture) {
    picture = TgaPicture();
    if (size < 18) {
        return CUT_SHORT;
    }
    const Header header = headerOf(bytes);
    if (const char* cause = causeInHeader(header)) {
        return cause;
    }
    Reader in{bytes + 18, size - 18};
    Decoder decoder{header, {}, picture};
    if (const char* cause = decoder.run(in)) {
        picture = TgaPicture();
        return cause;
    }
    return nullptr;
}
