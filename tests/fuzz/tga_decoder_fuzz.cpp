// Any bytes at all: the decoder must neither crash nor touch memory outside
// the file and the picture's rows (the sanitizers see to that, and a guard
// pixel after each row that must stay as it was), and a size it accepts is
// within the limits.

#include "ui/tga_decoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TgaSize picture;
    if (tgaSize(data, size, picture)) {
        return 0;
    }
    if (picture.width < 1 || picture.width > TGA_MAX_WIDTH || picture.height < 1 ||
        picture.height > TGA_MAX_HEIGHT) {
        __builtin_trap();
    }
    const std::uint32_t guard = 0xdeadbeef;
    const std::size_t stride = picture.width + 1;
    std::vector<std::uint32_t> pixels(stride * picture.height, guard);
    std::vector<unsigned char*> rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(reinterpret_cast<unsigned char*>(&pixels[y * stride]));
    }
    decodeTga(data, size, TgaRows{rows.data(), 16, 8, 0, 24});
    for (int y = 0; y < picture.height; ++y) {
        if (pixels[y * stride + picture.width] != guard) {
            __builtin_trap();
        }
    }
    return 0;
}
