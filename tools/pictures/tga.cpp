// Writing a finished picture as a TGA file.

#include "tools/pictures/tga.h"

#include <cstdio>
#include <cstdlib>

void saveTga(const std::string& path, Canvas& c) {
    BITMAP* out = finish(c);
    // 24 bits per pixel: the file then holds no alpha that a loader might honour.
    BITMAP* flat = create_bitmap_ex(24, out->w, out->h);
    blit(out, flat, 0, 0, 0, 0, out->w, out->h);
    if (save_tga(path.c_str(), flat, nullptr) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
    destroy_bitmap(flat);
    destroy_bitmap(out);
}
