// The page's pictures are built into it (web/CMakeLists.txt writes them as
// data into built_in_pictures.inc): the decoder reads them where they lie,
// with no file system between and no copy.

#include "platform/picture_file.h"

#include <sys/stat.h>

#include <cstring>

namespace {

struct BuiltIn {
    const char* path;
    const unsigned char* data;
    std::size_t size;
};

#include "built_in_pictures.inc"

} // namespace

const char* pictureBytes(const char* path, PictureBytes& bytes) {
    // A file put into the page's file system takes the place of the
    // picture built in: so the tests show the page a broken one.
    struct stat status;
    if (stat(path, &status) == 0) {
        return readPictureFile(path, bytes);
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
