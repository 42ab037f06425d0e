#include "ui/picture.h"

#include "ui/startup_failure.h"
#include "ui/tga_decoder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Any picture of at most 800 x 600 pixels fits, even at 32 bits with a packet
// for every pixel (5 bytes each, 2.4 MB), with room for the extension area
// that may follow it.
constexpr std::uintmax_t MAX_FILE_BYTES = 4 << 20;

// The cause why the file cannot be read into bytes, or nullptr. Only regular
// files are read: a device or a pipe may never end.
const char* readFile(const char* path, std::vector<unsigned char>& bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return "there is no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return "it is a folder, not a file";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "it is not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return std::strerror(error.value());
    }
    if (size > MAX_FILE_BYTES) {
        return "the file is larger than 4 MB";
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return std::strerror(errno);
    }
    // One byte more than allowed shows a file that has grown since.
    bytes.resize(size + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    if (bytes.size() > MAX_FILE_BYTES) {
        return "the file is larger than 4 MB";
    }
    if (bytes.empty()) {
        return "the file is empty";
    }
    return nullptr;
}

} // namespace

BITMAP* loadPicture(const char* path) {
    const std::string what = std::string("cannot load picture ") + path;
    std::vector<unsigned char> bytes;
    if (const char* cause = readFile(path, bytes)) {
        quitAtStartup(what.c_str(), cause);
    }
    TgaPicture decoded;
    if (const char* cause = decodeTga(bytes.data(), bytes.size(), decoded)) {
        quitAtStartup(what.c_str(), cause);
    }
    BITMAP* picture = create_bitmap_ex(32, decoded.width, decoded.height);
    if (!picture) {
        quitAtStartup(what.c_str(), "out of memory");
    }
    const TgaPixel* pixel = decoded.pixels.data();
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x, ++pixel) {
            _putpixel32(picture, x, y, makeacol32(pixel->r, pixel->g, pixel->b, pixel->a));
        }
    }
    return picture;
}
