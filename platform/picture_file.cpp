#include "platform/picture_file.h"

#include "platform/open_flags.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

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

} // namespace

// A look before opening keeps devices unopened, as opening some of them
// acts. Then the file is opened without waiting and looked at again, for it
// may have been swapped meanwhile: opening a pipe would wait for a writer
// for good.
const char* readPictureFile(const char* path, PictureBytes& picture) {
    std::vector<unsigned char>& bytes = picture.read;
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
    picture.data = bytes.data();
    picture.size = bytes.size();
    return cause;
}
