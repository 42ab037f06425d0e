#pragma once

#include <cstddef>
#include <vector>

// The bytes of a picture file: read into memory of their own, or built into
// the program.
struct PictureBytes {
    std::vector<unsigned char> read;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Reads the file at path (natively: the page has no files). A file that is
// missing, not a regular file, larger than 4 MB or unreadable for a reason
// the system gives is refused: returns nullptr, or the cause.
const char* readPictureFile(const char* path, PictureBytes& bytes);

// The game's pictures: natively the files (platform/picture_files.cpp), in
// the page built into it (platform/built_in_pictures.cpp). Returns nullptr,
// or the cause why the picture at path cannot be had.
const char* pictureBytes(const char* path, PictureBytes& bytes);
