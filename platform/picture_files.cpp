#include "platform/picture_file.h"

// The pictures are files in data/.
const char* pictureBytes(const char* path, PictureBytes& bytes) {
    return readPictureFile(path, bytes);
}
