#include "ui/picture.h"

#include "ui/startup_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A picture file in memory, handed to Allegro's TGA loader as a packfile.
// The loader itself takes a file that ends too soon for a whole picture and
// fills the rest with whatever it reads past the end; here such reads are
// noted instead.
struct PictureFile {
    std::vector<unsigned char> bytes;
    std::size_t position = 0;
    bool cutShort = false;
};

PictureFile& fileOf(void* data) {
    return *static_cast<PictureFile*>(data);
}

long readBytes(void* target, long count, void* data) {
    PictureFile& file = fileOf(data);
    const long left = static_cast<long>(file.bytes.size() - file.position);
    if (count > left) {
        file.cutShort = true;
        count = left;
    }
    std::memcpy(target, file.bytes.data() + file.position, count);
    file.position += count;
    return count;
}

int readByte(void* data) {
    unsigned char byte = 0;
    return readBytes(&byte, 1, data) == 1 ? byte : EOF;
}

int unreadByte(int byte, void* data) {
    --fileOf(data).position;
    return byte;
}

int skipBytes(void* data, int count) {
    PictureFile& file = fileOf(data);
    const std::size_t left = file.bytes.size() - file.position;
    if (static_cast<std::size_t>(count) > left) {
        file.cutShort = true;
        count = static_cast<int>(left);
    }
    file.position += count;
    return 0;
}

int atEnd(void* data) {
    return fileOf(data).position == fileOf(data).bytes.size();
}

int noError(void*) {
    return 0;
}

int noClose(void*) {
    return 0;
}

int noWrite(int, void*) {
    return EOF;
}

long noWriteBytes(const void*, long, void*) {
    return 0;
}

const PACKFILE_VTABLE readOnly = {noClose,      readByte,  unreadByte, readBytes, noWrite,
                                  noWriteBytes, skipBytes, atEnd,      noError};

// Bytes 1 and 2 of a TGA header: no colour map or one, and a picture of kind
// 1 to 3, plus 8 when compressed; bytes 12 to 15: the width and height.
bool isTgaHeader(const std::vector<unsigned char>& b) {
    const int kind = b[2] & ~8;
    return b[1] <= 1 && kind >= 1 && kind <= 3;
}

// A compressed run takes at least two bytes for at most 128 pixels, so no
// file holds more than 64 pixels per byte.
bool headerAsksTooMuch(const std::vector<unsigned char>& b) {
    const long long width = b[12] | b[13] << 8;
    const long long height = b[14] | b[15] << 8;
    return width * height > 64 * static_cast<long long>(b.size());
}

} // namespace

BITMAP* loadPicture(const char* path) {
    const std::string what = std::string("cannot load picture ") + path;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        quitAtStartup(what.c_str(), "there is no such file");
    }
    if (std::filesystem::is_directory(status)) {
        quitAtStartup(what.c_str(), "it is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        quitAtStartup(what.c_str(), std::strerror(errno));
    }
    PictureFile file;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file.bytes.empty()) {
        quitAtStartup(what.c_str(), "the file is empty");
    }
    const char* const cutShort = "the file ends before the picture does";
    if (file.bytes.size() < 18) {
        quitAtStartup(what.c_str(), cutShort);
    }
    if (!isTgaHeader(file.bytes)) {
        quitAtStartup(what.c_str(), "not a TGA picture");
    }
    // Before loading, so that a broken header cannot ask for a picture larger
    // than memory.
    if (headerAsksTooMuch(file.bytes)) {
        quitAtStartup(what.c_str(), cutShort);
    }

    PACKFILE* packfile = pack_fopen_vtable(&readOnly, &file);
    if (!packfile) {
        quitAtStartup(what.c_str(), "out of memory");
    }
    BITMAP* picture = load_tga_pf(packfile, nullptr);
    pack_fclose(packfile);
    if (!picture) {
        quitAtStartup(what.c_str(), "not a TGA picture");
    }
    if (file.cutShort) {
        destroy_bitmap(picture);
        quitAtStartup(what.c_str(), cutShort);
    }
    return picture;
}
