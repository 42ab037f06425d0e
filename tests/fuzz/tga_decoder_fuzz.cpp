// Any bytes at all: the decoder must neither crash nor touch memory outside
// the file and the picture (the sanitizers see to that), and a picture it
// accepts is whole and within the limits.

#include "ui/tga_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TgaPicture picture;
    const char* cause = decodeTga(data, size, picture);
    const bool whole =
        picture.width >= 1 && picture.width <= TGA_MAX_WIDTH && picture.height >= 1 &&
        picture.height <= TGA_MAX_HEIGHT &&
        picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height;
    const bool empty = picture.width == 0 && picture.height == 0 && picture.pixels.empty();
    if (cause ? !empty : !whole) {
        __builtin_trap();
    }
    return 0;
}
