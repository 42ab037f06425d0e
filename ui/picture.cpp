#include "ui/picture.h"

#include <cstdio>
#include <cstdlib>

void quitAtStartup(const char* what, const char* detail) {
    std::fprintf(stderr, "zwockel: %s: %s\n", what, detail);
    std::exit(EXIT_FAILURE);
}

BITMAP* loadPicture(const char* path) {
    BITMAP* picture = load_bitmap(path, nullptr);
    if (!picture) {
        quitAtStartup("cannot load picture", path);
    }
    return picture;
}
