#include "ui/picture.h"

#include "platform/open_flags.h"
#include "ui/startup_failure.h"
#include "ui/tga_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Any picture of at most 800 x 600 pixels fits, even at 32 bits with a packet
// for every pixel (5 bytes each, 2.4 MB), with room for the extension area
// that may follow it.
constexpr std::uintmax_t MAX_FILE_BYTES = 4 << 20;

// The system's cause, in its words but for a missing file.
const char* systemCause(int error) {
    return error == ENOENT ? "there is no such file" : std::strerror(error);
}

// Why a file of this kind is not read, or nullptr. Only regular files are
// read: a device or a pipe may never end.
const char* refusal(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    if (static_cast<std::uintmax_t>(status.st_size) > MAX_FILE_BYTES) {
        return "the file is larger than 4 MB";
    }
    return nullptr;
}

// The cause why the open file cannot be read into bytes, or nullptr.
const char* readOpenFile(int file, std::vector<unsigned char>& bytes) {
    struct stat status;
    if (fstat(file, &status) != 0) {
        return systemCause(errno);
    }
    if (const char* cause = refusal(status)) {
        return cause;
    }
    // One byte more than allowed shows a file that has grown since.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto got = read(file, bytes.data() + filled, bytes.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemCause(errno);
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (bytes.size() > MAX_FILE_BYTES) {
        return "the file is larger than 4 MB";
    }
    if (bytes.empty()) {
        return "the file is empty";
    }
    return nullptr;
}

// The cause why the file cannot be read into bytes, or nullptr. A look
// before opening keeps devices unopened, as opening some of them acts. Then
// the file is opened without waiting and looked at again, for it may have
// been swapped meanwhile: opening a pipe would wait for a writer for good.
const char* readFile(const char* path, std::vector<unsigned char>& bytes) {
    struct stat status;
    if (stat(path, &status) != 0) {
        return systemCause(errno);
    }
    if (const char* cause = refusal(status)) {
        return cause;
    }
    const int file = open(path, O_RDONLY | O_BINARY | O_NONBLOCK);
    if (file < 0) {
        return systemCause(errno);
    }
    const char* cause = readOpenFile(file, bytes);
    close(file);
    return cause;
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
    std::vector<unsigned char> bytes;
    if (const char* cause = readFile(path, bytes)) {
        quitAtStartup(what, cause);
    }
    TgaPicture decoded;
    if (const char* cause = decodeTga(bytes.data(), bytes.size(), decoded)) {
        quitAtStartup(what, cause);
    }
    BITMAP* picture = create_bitmap_ex(32, decoded.width, decoded.height);
    if (!picture) {
        quitAtStartup(what, "out of memory");
    }
    const TgaPixel* pixel = decoded.pixels.data();
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x, ++pixel) {
            _putpixel32(picture, x, y, makeacol32(pixel->r, pixel->g, pixel->b, pixel->a));
        }
    }
    std::set_new_handler(before);
    return picture;
}
