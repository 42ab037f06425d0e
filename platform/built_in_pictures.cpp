// The page's pictures are built into it (web/CMakeLists.txt writes them as
// data into built_in_pictures.inc): the decoder reads them where they lie,
// with no file system between and no copy.

#include "platform/picture_file.h"

#include <emscripten.h>

#include <cstring>

namespace {

struct BuiltIn {
    const char* path;
    const unsigned char* data;
    std::size_t size;
};

#include "built_in_pictures.inc"

// The blocks below are JavaScript.
// clang-format off
// How many bytes the page hands over for a path in Module.pictures, set
// before the start; -1 for none.
EM_JS(int, handedSize, (const char* path), {
    const picture = Module.pictures && Module.pictures[UTF8ToString(path)];
    return picture ? picture.length : -1;
});

EM_JS(void, copyHanded, (const char* path, unsigned char* into), {
    HEAPU8.set(Module.pictures[UTF8ToString(path)], into);
});
// clang-format on

} // namespace

const char* pictureBytes(const char* path, PictureBytes& bytes) {
    // A picture the page hands over takes the place of the one built in:
    // so the tests show the page a broken one.
    const int handed = handedSize(path);
    if (handed >= 0) {
        bytes.read.resize(handed);
        copyHanded(path, bytes.read.data());
        bytes.data = bytes.read.data();
        bytes.size = bytes.read.size();
        return nullptr;
    }
    for (const BuiltIn& picture : BUILT_IN) {
        if (std::strcmp(picture.path, path) == 0) {
            bytes.data = picture.data;
            bytes.size = picture.size;
            return nullptr;
        }
    }
    return "there is no such file";
}
