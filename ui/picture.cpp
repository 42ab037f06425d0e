#include "ui/picture.h"

#include "platform/picture_file.h"
#include "platform/startup_failure.h"
#include "ui/tga_decoder.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Where a channel of 8 bits starts in a pixel of 32.
int shiftOf(int channel) {
    int shift = 0;
    while (shift < 24 && !(channel >> shift & 1)) {
        ++shift;
    }
    return shift;
}

// What loadPicture is loading, named when memory runs out on the way.
const char* loading = nullptr;

void outOfMemory() {
    quitAtStartup(loading, "out of memory");
}

} // namespace

BITMAP* loadPicture(const char* path) {
    // On a slow disk the pictures take long: Esc held meanwhile ends the
    // game at once.
    if (key[KEY_ESC]) {
        std::exit(EXIT_SUCCESS);
    }
    // Made without the heap, which may be what runs out.
    char what[200];
    std::snprintf(what, sizeof what, "cannot load picture %s", path);
    loading = what;
    const std::new_handler before = std::set_new_handler(outOfMemory);
    PictureBytes bytes;
    if (const char* cause = pictureBytes(path, bytes)) {
        quitAtStartup(what, cause);
    }
    TgaSize size;
    if (const char* cause = tgaSize(bytes.data, bytes.size, size)) {
        quitAtStartup(what, cause);
    }
    BITMAP* picture = create_bitmap_ex(32, size.width, size.height);
    if (!picture) {
        quitAtStartup(what, "out of memory");
    }
    // Straight into the bitmap's rows, in the layout its pixels have.
    const TgaRows rows{&picture->line[0], shiftOf(makeacol32(255, 0, 0, 0)),
                       shiftOf(makeacol32(0, 255, 0, 0)), shiftOf(makeacol32(0, 0, 255, 0)),
                       shiftOf(makeacol32(0, 0, 0, 255))};
    if (const char* cause = decodeTga(bytes.data, bytes.size, rows)) {
        quitAtStartup(what, cause);
    }
    std::set_new_handler(before);
    return picture;
}
